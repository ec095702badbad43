// The page's side of the browser edition, linked into ostrel.js after the module
// (Module is the module object here). Module.openPage(root) builds the main window
// in root: the module decides everything (which controls exist, their places,
// texts, states, the run, the plots' pixels) and calls the methods of the page
// object below; the page reports each user action back to the module.

Module['openPage'] = function (root) {
  const M = Module;
  const doc = root.ownerDocument;
  const win = doc.defaultView;

  // The fonts are the module's: the dialog font in whole pixels at the page's 96
  // logical dots per inch, the plot font in points. Where a face is missing, the
  // stand-ins the desktop's font system would pick.
  // A face as a CSS font family: one plain word as it is, any other name quoted.
  function family(face) { return /^[A-Za-z][A-Za-z0-9-]*$/.test(face) ? face : `"${face}"`; }
  const dialogFont = M.dialogFont(), plotFont = M.plotFont();
  const DIALOG_FONT = `${Math.round(dialogFont.points * 96 / 72)}px ${family(dialogFont.face)}, ` +
      '"MS Shell Dlg 2", Tahoma, "Microsoft Sans Serif", "DejaVu Sans", sans-serif';
  // The plot font at a scale of its size, and its line metrics.
  function scaledPlotFont(scale) {
    return `${plotFont.points * scale}pt ${family(plotFont.face)}, "DejaVu Sans", sans-serif`;
  }
  const BRACKET_FACE = 'Arial, "Liberation Sans", sans-serif';
  const LETTERS = M.fontMetricsLetters();

  const measurer = doc.createElement('canvas').getContext('2d');
  function measure(font, text) {
    measurer.font = font;
    return measurer.measureText(text);
  }
  // Ascent and descent in whole pixels, as a font system gives a font's metrics.
  function lineMetrics(font) {
    const m = measure(font, LETTERS);
    const ascent = Math.ceil(m.fontBoundingBoxAscent);
    const descent = Math.ceil(m.fontBoundingBoxDescent);
    return { ascent, descent, height: ascent + descent };
  }
  const dialogMetrics = lineMetrics(DIALOG_FONT);
  const plotMetricsAt = new Map();
  function plotMetricsOf(scale) {
    if (!plotMetricsAt.has(scale)) plotMetricsAt.set(scale, lineMetrics(scaledPlotFont(scale)));
    return plotMetricsAt.get(scale);
  }

  // The bracket font: a thin face whose character cell (ascent to descent) is
  // cellHeight pixels.
  const bracketFonts = new Map();
  function bracketFont(cellHeight) {
    if (!bracketFonts.has(cellHeight)) bracketFonts.set(cellHeight, measureBracketFont(cellHeight));
    return bracketFonts.get(cellHeight);
  }
  function measureBracketFont(cellHeight) {
    const natural = lineMetrics(`100 ${cellHeight}px ${BRACKET_FACE}`).height;
    let size = cellHeight;
    if (natural > 0 && natural !== cellHeight)
      size = Math.max(1, Math.floor((cellHeight * cellHeight + Math.floor(natural / 2)) / natural));
    return `100 ${size}px ${BRACKET_FACE}`;
  }

  const form = doc.createElement('div');
  form.className = 'ostrel-form';
  form.style.font = DIALOG_FONT;
  root.appendChild(form);

  const controls = new Map();  // control ID -> { el, kind, ... }
  const plots = new Map();     // plot ID -> plot record
  const timers = new Map();    // timer ID -> running timer
  const disabled = new Set();

  function control(id) { return controls.get(id); }

  function placeElement(el, left, top, width, height) {
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    el.style.width = Math.max(0, width) + 'px';
    el.style.height = Math.max(0, height) + 'px';
  }

  // --- prompt continuations: a timer of period 0 runs again as soon as the page
  // has handled what else is waiting, without the delay nested timeouts get.
  const channel = new MessageChannel();
  const promptQueue = [];
  channel.port1.onmessage = () => {
    const next = promptQueue.shift();
    if (next) next();
  };
  function soon(callback) {
    promptQueue.push(callback);
    channel.port2.postMessage(0);
  }

  // --- modal boxes, drawn in the page ---
  const dialogs = [];
  let focusBeforeDialogs = null;

  const ICONS = { warning: '!', question: '?', error: '\u00d7', information: 'i' };

  function openDialog(caption, build, buttons, defaultButton, onClose) {
    if (dialogs.length === 0) {
      focusBeforeDialogs = doc.activeElement;
      form.inert = true;
    } else {
      dialogs[dialogs.length - 1].overlay.inert = true;
    }
    const overlay = doc.createElement('div');
    overlay.className = 'ostrel-overlay';
    const box = doc.createElement('div');
    box.className = 'ostrel-dialog';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.style.font = DIALOG_FONT;
    const title = doc.createElement('div');
    title.className = 'ostrel-dialog-caption';
    title.textContent = caption;
    box.appendChild(title);
    const body = doc.createElement('div');
    body.className = 'ostrel-dialog-body';
    build(body);
    box.appendChild(body);
    const row = doc.createElement('div');
    row.className = 'ostrel-dialog-buttons';
    const record = { overlay, closed: false };
    let focusButton = null;
    for (const entry of buttons) {
      const name = entry[0], text = entry[1];
      const button = doc.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.dataset.button = name;
      button.addEventListener('click', () => close(name));
      row.appendChild(button);
      if (name === defaultButton) focusButton = button;
    }
    box.appendChild(row);
    overlay.appendChild(box);
    doc.body.appendChild(overlay);
    function close(name) {
      if (record.closed) return;
      record.closed = true;
      overlay.remove();
      dialogs.splice(dialogs.indexOf(record), 1);
      if (dialogs.length === 0) {
        form.inert = false;
        if (focusBeforeDialogs && focusBeforeDialogs.isConnected) focusBeforeDialogs.focus();
      } else {
        const top = dialogs[dialogs.length - 1];
        top.overlay.inert = false;
        if (top.focusButton) top.focusButton.focus();
      }
      onClose(name);
    }
    record.focusButton = focusButton;
    // Escape answers as the box's cancelling button does: No, or OK where it is alone.
    record.escape = () => close(buttons.some((entry) => entry[0] === 'no') ? 'no' : buttons[0][0]);
    overlay.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        record.escape();
      }
    });
    dialogs.push(record);
    if (focusButton) focusButton.focus();
    return record;
  }

  // labels: the buttons' names and texts in the module's language, [['yes', 'Tak'], …].
  function messageBox(text, caption, icon, buttons, token, labels) {
    const list = labels;
    const defaultButton = buttons === 'ok' ? 'ok' : buttons === 'yesnodefaultno' ? 'no' : 'yes';
    openDialog(caption, (body) => {
      const glyph = doc.createElement('div');
      glyph.className = 'ostrel-icon ostrel-icon-' + icon;
      glyph.textContent = ICONS[icon] || '';
      glyph.setAttribute('aria-hidden', 'true');
      const message = doc.createElement('div');
      message.className = 'ostrel-message';
      message.textContent = text;
      body.append(glyph, message);
    }, list, defaultButton, (name) => {
      if (token > 0) M.answer(token, name);
    });
  }

  function aboutBox(caption, versionText, buttonText) {
    openDialog(caption, (body) => {
      body.classList.add('ostrel-about');
      const icon = doc.createElement('img');
      icon.src = 'ostrel.png';
      icon.width = 32;
      icon.height = 32;
      icon.alt = '';
      const version = doc.createElement('div');
      version.textContent = versionText;
      body.append(icon, version);
    }, [['ok', buttonText]], 'ok', () => {});
  }

  // --- context menus ---
  let openMenu = null;

  function closeMenu() {
    if (!openMenu) return;
    const menu = openMenu;
    openMenu = null;
    menu.remove();
  }

  // items: { command, text, checkable, checked }, command 0 for a separator.
  // chosen(command) runs once the menu has gone.
  function showMenu(x, y, items, chosen) {
    closeMenu();
    const menu = doc.createElement('div');
    menu.className = 'ostrel-menu';
    menu.setAttribute('role', 'menu');
    menu.style.font = DIALOG_FONT;
    for (const item of items) {
      if (item.command === 0) {
        const separator = doc.createElement('div');
        separator.className = 'ostrel-menu-separator';
        separator.setAttribute('role', 'separator');
        menu.appendChild(separator);
        continue;
      }
      const row = doc.createElement('div');
      row.className = 'ostrel-menu-item';
      row.dataset.cmd = String(item.command);
      row.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
      if (item.checkable) row.setAttribute('aria-checked', item.checked ? 'true' : 'false');
      row.tabIndex = -1;
      const mark = doc.createElement('span');
      mark.className = 'ostrel-menu-check';
      mark.textContent = item.checked ? '\u2713' : '';
      const label = doc.createElement('span');
      label.textContent = item.text;
      row.append(mark, label);
      row.addEventListener('click', (event) => {
        event.stopPropagation();
        closeMenu();
        chosen(item.command);
      });
      menu.appendChild(row);
    }
    doc.body.appendChild(menu);
    // Within the page's visible area.
    const w = menu.offsetWidth, h = menu.offsetHeight;
    const right = win.scrollX + doc.documentElement.clientWidth;
    const bottom = win.scrollY + doc.documentElement.clientHeight;
    menu.style.left = Math.max(win.scrollX, Math.min(x, right - w)) + 'px';
    menu.style.top = Math.max(win.scrollY, Math.min(y, bottom - h)) + 'px';
    openMenu = menu;
  }

  doc.addEventListener('mousedown', (event) => {
    if (openMenu && !openMenu.contains(event.target)) closeMenu();
  }, true);
  win.addEventListener('blur', closeMenu);
  doc.addEventListener('keydown', (event) => {
    if (openMenu && event.key === 'Escape') {
      event.preventDefault();
      closeMenu();
      return;
    }
    if (event.key === 'F1' && dialogs.length === 0) {
      event.preventDefault();
      closeMenu();
      M.about();
    }
  });

  // The window's own menu, on the background and the static texts.
  form.addEventListener('contextmenu', (event) => {
    const target = event.target;
    if (target !== form && !target.classList.contains('ostrel-static')) return;
    event.preventDefault();
    showMenu(event.pageX, event.pageY, M.windowMenu(), () => M.about());
  });

  // --- scroll bars ---
  // Requests in the order the module numbers them.
  const LINE_UP = 0, LINE_DOWN = 1, PAGE_UP = 2, PAGE_DOWN = 3, THUMB_POSITION = 4,
        THUMB_TRACK = 5, END_SCROLL = 8;
  const REPEAT_DELAY = 300, REPEAT_INTERVAL = 100;

  function makeScrollBar(plotId, which) {
    const horizontal = which === 0;
    const el = doc.createElement('div');
    el.className = 'ostrel-scrollbar ' + (horizontal ? 'horizontal' : 'vertical');
    el.style.display = 'none';
    const back = doc.createElement('div');
    back.className = 'ostrel-scroll-arrow';
    back.textContent = horizontal ? '\u25c2' : '\u25b4';
    const track = doc.createElement('div');
    track.className = 'ostrel-scroll-track';
    const thumb = doc.createElement('div');
    thumb.className = 'ostrel-scroll-thumb';
    track.appendChild(thumb);
    const forward = doc.createElement('div');
    forward.className = 'ostrel-scroll-arrow';
    forward.textContent = horizontal ? '\u25b8' : '\u25be';
    el.append(back, track, forward);
    const bar = { el, min: 0, max: 100, page: 0, pos: 0, width: 0, height: 0, shown: false };

    const request = (kind, thumbPosition) => M.plotScroll(plotId, which, kind, thumbPosition | 0);
    function geometry() {
      const length = horizontal ? bar.width : bar.height;
      const thickness = horizontal ? bar.height : bar.width;
      const arrow = Math.min(thickness, Math.floor(length / 2));
      const trackLength = Math.max(0, length - 2 * arrow);
      const span = bar.max - bar.min;
      let thumbLength = span > 0 && bar.page > 0
          ? Math.floor(trackLength * bar.page / (span + bar.page)) : Math.min(trackLength, 16);
      thumbLength = Math.min(trackLength, Math.max(Math.min(8, trackLength), thumbLength));
      const room = trackLength - thumbLength;
      const offset = span > 0 ? Math.round((bar.pos - bar.min) * room / span) : 0;
      return { arrow, trackLength, thumbLength, room, offset, span };
    }
    bar.render = () => {
      const g = geometry();
      if (horizontal) {
        back.style.width = forward.style.width = g.arrow + 'px';
        track.style.left = g.arrow + 'px';
        track.style.width = g.trackLength + 'px';
        thumb.style.left = g.offset + 'px';
        thumb.style.width = g.thumbLength + 'px';
      } else {
        back.style.height = forward.style.height = g.arrow + 'px';
        track.style.top = g.arrow + 'px';
        track.style.height = g.trackLength + 'px';
        thumb.style.top = g.offset + 'px';
        thumb.style.height = g.thumbLength + 'px';
      }
      el.style.display = bar.shown ? '' : 'none';
    };

    // An arrow or the track held down repeats its request.
    function repeating(target, kindAt) {
      target.addEventListener('pointerdown', (event) => {
        if (event.button !== 0 || event.target === thumb) return;
        event.preventDefault();
        let timer = 0;
        const fire = () => {
          const kind = kindAt(event);
          if (kind !== null) request(kind, 0);
        };
        const stop = () => {
          clearTimeout(timer);
          clearInterval(timer);
          doc.removeEventListener('pointerup', stop, true);
          request(END_SCROLL, 0);
        };
        doc.addEventListener('pointerup', stop, true);
        fire();
        timer = setTimeout(() => { timer = setInterval(fire, REPEAT_INTERVAL); }, REPEAT_DELAY);
      });
    }
    repeating(back, () => LINE_UP);
    repeating(forward, () => LINE_DOWN);
    repeating(track, (event) => {
      const g = geometry();
      const rect = track.getBoundingClientRect();
      const at = horizontal ? event.clientX - rect.left : event.clientY - rect.top;
      if (at < g.offset) return PAGE_UP;
      if (at >= g.offset + g.thumbLength) return PAGE_DOWN;
      return null;
    });
    thumb.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      const g0 = geometry();
      const start = horizontal ? event.clientX : event.clientY;
      const startOffset = g0.offset;
      let position = bar.pos;
      const positionAt = (e) => {
        const g = geometry();
        if (g.room <= 0) return bar.min;
        const offset = startOffset + (horizontal ? e.clientX : e.clientY) - start;
        const clamped = Math.max(0, Math.min(g.room, offset));
        return bar.min + Math.round(clamped * g.span / g.room);
      };
      const move = (e) => {
        position = positionAt(e);
        request(THUMB_TRACK, position);
      };
      const up = (e) => {
        doc.removeEventListener('pointermove', move, true);
        doc.removeEventListener('pointerup', up, true);
        position = positionAt(e);
        request(THUMB_POSITION, position);
        request(END_SCROLL, 0);
      };
      doc.addEventListener('pointermove', move, true);
      doc.addEventListener('pointerup', up, true);
    });
    return bar;
  }

  // --- plots ---
  function makePlot(id, el) {
    el.classList.add('ostrel-plot');
    const canvas = doc.createElement('canvas');
    canvas.width = 0;
    canvas.height = 0;
    el.appendChild(canvas);
    const ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    const plot = { id, el, canvas, ctx, image: null, scheduled: false, bars: [] };
    plot.bars = [makeScrollBar(id, 0), makeScrollBar(id, 1)];
    for (const bar of plot.bars) el.appendChild(bar.el);
    const point = (event) => {
      const rect = canvas.getBoundingClientRect();
      return [Math.floor(event.clientX - rect.left), Math.floor(event.clientY - rect.top)];
    };
    canvas.addEventListener('mousemove', (event) => {
      const at = point(event);
      M.plotMouseMove(id, at[0], at[1]);
    });
    canvas.addEventListener('dblclick', (event) => {
      if (event.button === 0) M.plotDoubleClick(id);
    });
    el.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      showMenu(event.pageX, event.pageY, M.plotMenu(id), (command) => M.plotCommand(id, command));
    });
    plots.set(id, plot);
    return plot;
  }

  // The pixels a text drawn at (x, baseline) may colour, with a pixel to spare.
  function inkedBox(metrics, x, baseline) {
    return [Math.floor(x - metrics.actualBoundingBoxLeft) - 1,
            Math.floor(baseline - metrics.actualBoundingBoxAscent) - 1,
            Math.ceil(x + metrics.actualBoundingBoxRight) + 1,
            Math.ceil(baseline + metrics.actualBoundingBoxDescent) + 1];
  }

  let firstPaint = true;
  function paintPlot(plot) {
    plot.scheduled = false;
    M.plotPaint(plot.id);
    if (firstPaint && [...plots.values()].every((p) => !p.scheduled)) {
      firstPaint = false;
      win.performance.mark('ostrel-first-paint');
    }
  }

  // --- files: the module's requests to open one go through a hidden file input,
  // and a parameter file dropped on the page opens too; a file larger than the
  // limit goes to the module with its name and size, unread. Downloads carry the
  // type of their extension.
  const DOWNLOAD_TYPES = { csv: 'text/csv', ostrel: 'application/json', png: 'image/png',
                           svg: 'image/svg+xml' };

  const fileInput = doc.createElement('input');
  fileInput.type = 'file';
  fileInput.className = 'ostrel-file-input';
  fileInput.style.display = 'none';
  root.appendChild(fileInput);
  let fileLimit = 0;

  // deliver(name, size, bytes, readError): bytes a Uint8Array, or null for a file
  // not read, too large or failing with the browser's reason.
  function readFile(file, limit, deliver) {
    if (file.size > limit) {
      deliver(file.name, file.size, null, '');
      return;
    }
    file.arrayBuffer().then(
        (buffer) => deliver(file.name, file.size, new Uint8Array(buffer), ''),
        (error) => deliver(file.name, file.size, null, String((error && error.name) || error)));
  }

  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    if (!file) {
      M.fileCancelled();
      return;
    }
    readFile(file, fileLimit, M.fileChosen);
  });
  // Where the browser tells of a cancelled choice.
  fileInput.addEventListener('cancel', () => M.fileCancelled());

  const parameterFiles = M.parameterFiles();
  const parameterFileName = new RegExp('\\.' + parameterFiles.extension + '$', 'i');
  const carriesFiles = (event) => !!event.dataTransfer && [...event.dataTransfer.types].includes('Files');
  // A file dragged over the page is taken, not opened by the browser in its place.
  doc.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = dialogs.length === 0 ? 'copy' : 'none';
  });
  // The first parameter file of those dropped; none while a box is open.
  doc.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (dialogs.length > 0) return;
    const file = [...event.dataTransfer.files].find((f) => parameterFileName.test(f.name));
    if (file) {
      readFile(file, parameterFiles.maxBytes, M.fileDropped);
    }
  });

  // --- what the program remembers, in localStorage under the page's own prefix:
  // a text as it is, a list as a JSON array of strings. A store that cannot be read
  // reads as empty; a value that cannot be written (the store is full, or refused,
  // as in a private window) is kept for this session instead.
  const STORE_PREFIX = 'ostrel.';
  const unsaved = new Map();
  function storeRead(key) {
    if (unsaved.has(key)) return unsaved.get(key);
    try {
      return win.localStorage.getItem(STORE_PREFIX + key);
    } catch (error) {
      return null;
    }
  }
  function storeWrite(key, value) {
    try {
      win.localStorage.setItem(STORE_PREFIX + key, value);
      unsaved.delete(key);
    } catch (error) {
      unsaved.set(key, value);
    }
  }

  // --- the page object: what the module calls ---
  const page = {
    create(id, kind, text, left, top, width, height, options) {
      let el;
      const record = { kind };
      switch (kind) {
        case 'edit':
        case 'editRight':
        case 'editReadOnly':
          el = doc.createElement('input');
          el.type = 'text';
          el.spellcheck = false;
          el.autocomplete = 'off';
          el.value = text;
          el.className = 'ostrel-edit';
          if (kind === 'editRight') el.style.textAlign = 'right';
          if (kind === 'editReadOnly') {
            el.readOnly = true;
            el.classList.add('readonly');
          }
          el.addEventListener('input', () => M.editChanged(id));
          break;
        case 'push':
        case 'toggle':
          el = doc.createElement('button');
          el.type = 'button';
          el.className = 'ostrel-button';
          el.textContent = text;
          if (kind === 'toggle') el.setAttribute('aria-pressed', 'false');
          el.addEventListener('click', () => {
            if (el.disabled) return;
            // A toggle's mark flips before the click is reported.
            if (kind === 'toggle') page.check(id, !page.checked(id));
            M.clicked(id);
          });
          break;
        case 'list':
          el = doc.createElement('select');
          el.className = 'ostrel-list';
          el.addEventListener('change', () => M.selectionChanged(id));
          break;
        case 'notify':
          el = doc.createElement('div');
          el.className = 'ostrel-label ostrel-notify';
          el.textContent = text;
          el.addEventListener('click', (event) => {
            if (event.button === 0 && !disabled.has(id)) M.clicked(id);
          });
          break;
        case 'status': {
          el = doc.createElement('div');
          el.className = 'ostrel-status ostrel-static';
          // Tab stops every eight average characters.
          el.style.tabSize = (8 * baseX) + 'px';
          const line = doc.createElement('span');
          line.textContent = text;
          el.appendChild(line);
          record.line = line;
          break;
        }
        case 'group': {
          el = doc.createElement('div');
          el.className = 'ostrel-group ostrel-static';
          const frame = doc.createElement('div');
          frame.className = 'ostrel-group-frame ostrel-static';
          frame.style.top = Math.floor(dialogMetrics.height / 2) + 'px';
          const caption = doc.createElement('span');
          caption.className = 'ostrel-group-caption ostrel-static';
          caption.textContent = text;
          el.append(frame, caption);
          record.caption = caption;
          break;
        }
        case 'bracket':
          el = doc.createElement('div');
          el.className = 'ostrel-label ostrel-bracket ostrel-static';
          el.style.font = bracketFont(options.largeBracket ? 48 : 24);
          el.textContent = text;
          break;
        case 'etched':
          el = doc.createElement('div');
          el.className = 'ostrel-etched ostrel-static';
          break;
        case 'plot':
          el = doc.createElement('div');
          break;
        case 'spin': {
          el = doc.createElement('div');
          el.className = 'ostrel-spin';
          const up = doc.createElement('button');
          const down = doc.createElement('button');
          for (const arrow of [[up, 1, '\u25b4'], [down, -1, '\u25be']]) {
            const button = arrow[0], delta = arrow[1], glyph = arrow[2];
            button.type = 'button';
            button.tabIndex = -1;
            button.textContent = glyph;
            button.addEventListener('pointerdown', (event) => {
              if (event.button !== 0 || disabled.has(id)) return;
              event.preventDefault();
              let timer = 0;
              const fire = () => M.spinArrow(id, delta);
              const stop = () => {
                clearTimeout(timer);
                clearInterval(timer);
                doc.removeEventListener('pointerup', stop, true);
              };
              doc.addEventListener('pointerup', stop, true);
              fire();
              timer = setTimeout(() => { timer = setInterval(fire, REPEAT_INTERVAL); }, REPEAT_DELAY);
            });
            el.appendChild(button);
          }
          record.buttons = [up, down];
          // The Up and Down keys in the edit it belongs to step it too.
          const buddy = control(options.buddy);
          if (buddy && buddy.el.tagName === 'INPUT') {
            buddy.el.addEventListener('keydown', (event) => {
              if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
              event.preventDefault();
              if (!disabled.has(id)) M.spinArrow(id, event.key === 'ArrowUp' ? 1 : -1);
            });
          }
          break;
        }
        default:
          el = doc.createElement('div');
          el.className = 'ostrel-label ostrel-static';
          el.textContent = text;
          break;
      }
      el.classList.add('ostrel-control');
      placeElement(el, left, top, width, height);
      if (options.tooltip) el.title = options.tooltip;
      record.el = el;
      if (id >= 0) {
        el.dataset.id = String(id);
        controls.set(id, record);
      }
      if (kind === 'plot') record.plot = makePlot(id, el);
      form.appendChild(el);
    },

    place(id, left, top, width, height) {
      const c = control(id);
      if (c) placeElement(c.el, left, top, width, height);
    },

    text(id) {
      const c = control(id);
      if (!c) return '';
      switch (c.kind) {
        case 'edit': case 'editRight': case 'editReadOnly': return c.el.value;
        case 'list': return c.el.selectedIndex >= 0 ? c.el.options[c.el.selectedIndex].text : '';
        case 'status': return c.line.textContent;
        case 'group': return c.caption.textContent;
        default: return c.el.textContent;
      }
    },

    setText(id, text) {
      const c = control(id);
      if (!c) return;
      switch (c.kind) {
        case 'edit': case 'editRight': case 'editReadOnly':
          // Set while the edit has no focus, a text longer than its box shows its beginning.
          c.el.value = text;
          break;
        case 'list': case 'plot': case 'spin': case 'etched': break;
        case 'status': c.line.textContent = text; break;
        case 'group': c.caption.textContent = text; break;
        default: c.el.textContent = text; break;
      }
    },

    enable(id, enable) {
      const c = control(id);
      if (!c) return;
      if (enable) disabled.delete(id); else disabled.add(id);
      if ('disabled' in c.el) c.el.disabled = !enable;
      if (c.buttons) for (const button of c.buttons) button.disabled = !enable;
      c.el.classList.toggle('disabled', !enable);
    },
    enabled(id) { return controls.has(id) && !disabled.has(id); },

    show(id, show) {
      const c = control(id);
      if (c) c.el.style.display = show ? '' : 'none';
    },
    shown(id) {
      const c = control(id);
      return !!c && c.el.style.display !== 'none';
    },

    checked(id) {
      const c = control(id);
      return !!c && c.el.getAttribute('aria-pressed') === 'true';
    },
    check(id, checked) {
      const c = control(id);
      if (c && c.kind === 'toggle') c.el.setAttribute('aria-pressed', checked ? 'true' : 'false');
    },

    addItem(id, text) {
      const c = control(id);
      if (!c || c.kind !== 'list') return;
      const option = doc.createElement('option');
      option.value = String(c.el.options.length);
      option.textContent = text;
      // The first item becomes the selection, as in a desktop list.
      c.el.appendChild(option);
    },
    select(id, index) {
      const c = control(id);
      if (c && c.kind === 'list') c.el.selectedIndex = index;
    },
    selection(id) {
      const c = control(id);
      return c && c.kind === 'list' ? c.el.selectedIndex : -1;
    },

    focus(id) {
      if (id === 0) {
        if (doc.activeElement && form.contains(doc.activeElement)) doc.activeElement.blur();
        return;
      }
      const c = control(id);
      if (c) c.el.focus();
    },
    focused() {
      const active = doc.activeElement;
      if (!active || !form.contains(active)) return 0;
      const owner = active.closest('[data-id]');
      return owner ? Number(owner.dataset.id) : 0;
    },

    startTimer(id, period) {
      page.stopTimer(id);
      const timer = { handle: 0 };
      timers.set(id, timer);
      if (period > 0) {
        timer.handle = win.setInterval(() => {
          if (timers.get(id) === timer) M.timer(id);
        }, period);
        return;
      }
      const tick = () => {
        if (timers.get(id) !== timer) return;
        M.timer(id);
        if (timers.get(id) === timer) soon(tick);
      };
      soon(tick);
    },
    stopTimer(id) {
      const timer = timers.get(id);
      if (!timer) return;
      if (timer.handle) win.clearInterval(timer.handle);
      timers.delete(id);
    },

    message(text, caption, icon, buttons, token, labels) {
      messageBox(text, caption, icon, buttons, token, labels);
    },
    about(caption, versionText, buttonText) { aboutBox(caption, versionText, buttonText); },

    download(name, bytes) {
      const extension = /\.([^.]*)$/.exec(name);
      const type = DOWNLOAD_TYPES[extension ? extension[1].toLowerCase() : ''] || 'application/octet-stream';
      const blob = new Blob([bytes.slice()], { type });
      const link = doc.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.style.display = 'none';
      doc.body.appendChild(link);
      link.click();
      link.remove();
      win.setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },

    // The file input for a file to open: accept lists the extensions offered
    // (".ostrel"), maxBytes is the largest file read.
    chooseFile(accept, maxBytes) {
      fileLimit = maxBytes;
      fileInput.accept = accept;
      // The same file chosen again is a change too.
      fileInput.value = '';
      fileInput.click();
    },

    storedText(key) {
      const value = storeRead(key);
      return typeof value === 'string' ? value : '';
    },
    storeText(key, value) { storeWrite(key, value); },
    storedTexts(key) {
      const value = storeRead(key);
      if (typeof value !== 'string') return [];
      try {
        const list = JSON.parse(value);
        return Array.isArray(list) && list.every((item) => typeof item === 'string') ? list : [];
      } catch (error) {
        return [];
      }
    },
    storeTexts(key, values) { storeWrite(key, JSON.stringify(values)); },

    // --- a plot's element and canvas ---
    plotResize(id, width, height) {
      const plot = plots.get(id);
      if (!plot) return;
      // One canvas pixel per CSS pixel, as the desktop draws its plot in logical
      // pixels; on a denser screen the browser scales it up, pixel by pixel.
      plot.canvas.width = width;
      plot.canvas.height = height;
      plot.canvas.style.width = width + 'px';
      plot.canvas.style.height = height + 'px';
      plot.image = null;
    },
    plotBegin(id) {
      const plot = plots.get(id);
      plot.ctx.fillStyle = '#ffffff';
      plot.ctx.fillRect(0, 0, plot.canvas.width, plot.canvas.height);
    },
    // The buffer's rows from top on to the image, and its area to the canvas.
    plotPut(id, bytes, width, height, left, top, areaWidth, areaHeight) {
      const plot = plots.get(id);
      if (!plot.image || plot.image.width !== width || plot.image.height !== height)
        plot.image = plot.ctx.createImageData(width, height);
      const rows = bytes.subarray(top * width * 4, (top + areaHeight) * width * 4);
      plot.image.data.set(rows, top * width * 4);
      plot.ctx.putImageData(plot.image, 0, 0, left, top, areaWidth, areaHeight);
    },
    // The canvas's area back into the buffer.
    plotGet(id, bytes, width, height, left, top, areaWidth, areaHeight) {
      const data = plots.get(id).ctx.getImageData(left, top, areaWidth, areaHeight).data;
      for (let row = 0; row < areaHeight; ++row) {
        bytes.set(data.subarray(row * areaWidth * 4, (row + 1) * areaWidth * 4),
                  ((top + row) * width + left) * 4);
      }
    },
    // Text at its top-left corner; gives the box it may have coloured.
    plotText(id, x, y, text, scale, color) {
      const ctx = plots.get(id).ctx;
      const ascent = plotMetricsOf(scale).ascent;
      ctx.font = scaledPlotFont(scale);
      ctx.fillStyle = color;
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(text, x, y + ascent);
      return inkedBox(ctx.measureText(text), x, y + ascent);
    },
    // Lines of text in a box, top-aligned and clipped to it; gives the box it may
    // have coloured.
    plotTextBox(id, left, top, right, bottom, text, align, scale, color) {
      const metrics = plotMetricsOf(scale);
      const ctx = plots.get(id).ctx;
      ctx.save();
      ctx.beginPath();
      ctx.rect(left, top, right - left, bottom - top);
      ctx.clip();
      ctx.font = scaledPlotFont(scale);
      ctx.fillStyle = color;
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      let inked = [right, bottom, left, top];
      text.split('\n').forEach((line, i) => {
        const measured = ctx.measureText(line);
        const x = align === 'center' ? left + (right - left - measured.width) / 2
                : align === 'right' ? right - measured.width : left;
        const baseline = top + metrics.ascent + i * metrics.height;
        ctx.fillText(line, x, baseline);
        const box = inkedBox(measured, x, baseline);
        inked = [Math.min(inked[0], box[0]), Math.min(inked[1], box[1]),
                 Math.max(inked[2], box[2]), Math.max(inked[3], box[3])];
      });
      ctx.restore();
      return [Math.max(inked[0], left), Math.max(inked[1], top),
              Math.min(inked[2], right), Math.min(inked[3], bottom)];
    },
    plotTextWidth(text, scale) { return Math.round(measure(scaledPlotFont(scale), text).width); },
    plotTextHeight(scale) { return plotMetricsOf(scale).height; },
    plotInvalidate(id) {
      const plot = plots.get(id);
      if (!plot || plot.scheduled) return;
      plot.scheduled = true;
      win.requestAnimationFrame(() => paintPlot(plot));
    },
    plotBarsShown(id, show) {
      const plot = plots.get(id);
      for (const bar of plot.bars) {
        bar.shown = show;
        bar.render();
      }
    },
    plotBar(id, which, min, max, pageSize, position) {
      const bar = plots.get(id).bars[which];
      Object.assign(bar, { min, max, page: pageSize, pos: position });
      bar.render();
    },
    plotBarRect(id, which, left, top, width, height) {
      const bar = plots.get(id).bars[which];
      placeElement(bar.el, left, top, width, height);
      bar.width = Math.max(0, width);
      bar.height = Math.max(0, height);
      bar.render();
    },
  };

  // The dialog units' base: the average width of the 52 letters and the line height.
  const widthOf52 = Math.round(measure(DIALOG_FONT, LETTERS).width);
  const baseX = Math.floor((Math.floor(widthOf52 / 26) + 1) / 2);
  const info = M.start(page, widthOf52, dialogMetrics.height);
  doc.title = info.caption;

  // The client area follows the page's, never below the smallest the window allows;
  // below it the page scrolls.
  let size = { width: 0, height: 0 };
  function layout() {
    for (let pass = 0; pass < 2; ++pass) {
      const width = Math.max(doc.documentElement.clientWidth, info.minWidth);
      const height = Math.max(doc.documentElement.clientHeight, info.minHeight);
      if (width === size.width && height === size.height) return;
      size = { width, height };
      form.style.width = width + 'px';
      form.style.height = height + 'px';
      M.resize(width, height);
    }
  }
  layout();
  win.addEventListener('resize', layout);
  // The page object too, for tests of what the module may ask of it.
  return { info, layout, page };
};
