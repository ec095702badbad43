// The page's side of the browser edition, linked into ostrel.js after the module
// (Module is the module object here). Module.openPage(root, language) builds the
// main window in root, in "pl" or "en": the module decides everything (which controls exist, their places,
// texts, states, the run, the plots' pixels) and calls the methods of the page
// object below; the page reports each user action back to the module.

Module['openPage'] = function (root, language) {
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
    return `100 ${M.bracketFontSize(cellHeight, Math.round(natural))}px ${BRACKET_FACE}`;
  }

  // The menu bar above the form, the window's client area.
  const menuBar = doc.createElement('div');
  menuBar.className = 'ostrel-menubar';
  menuBar.setAttribute('role', 'menubar');
  menuBar.style.font = DIALOG_FONT;
  root.appendChild(menuBar);

  // The line under it with the first line of the open setup's description, shown
  // while there is one.
  const setupLine = doc.createElement('div');
  setupLine.className = 'ostrel-setup';
  setupLine.dataset.id = 'setup';
  setupLine.style.font = DIALOG_FONT;
  setupLine.hidden = true;
  root.appendChild(setupLine);

  const liveRegion = doc.createElement('div');
  liveRegion.className = 'ostrel-live';
  liveRegion.setAttribute('aria-live', 'polite');
  liveRegion.setAttribute('role', 'status');
  root.appendChild(liveRegion);

  const form = doc.createElement('div');
  form.className = 'ostrel-form';
  form.style.font = DIALOG_FONT;
  root.appendChild(form);

  const controls = new Map();  // control ID -> { el, kind, ... }
  const created = [];          // every control in the template's order: { el, home: its place there }
  let tabStops = [];           // the controls that take the focus, in Tab's order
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
    closeMenus();
    if (dialogs.length === 0) {
      focusBeforeDialogs = doc.activeElement;
      form.inert = true;
      menuBar.inert = true;
      for (const w of [analysis, runs, guide]) if (w) w.el.inert = true;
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
        menuBar.inert = false;
        for (const w of [analysis, runs, guide]) if (w) w.el.inert = false;
        if (focusBeforeDialogs && focusBeforeDialogs.isConnected) focusBeforeDialogs.focus();
      } else {
        const top = dialogs[dialogs.length - 1];
        top.overlay.inert = false;
        if (top.focusButton) top.focusButton.focus();
      }
      onClose(name);
    }
    record.focusButton = focusButton;
    record.close = close;
    // Escape answers as the box's cancelling button does: Cancel, No, or OK where it
    // is alone.
    const cancelling = buttons.find((entry) => entry[0] === 'cancel' || entry[0] === 'no');
    record.escape = () => close(cancelling ? cancelling[0] : buttons[0][0]);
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

  // The page's own save box, where a file can be of several kinds (a picture's PNG
  // or SVG): the name, proposed, and the kind, which gives the name its extension.
  // types: [{ name, extension }]; texts: { title, name, type, save, cancel }.
  function saveBox(suggested, types, texts) {
    let nameField = null, typeList = null;
    const extensionOf = (name) => { const m = /\.([^./\\]*)$/.exec(name); return m ? m[1] : null; };
    const record = openDialog(texts.title, (body) => {
      body.classList.add('ostrel-save');
      const field = (label, control) => {
        const row = makeElement('label', 'ostrel-save-row', body);
        makeElement('span', '', row).textContent = label;
        row.appendChild(control);
        return control;
      };
      nameField = field(texts.name, doc.createElement('input'));
      nameField.type = 'text';
      nameField.dataset.id = 'save-name';
      nameField.value = suggested;
      nameField.spellcheck = false;
      typeList = field(texts.type, doc.createElement('select'));
      typeList.dataset.id = 'save-type';
      types.forEach((type, i) => {
        const option = makeElement('option', '', typeList);
        option.value = String(i);
        option.textContent = type.name;
      });
      const first = types.findIndex((type) => type.extension === extensionOf(suggested));
      typeList.value = String(Math.max(first, 0));
      // The kind chosen gives the name its extension.
      typeList.addEventListener('change', () => {
        const extension = types[Number(typeList.value)].extension;
        const name = nameField.value.trim();
        if (!extension) return;
        nameField.value = extensionOf(name) === null ? name + '.' + extension
                        : name.replace(/\.[^./\\]*$/, '.' + extension);
      });
      nameField.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          record.close('save');
        }
      });
    }, [['save', texts.save], ['cancel', texts.cancel]], 'save', (button) => {
      if (button !== 'save') {
        M.saveCancelled();
        return;
      }
      const type = Number(typeList.value);
      const extension = types[type].extension;
      // A name left empty is the one proposed; one without an extension gets the kind's.
      let name = nameField.value.trim() || suggested;
      if (extensionOf(name) === null && extension) name += '.' + extension;
      M.saveChosen(name, type);
    });
    nameField.focus();
    nameField.select();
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

  // --- menus ---
  // One widget for every menu of the window: the plots' and the background's
  // context menus, and the menu bar's menus with their submenus. An item is
  // { command, text, shortcut, toolTip, checkable, checked, enabled, faces, items },
  // of which a plot's menu gives command, text, checkable and checked; command 0 is
  // a separator, items a submenu's. A '&' in a text marks the next character as the
  // item's mnemonic, shown underlined; "&&" is one '&'.

  // The items a table offers in the page: those of its face, with no separator
  // at either end or twice in a row where the items left out leave one, as a
  // desktop menu collapses them.
  function pageItems(items) {
    const shown = [];
    for (const item of items || []) {
      if (item.faces && !item.faces.includes('page')) continue;
      if (item.command === 0 && (shown.length === 0 || shown[shown.length - 1].command === 0)) continue;
      shown.push(item);
    }
    while (shown.length > 0 && shown[shown.length - 1].command === 0) shown.pop();
    return shown;
  }

  // A text without its '&'s, and where in it the mnemonic is (-1 for none).
  function mnemonicText(text) {
    let plain = '', at = -1;
    for (let i = 0; i < text.length; ++i) {
      let ch = text[i];
      if (ch === '&' && i + 1 < text.length) {
        ch = text[++i];
        if (ch !== '&' && at < 0) at = plain.length;
      }
      plain += ch;
    }
    return { plain, at };
  }

  function mnemonicLabel(className, plain, at) {
    const label = doc.createElement('span');
    label.className = className;
    if (at < 0) {
      label.textContent = plain;
    } else {
      const letter = doc.createElement('u');
      letter.textContent = plain[at];
      label.append(plain.slice(0, at), letter, plain.slice(at + 1));
    }
    return label;
  }
  const mnemonicOf = (plain, at) => (at < 0 ? '' : plain[at].toLowerCase());

  // Whether a key is a menu's letter or digit (lower case): the character it types,
  // or, where that is no Latin letter or digit (another alphabet, or what Alt types
  // on a Mac), the letter at its place on the keyboard.
  function keyIs(event, letter) {
    const key = event.key.length === 1 ? event.key.toLowerCase() : '';
    if (key === letter) return true;
    if (/^[a-z0-9]$/.test(key)) return false;
    const place = /^(?:Key|Digit)(.)$/.exec(event.code || '');
    return !!place && place[1].toLowerCase() === letter;
  }

  // The letters Alt takes in the browser itself: Chromium on Windows and Linux
  // opens its own menu with Alt+F and Alt+E. A menu bar title whose '&' marks one of
  // them is opened, and underlined, at its first letter that is neither one of them
  // nor the letter of another title ("&File" with Alt+I); the other titles keep
  // their own letters.
  const BROWSER_ALT_LETTERS = ['f', 'e'];
  function titleMnemonics(texts) {
    const titles = texts.map(mnemonicText);
    const taken = new Set(BROWSER_ALT_LETTERS);
    const keeps = titles.map((t) => t.at >= 0 && !taken.has(mnemonicOf(t.plain, t.at)));
    titles.forEach((t, n) => { if (keeps[n]) taken.add(mnemonicOf(t.plain, t.at)); });
    return titles.map((t, n) => {
      if (t.at < 0 || keeps[n]) return t;
      let at = -1;
      for (let i = 0; i < t.plain.length && at < 0; ++i) {
        if (/[\p{L}\p{N}]/u.test(t.plain[i]) && !taken.has(t.plain[i].toLowerCase())) at = i;
      }
      if (at >= 0) taken.add(mnemonicOf(t.plain, at));
      return { plain: t.plain, at };
    });
  }

  // A popup menu, hidden until it opens, with its submenus built alongside. family:
  // the class of its menus, which tells them apart ('ostrel-menu' the context
  // menus, 'ostrel-dropdown' the menu bar's).
  function buildPopup(items, family) {
    const el = doc.createElement('div');
    el.className = 'ostrel-popup ' + family;
    el.setAttribute('role', 'menu');
    el.style.font = DIALOG_FONT;
    el.style.display = 'none';
    // In the document before its submenus, as they open after it.
    doc.body.appendChild(el);
    // A click in a menu leaves the focus where it was, and calls up no other menu.
    el.addEventListener('mousedown', (event) => event.preventDefault());
    el.addEventListener('contextmenu', (event) => event.preventDefault());
    const popup = { el, rows: [] };
    // The pointer gone from the deepest menu takes its highlight along.
    el.addEventListener('mouseleave', () => {
      const level = levelOf(popup);
      if (level >= 0 && level === menus.levels.length - 1) setActive(level, -1);
    });
    for (const item of pageItems(items)) {
      if (item.command === 0) {
        const separator = doc.createElement('div');
        separator.className = 'ostrel-menu-separator';
        separator.setAttribute('role', 'separator');
        el.appendChild(separator);
        continue;
      }
      const children = pageItems(item.items);
      const isSubmenu = !!item.items && item.items.length > 0;
      // A submenu none of whose items the page offers is there, disabled.
      const enabled = item.enabled !== false && (!isSubmenu || children.length > 0);
      const { plain, at } = mnemonicText(item.text);
      const rowEl = doc.createElement('div');
      rowEl.className = 'ostrel-menu-item';
      rowEl.dataset.cmd = String(item.command);
      rowEl.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
      if (item.checkable) rowEl.setAttribute('aria-checked', item.checked ? 'true' : 'false');
      if (!enabled) {
        rowEl.classList.add('disabled');
        rowEl.setAttribute('aria-disabled', 'true');
      }
      if (item.toolTip) rowEl.title = item.toolTip;
      const mark = doc.createElement('span');
      mark.className = 'ostrel-menu-check';
      mark.textContent = item.checked ? '\u2713' : '';
      const shortcut = doc.createElement('span');
      shortcut.className = 'ostrel-menu-shortcut';
      shortcut.textContent = item.shortcut || '';
      const arrow = doc.createElement('span');
      arrow.className = 'ostrel-menu-arrow';
      rowEl.append(mark, mnemonicLabel('ostrel-menu-text', plain, at), shortcut, arrow);
      const row = { item, el: rowEl, enabled, mnemonic: mnemonicOf(plain, at), submenu: null };
      if (children.length > 0) {
        row.submenu = buildPopup(children, family);
        arrow.textContent = '\u25b8';
        rowEl.setAttribute('aria-haspopup', 'menu');
        rowEl.setAttribute('aria-expanded', 'false');
      }
      const index = popup.rows.length;
      rowEl.addEventListener('mouseenter', () => pointAt(popup, index));
      rowEl.addEventListener('click', (event) => {
        event.stopPropagation();
        const level = levelOf(popup);
        if (level >= 0) choose(level, index, false);
      });
      popup.rows.push(row);
      el.appendChild(rowEl);
    }
    return popup;
  }

  function removePopup(popup) {
    popup.el.remove();
    for (const row of popup.rows) if (row.submenu) removePopup(row.submenu);
  }

  // Shows a popup at (x, y) of the page, within the page's visible area; one that
  // does not fit right of x goes left of flipX where that is given.
  function placePopup(el, x, y, flipX) {
    el.style.left = '0px';
    el.style.top = '0px';
    el.style.display = '';
    const w = el.offsetWidth, h = el.offsetHeight;
    const left = win.scrollX, top = win.scrollY;
    const right = left + doc.documentElement.clientWidth;
    const bottom = top + doc.documentElement.clientHeight;
    if (flipX !== undefined && x + w > right) x = flipX - w;
    el.style.left = Math.max(left, Math.min(x, right - w)) + 'px';
    el.style.top = Math.max(top, Math.min(y, bottom - h)) + 'px';
  }

  // The menus open, or null: levels from the first menu down its open submenus,
  // each { popup, active: the row highlighted or -1 }; title: the menu bar's
  // title they hang from, or -1 for a context menu (transient: built for this
  // opening alone); chosen(command) runs a command chosen once they have closed.
  let menus = null;

  function levelOf(popup) { return menus ? menus.levels.findIndex((l) => l.popup === popup) : -1; }

  function setActive(level, index) {
    const l = menus.levels[level];
    if (l.active >= 0) l.popup.rows[l.active].el.classList.remove('active');
    l.active = index;
    if (index >= 0) l.popup.rows[index].el.classList.add('active');
  }

  // Closes the submenus below a level.
  function closeBelow(level) {
    while (menus.levels.length > level + 1) {
      const closing = menus.levels.pop();
      if (closing.active >= 0) closing.popup.rows[closing.active].el.classList.remove('active');
      closing.popup.el.style.display = 'none';
      const parent = menus.levels[menus.levels.length - 1];
      parent.popup.rows[parent.active].el.setAttribute('aria-expanded', 'false');
    }
  }

  function closeMenus() {
    if (!menus) return;
    closeBelow(0);
    const closing = menus;
    menus = null;
    const first = closing.levels[0];
    if (first.active >= 0) first.popup.rows[first.active].el.classList.remove('active');
    first.popup.el.style.display = 'none';
    if (closing.transient) removePopup(first.popup);
    if (closing.title >= 0) {
      barTitles[closing.title].el.classList.remove('open');
      barTitles[closing.title].el.setAttribute('aria-expanded', 'false');
    }
  }

  // Highlights the first enabled row after the active one, step 1, or before it,
  // step -1, going round; none when none is enabled.
  function move(level, step) {
    const l = menus.levels[level];
    const rows = l.popup.rows;
    let at = l.active;
    for (let n = 0; n < rows.length; ++n) {
      at = at < 0 ? (step > 0 ? 0 : rows.length - 1) : (at + step + rows.length) % rows.length;
      if (rows[at].enabled) {
        closeBelow(level);
        setActive(level, at);
        return;
      }
    }
  }

  // Opens the submenu of a row, its first enabled row highlighted when select.
  function openSubmenu(level, index, select) {
    const parent = menus.levels[level];
    const row = parent.popup.rows[index];
    const open = menus.levels[level + 1];
    if (!open || open.popup !== row.submenu) {
      closeBelow(level);
      setActive(level, index);
      const box = parent.popup.el.getBoundingClientRect();
      const at = row.el.getBoundingClientRect();
      menus.levels.push({ popup: row.submenu, active: -1 });
      row.el.setAttribute('aria-expanded', 'true');
      placePopup(row.submenu.el, box.right + win.scrollX, at.top + win.scrollY - (at.top - box.top > 0 ? 3 : 0),
                 box.left + win.scrollX);
    }
    if (select && menus.levels[level + 1].active < 0) move(level + 1, 1);
  }

  // The pointer over a row: it is highlighted, and its submenu opens.
  function pointAt(popup, index) {
    const level = levelOf(popup);
    if (level < 0) return;
    const row = popup.rows[index];
    if (row.enabled && row.submenu) {
      openSubmenu(level, index, false);
    } else {
      closeBelow(level);
      setActive(level, index);
    }
  }

  // A row chosen: a command runs once the menus have closed, a submenu opens.
  function choose(level, index, byKey) {
    const row = menus.levels[level].popup.rows[index];
    if (!row.enabled) return;
    if (row.submenu) {
      openSubmenu(level, index, byKey);
      return;
    }
    const chosen = menus.chosen;
    closeMenus();
    chosen(row.item.command);
  }

  // items: as above; chosen(command) runs once the menu has gone.
  function showMenu(x, y, items, chosen) {
    closeMenus();
    const popup = buildPopup(items, 'ostrel-menu');
    menus = { levels: [{ popup, active: -1 }], title: -1, transient: true, chosen };
    placePopup(popup.el, x, y);
  }

  // --- the menu bar: the titles of the core's table, each with its menu, built
  // again whenever the module says the table changed ---
  let barTitles = [];  // { command, el, popup (null where it offers nothing), mnemonic }
  let shortcuts = [];  // { command, keys, enabled } of the commands the page offers

  function openBarMenu(index, select) {
    closeMenus();
    const title = barTitles[index];
    title.el.classList.add('open');
    title.el.setAttribute('aria-expanded', 'true');
    menus = { levels: [{ popup: title.popup, active: -1 }], title: index, transient: false,
              chosen: (command) => M.command(command) };
    const box = title.el.getBoundingClientRect();
    placePopup(title.popup.el, box.left + win.scrollX, box.bottom + win.scrollY);
    if (select) move(0, 1);
  }

  // The next title with a menu, step 1, or the one before, step -1, going round.
  function nextTitle(step) {
    const count = barTitles.length;
    for (let n = 1; n <= count; ++n) {
      const index = (menus.title + n * step + n * count) % count;
      if (barTitles[index].popup) return index;
    }
    return menus.title;
  }

  // The title Alt and a key open, or -1.
  function titleOfKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey) return -1;
    return barTitles.findIndex((title) => title.popup && title.mnemonic && keyIs(event, title.mnemonic));
  }

  function renderMenuBar() {
    // A menu open stays open at the same place, where the new table still has it.
    let place = null;
    if (menus && menus.title >= 0) {
      place = { title: barTitles[menus.title].command,
                path: menus.levels.map((l) => (l.active >= 0 ? l.popup.rows[l.active].item.command : 0)) };
      closeMenus();
    }
    for (const title of barTitles) if (title.popup) removePopup(title.popup);
    menuBar.replaceChildren();
    const table = M.commandTable();
    const items = pageItems(table).filter((item) => item.command !== 0);
    const letters = titleMnemonics(items.map((item) => item.text));
    barTitles = items.map((item, index) => {
      const { plain, at } = letters[index];
      const el = mnemonicLabel('ostrel-menubar-item', plain, at);
      el.dataset.cmd = String(item.command);
      el.setAttribute('role', 'menuitem');
      el.setAttribute('aria-haspopup', 'menu');
      el.setAttribute('aria-expanded', 'false');
      const children = pageItems(item.items);
      const title = { command: item.command, el, mnemonic: mnemonicOf(plain, at),
                      popup: item.enabled !== false && children.length > 0 ? buildPopup(children, 'ostrel-dropdown') : null };
      if (!title.popup) {
        el.classList.add('disabled');
        el.setAttribute('aria-disabled', 'true');
      }
      el.addEventListener('mousedown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        if (menus && menus.title === index) closeMenus();
        else if (title.popup) openBarMenu(index, false);
      });
      el.addEventListener('mouseenter', () => {
        if (menus && menus.title >= 0 && menus.title !== index && title.popup) openBarMenu(index, false);
      });
      menuBar.appendChild(el);
      return title;
    });
    shortcuts = [];
    collectShortcuts(table, shortcuts);
    collectShortcuts(M.backgroundMenu(), shortcuts);

    if (!place) return;
    const index = barTitles.findIndex((title) => title.command === place.title);
    if (index < 0 || !barTitles[index].popup) return;
    openBarMenu(index, false);
    for (let level = 0; level < place.path.length; ++level) {
      const rows = menus.levels[level].popup.rows;
      const at = rows.findIndex((row) => row.item.command === place.path[level]);
      if (at < 0) return;
      if (level + 1 < place.path.length && rows[at].enabled && rows[at].submenu) openSubmenu(level, at, false);
      else setActive(level, at);
    }
  }

  // --- the tables' shortcuts, as Qt writes them ("Ctrl+O", "F1"): Ctrl is the
  // Command key on Apple's systems, as it is on the desktop there ---
  const APPLE = /Mac|iPhone|iPad/.test(win.navigator.platform || '');
  const KEY_NAMES = { Del: 'Delete', Ins: 'Insert', Esc: 'Escape', PgUp: 'PageUp', PgDown: 'PageDown',
                      Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
                      Return: 'Enter', Space: ' ' };
  function parseShortcut(text) {
    const parts = text.split('+');
    let key = parts.pop();
    if (key === '' && parts.length > 0) {  // "Ctrl++"
      parts.pop();
      key = '+';
    }
    const modifiers = new Set(parts.map((part) => part.toLowerCase()));
    return { ctrl: modifiers.has('ctrl'), shift: modifiers.has('shift'), alt: modifiers.has('alt'),
             meta: modifiers.has('meta'), key: KEY_NAMES[key] || key };
  }
  function matchesShortcut(event, keys) {
    const ctrl = APPLE ? event.metaKey : event.ctrlKey;
    const meta = APPLE ? event.ctrlKey : event.metaKey;
    if (ctrl !== keys.ctrl || meta !== keys.meta || event.altKey !== keys.alt || event.shiftKey !== keys.shift)
      return false;
    return keys.key.length === 1 ? keyIs(event, keys.key.toLowerCase()) : event.key === keys.key;
  }
  // The shortcuts of the commands the page offers. Those of enabled commands under
  // enabled submenus run them; the others are still kept from the browser, so that
  // F5 pressed while Start is disabled does not reload the page in mid-run.
  function collectShortcuts(items, into, enabled = true) {
    for (const item of pageItems(items)) {
      if (item.command === 0) continue;
      const on = enabled && item.enabled !== false;
      if (item.items && item.items.length > 0) collectShortcuts(item.items, into, on);
      else if (item.shortcut) into.push({ command: item.command, keys: parseShortcut(item.shortcut), enabled: on });
    }
  }

  // The keys of an open menu; true when the key was the menu's. The menus take
  // what would type, so that nothing types into the form under them.
  function menuKey(event) {
    const title = titleOfKey(event);
    if (title >= 0) {
      openBarMenu(title, true);
      return true;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return false;
    const level = menus.levels.length - 1;
    const current = menus.levels[level];
    const row = current.active >= 0 ? current.popup.rows[current.active] : null;
    switch (event.key) {
      case 'ArrowDown': move(level, 1); return true;
      case 'ArrowUp': move(level, -1); return true;
      case 'ArrowRight':
        if (row && row.enabled && row.submenu) openSubmenu(level, current.active, true);
        else if (menus.title >= 0) openBarMenu(nextTitle(1), true);
        return true;
      case 'ArrowLeft':
        if (level > 0) closeBelow(level - 1);
        else if (menus.title >= 0) openBarMenu(nextTitle(-1), true);
        return true;
      case 'Enter': case ' ':
        if (row) choose(level, current.active, true);
        return true;
      case 'Escape':
        if (level > 0) closeBelow(level - 1);
        else closeMenus();
        return true;
      case 'Tab': return true;
      default: break;
    }
    if (event.key.length !== 1) return false;
    // A mnemonic chooses its row; one shared by several rows goes from one to the next.
    const rows = current.popup.rows;
    const matching = [];
    rows.forEach((r, i) => { if (r.enabled && r.mnemonic && keyIs(event, r.mnemonic)) matching.push(i); });
    if (matching.length === 1) {
      choose(level, matching[0], true);
    } else if (matching.length > 1) {
      closeBelow(level);
      setActive(level, matching.find((i) => i > current.active) ?? matching[0]);
    }
    return true;
  }

  // Before the form's own keys: an open menu takes the keyboard, Alt and a title's
  // letter opens its menu, and the tables' shortcuts run their commands instead of
  // the browser's (Ctrl+S would save the page). While a box is open they do
  // nothing, and the browser still does not act on them.
  doc.addEventListener('keydown', (event) => {
    // Keys an input method is composing with, and the keyless events some browsers
    // send when they fill a form, are not the menus'.
    if (event.isComposing || typeof event.key !== 'string') return;
    const shortcut = shortcuts.find((s) => matchesShortcut(event, s.keys));
    if (dialogs.length > 0) {
      if (shortcut) event.preventDefault();
      return;
    }
    if (menus && menuKey(event)) {
      event.preventDefault();
      event.stopPropagation();
      return;
    }
    const title = menus ? -1 : titleOfKey(event);
    if (title >= 0) {
      event.preventDefault();
      event.stopPropagation();
      openBarMenu(title, true);
      return;
    }
    if (shortcut) {
      event.preventDefault();
      closeMenus();
      if (shortcut.enabled) M.command(shortcut.command);
    }
  }, true);

  doc.addEventListener('mousedown', (event) => {
    if (!menus) return;
    const target = event.target;
    if (menus.levels.some((l) => l.popup.el.contains(target)) || barTitles.some((t) => t.el.contains(target))) return;
    closeMenus();
  }, true);
  win.addEventListener('blur', closeMenus);
  menuBar.addEventListener('contextmenu', (event) => event.preventDefault());

  // The window's own menu, on the background and the static texts.
  form.addEventListener('contextmenu', (event) => {
    const target = event.target;
    if (target !== form && !target.classList.contains('ostrel-static')) return;
    event.preventDefault();
    showMenu(event.pageX, event.pageY, M.backgroundMenu(), (command) => M.command(command));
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
  const LONG_TOUCH_MS = 500;  // a touch held this long opens the plot's menu
  const LONG_TOUCH_SLOP = 10; // unless the finger moved further than this, in CSS pixels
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
    canvas.addEventListener('mouseleave', () => M.plotMouseLeave(id));
    // A finger drawn across a plot is the pointer moving over it: the cursor
    // follows it (the plot lets the page scroll up and down under a finger, not
    // sideways), and the readout stays once the finger is lifted.
    canvas.addEventListener('touchmove', (event) => {
      if (event.touches.length !== 1) return;
      const at = point(event.touches[0]);
      M.plotMouseMove(id, at[0], at[1]);
    }, { passive: true });
    canvas.addEventListener('dblclick', (event) => {
      if (event.button === 0) M.plotDoubleClick(id);
    });
    const openMenuAt = (x, y) => showMenu(x, y, M.plotMenu(id), (command) => M.plotCommand(id, command));
    // A long touch opens the menu where the finger is, as the right button does; a
    // browser that opens a menu of its own on it is kept from doing so twice.
    let touch = null;
    const endTouch = () => {
      if (touch) win.clearTimeout(touch.timer);
      touch = null;
    };
    el.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch' || !event.isPrimary) return;
      endTouch();
      const x = event.pageX, y = event.pageY;
      touch = { x, y, opened: false, timer: win.setTimeout(() => {
        touch.opened = true;
        openMenuAt(x, y);
      }, LONG_TOUCH_MS) };
    });
    el.addEventListener('pointermove', (event) => {
      if (touch && !touch.opened && Math.hypot(event.pageX - touch.x, event.pageY - touch.y) > LONG_TOUCH_SLOP) endTouch();
    });
    // A browser's own menu on a long touch comes before the finger is lifted.
    el.addEventListener('pointerup', endTouch);
    el.addEventListener('pointercancel', endTouch);
    el.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (touch && touch.opened) return;
      endTouch();
      openMenuAt(event.pageX, event.pageY);
    });
    // Tab reaches it, Left and Right move its cursor, and Shift+F10 or the menu
    // key opens its menu at it.
    el.tabIndex = 0;
    el.addEventListener('keydown', (event) => {
      if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') &&
          !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
        event.preventDefault();
        M.plotKey(id, event.key === 'ArrowLeft' ? 0 : 1);
        return;
      }
      if (event.key !== 'ContextMenu' && !(event.key === 'F10' && event.shiftKey)) return;
      event.preventDefault();
      const r = el.getBoundingClientRect();
      showMenu(r.left + r.width / 2 + win.scrollX, r.top + r.height / 2 + win.scrollY, M.plotMenu(id),
               (command) => M.plotCommand(id, command));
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

  // --- the page's own windows over the form, not modal: the analysis window and
  // the run list's. Each is in the document only while it is open. It first opens
  // where the module places it beside the form or over it, at most 90% of the
  // visible area; its title bar moves it, its edges and corners resize it; it is
  // never larger than the page's visible area, a smaller area shrinks it, and it is
  // never dragged out of it entirely: its title bar stays within reach. A window is
  // { el, bar, rect: its place, min: its least size, placed(): what follows its
  // size }.
  const WINDOW_REACH = 48;  // of a window dragged aside, this much stays in view
  const EDGES = ['n', 's', 'e', 'w', 'ne', 'nw', 'se', 'sw'];

  function visibleArea() {
    return { width: doc.documentElement.clientWidth, height: doc.documentElement.clientHeight };
  }

  function makeElement(tag, className, parent) {
    const el = doc.createElement(tag);
    el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  }

  // The frame of a window of the page's own, not modal: the element, named by the
  // caption in its title bar, with a close button there.
  function makeWindowFrame(className, captionId) {
    const el = makeElement('div', className);
    el.setAttribute('role', 'dialog');
    el.setAttribute('aria-modal', 'false');
    el.tabIndex = -1;
    el.style.font = DIALOG_FONT;
    const bar = makeElement('div', 'ostrel-analysis-title', el);
    const caption = makeElement('span', 'ostrel-analysis-caption', bar);
    caption.id = captionId;
    el.setAttribute('aria-labelledby', caption.id);
    const close = makeElement('button', 'ostrel-analysis-close', bar);
    close.type = 'button';
    close.textContent = '\u00d7';
    return { el, bar, caption, close };
  }

  // The grips on a window's edges and corners, and its title bar, move and resize it.
  function makeMovable(w) {
    for (const edge of EDGES) {
      const grip = makeElement('div', 'ostrel-analysis-grip ostrel-analysis-grip-' + edge, w.el);
      grip.dataset.edge = edge;
      grip.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        w.el.focus({ preventScroll: true });
        follow(w, grip, event, (dx, dy, start) => resizeWindow(w, edge, dx, dy, start));
      });
    }
    w.bar.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target.closest('button')) return;
      event.preventDefault();
      w.el.focus({ preventScroll: true });
      follow(w, w.bar, event, (dx, dy, start) => {
        w.rect.left = start.left + dx;
        w.rect.top = start.top + dy;
        keepInReach(w);
      });
    });
  }

  // Follows the pointer held down on target: moved(dx, dy, the window's place
  // when it went down) at each move, until it comes up.
  function follow(w, target, event, moved) {
    const start = Object.assign({}, w.rect), x = event.clientX, y = event.clientY;
    target.setPointerCapture(event.pointerId);
    const move = (e) => moved(e.clientX - x, e.clientY - y, start);
    const end = () => {
      target.removeEventListener('pointermove', move);
      target.removeEventListener('pointerup', end);
      target.removeEventListener('pointercancel', end);
    };
    target.addEventListener('pointermove', move);
    target.addEventListener('pointerup', end);
    target.addEventListener('pointercancel', end);
  }

  function placeWindow(w) {
    const r = w.rect;
    placeElement(w.el, r.left, r.top, r.width, r.height);
    w.placed();
  }

  // No larger than the visible area and no smaller than the least size that fits
  // in it.
  function clampSize(r, area, min) {
    r.width = Math.max(Math.min(min.width, area.width), Math.min(r.width, area.width));
    r.height = Math.max(Math.min(min.height, area.height), Math.min(r.height, area.height));
  }

  // The title bar within reach: its top in the visible area, and a part of the
  // window beside either edge.
  function keepInReach(w) {
    const area = visibleArea(), r = w.rect;
    r.left = Math.max(Math.min(0, WINDOW_REACH - r.width), Math.min(r.left, area.width - WINDOW_REACH));
    r.top = Math.max(0, Math.min(r.top, area.height - w.bar.offsetHeight));
    placeWindow(w);
  }

  // The whole window in the visible area, shrunk where it does not fit.
  function fitWindow(w) {
    const area = visibleArea(), r = w.rect;
    clampSize(r, area, w.min);
    r.left = Math.max(0, Math.min(r.left, area.width - r.width));
    r.top = Math.max(0, Math.min(r.top, area.height - r.height));
    placeWindow(w);
  }

  // An edge or corner dragged by (dx, dy) from the place start: the opposite
  // edges stay.
  function resizeWindow(w, edge, dx, dy, start) {
    const area = visibleArea(), r = w.rect;
    r.width = start.width + (edge.includes('e') ? dx : edge.includes('w') ? -dx : 0);
    r.height = start.height + (edge.includes('s') ? dy : edge.includes('n') ? -dy : 0);
    clampSize(r, area, w.min);
    r.left = edge.includes('w') ? start.left + start.width - r.width : start.left;
    r.top = edge.includes('n') ? start.top + start.height - r.height : start.top;
    keepInReach(w);
  }

  // Puts a window of the page's own into the document where it was not, at the
  // place it had or, the first time, beside the form; the focus it leaves is
  // where a close gives it back. width, height: its size at the first opening.
  function openWindow(w, width, height) {
    const active = doc.activeElement;
    w.focusBefore = active && active !== doc.body ? active : null;
    if (!w.rect) w.rect = placeBesideForm(width, height);
    w.el.inert = dialogs.length > 0;
    doc.body.appendChild(w.el);
  }

  // Takes a window out of the document, the focus back where it was before where
  // the window had it.
  function removeWindow(w) {
    const hadFocus = w.el.contains(doc.activeElement);
    w.el.remove();
    if (hadFocus && w.focusBefore && w.focusBefore.isConnected) w.focusBefore.focus({ preventScroll: true });
  }

  // --- the window "Analiza regulatora": the module's plots (made as the form's
  // are), the legend, the table and the note. While it is open the module looks at
  // the run once per period, as the desktop's window does.
  const ANALYSIS_MIN = { width: 320, height: 220 };
  let analysis = null;

  // info: { title, period, sideBySide, plots: [{ id, name }] (the six quantities in the grid's
  // order, then the pole plane), legend: [{ sign, color, text }], columns: the
  // table's headers, close: the close button's name }.
  function buildAnalysis(info) {
    const { el, bar, caption, close } = makeWindowFrame('ostrel-analysis', 'ostrel-analysis-caption');
    close.tabIndex = -1;
    close.setAttribute('aria-label', info.close);
    close.title = info.close;
    const body = makeElement('div', 'ostrel-analysis-body', el);
    const grid = makeElement('div', 'ostrel-analysis-plots', body);
    const side = makeElement('div', 'ostrel-analysis-side', body);
    const a = { el, bar, caption, rect: null, min: ANALYSIS_MIN, timer: 0, focusBefore: null, quantities: [],
                sideBySide: info.sideBySide };
    a.placed = () => el.classList.toggle('ostrel-analysis-narrow', a.rect.width < a.sideBySide);
    const sizes = new ResizeObserver((entries) => {
      // A plot hidden, or the window closed, keeps the size it had.
      for (const entry of entries) {
        const target = entry.target;
        if (el.isConnected && target.clientWidth > 0 && target.clientHeight > 0)
          M.analysisPlotResized(Number(target.dataset.id), target.clientWidth, target.clientHeight);
      }
    });
    info.plots.forEach((p, n) => {
      const quantity = n < info.plots.length - 1;
      const plotEl = makeElement('div', 'ostrel-analysis-plot ' + (quantity ? 'ostrel-analysis-quantity' : 'ostrel-analysis-poles'),
                             quantity ? grid : side);
      plotEl.dataset.id = String(p.id);
      plotEl.dataset.name = p.name;
      // P as a matrix, K below it.
      if (quantity) {
        plotEl.style.gridRow = String(Math.floor(n / 2) + 1);
        plotEl.style.gridColumn = String(n % 2 + 1);
      }
      const plot = makePlot(p.id, plotEl);
      plot.isShown = () => el.isConnected && plotEl.style.display !== 'none';
      if (quantity) a.quantities.push(plot);
      sizes.observe(plotEl);
    });
    a.legend = makeElement('div', 'ostrel-analysis-legend', side);
    const rows = makeElement('div', 'ostrel-analysis-rows', side);
    const table = makeElement('table', 'ostrel-analysis-table', rows);
    const headers = makeElement('tr', '', makeElement('thead', '', table));
    for (const header of info.columns) {
      const cell = makeElement('th', '', headers);
      cell.scope = 'col';
      cell.textContent = header;
    }
    a.table = makeElement('tbody', '', table);
    a.note = makeElement('div', 'ostrel-analysis-note', side);
    a.readout = makeElement('div', 'ostrel-analysis-readout', side);
    makeMovable(a);
    close.addEventListener('click', () => closeAnalysis());
    el.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      closeAnalysis();
    });
    return a;
  }

  function closeAnalysis() {
    if (!analysis || !analysis.el.isConnected) return;
    win.clearInterval(analysis.timer);
    closeMenus();
    removeWindow(analysis);
    M.analysisClosed();
  }

  // --- the window "Przebiegi": the runs the plots hold, a row each as the module
  // gives them: a check box that shows or hides the run, its colour and number,
  // what differs from the run before and its figures. The row chosen is the run
  // the plots highlight and the analysis window shows; a click chooses a row, or
  // takes the choice back from the row chosen, and in the table Up, Down, Home and
  // End go from row to row choosing, Enter or Space chooses the row with the
  // focus, Escape takes the choice back and Delete removes the run chosen. The
  // buttons bring the chosen run's setup back, remove it or save the list as CSV.
  // Rows take the focus in turn: Tab reaches the table at its current row and that
  // row's check box, then the buttons. A narrow window lets the table scroll
  // sideways and its buttons wrap.
  const RUNS_MIN = { width: 280, height: 160 };
  const RUNS_NARROW = 600;
  let runs = null;

  function buildRuns() {
    const { el, bar, caption, close } = makeWindowFrame('ostrel-runs', 'ostrel-runs-caption');
    close.tabIndex = -1;
    const body = makeElement('div', 'ostrel-runs-body', el);
    const scroller = makeElement('div', 'ostrel-runs-rows', body);
    const table = makeElement('table', 'ostrel-runs-table', scroller);
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-multiselectable', 'false');
    table.setAttribute('aria-labelledby', caption.id);
    const buttons = makeElement('div', 'ostrel-runs-buttons', body);
    const button = (action, run) => {
      const b = makeElement('button', 'ostrel-runs-button', buttons);
      b.type = 'button';
      b.dataset.action = action;
      b.addEventListener('click', run);
      return b;
    };
    const r = { el, bar, caption, close, rect: null, min: RUNS_MIN, focusBefore: null, rows: [], current: -1,
                words: null, enabled: {} };
    r.placed = () => el.classList.toggle('ostrel-runs-narrow', r.rect.width < RUNS_NARROW);
    r.head = makeElement('tr', '', makeElement('thead', '', table));
    r.body = makeElement('tbody', '', table);
    r.restore = button('restore', () => {
      const chosen = chosenRun();
      if (chosen && r.enabled.restore) M.runRestore(chosen.number);
    });
    r.remove = button('remove', () => removeChosenRun());
    makeElement('span', 'ostrel-runs-gap', buttons);
    r.exportList = button('export', () => M.runExport());
    r.closeButton = button('close', () => closeRuns());
    makeMovable(r);
    close.addEventListener('click', () => closeRuns());

    const rowIndexOf = (target) => {
      const row = target.closest('tr');
      return row && row.parentElement === r.body ? row.sectionRowIndex : -1;
    };
    // The check box shows or hides its run, and chooses nothing.
    r.body.addEventListener('change', (event) => {
      const index = rowIndexOf(event.target);
      if (index >= 0 && event.target.type === 'checkbox') M.runShown(r.rows[index].number, event.target.checked);
    });
    r.body.addEventListener('click', (event) => {
      const index = rowIndexOf(event.target);
      if (index < 0 || event.target.closest('input')) return;
      focusRunRow(index);
      const row = r.rows[index];
      M.runChoose(row.chosen ? 0 : row.number);
    });
    r.body.addEventListener('keydown', (event) => {
      const index = rowIndexOf(event.target);
      if (index < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
      const onBox = event.target.tagName === 'INPUT';
      const last = r.rows.length - 1;
      const to = { ArrowUp: Math.max(0, index - 1), ArrowDown: Math.min(last, index + 1), Home: 0, End: last }[event.key];
      if (to !== undefined) {
        event.preventDefault();
        focusRunRow(to);
        if (!r.rows[to].chosen) M.runChoose(r.rows[to].number);
      } else if (event.key === 'Enter' || (event.key === ' ' && !onBox)) {
        event.preventDefault();
        if (!r.rows[index].chosen) M.runChoose(r.rows[index].number);
      } else if (event.key === 'Delete') {
        event.preventDefault();
        removeChosenRun();
      } else if (event.key === 'Escape' && chosenRun()) {
        // The choice goes first; Escape again closes the window.
        event.preventDefault();
        event.stopPropagation();
        M.runChoose(0);
      }
    });
    el.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      closeRuns();
    });
    return r;
  }

  function chosenRun() { return runs ? runs.rows.find((row) => row.chosen) || null : null; }

  // The row at index becomes the one the table's Tab stop is on, with the focus.
  function focusRunRow(index) {
    runs.current = index;
    rovingRunRows();
    const row = runs.body.rows[index];
    if (row) row.focus({ preventScroll: false });
  }
  function rovingRunRows() {
    [...runs.body.rows].forEach((row, i) => {
      row.tabIndex = i === runs.current ? 0 : -1;
      row.querySelector('input').tabIndex = i === runs.current ? 0 : -1;
    });
  }

  function removeChosenRun() {
    const chosen = chosenRun();
    if (!chosen || !runs.enabled.remove) return;
    const inTable = runs.body.contains(doc.activeElement);
    M.runRemove(chosen.number);
    // The keyboard stays in the table, on the row that took the removed one's place.
    if (inTable && runs.el.isConnected && runs.current >= 0) focusRunRow(runs.current);
  }

  // Shows the list as it stands now, the rows' elements kept where their places
  // are, so that the focus stays where it was.
  function renderRuns() {
    const r = runs;
    const list = M.runList();
    if (!list) return;
    r.caption.textContent = list.title;
    r.close.setAttribute('aria-label', list.close);
    r.close.title = list.close;
    r.restore.textContent = list.restore;
    r.remove.textContent = list.remove;
    r.exportList.textContent = list.exportList;
    r.closeButton.textContent = list.close;
    if (r.words !== list.columns.join('\n')) {
      r.words = list.columns.join('\n');
      r.head.replaceChildren(...list.columns.map((header) => {
        const cell = makeElement('th', '');
        cell.scope = 'col';
        cell.textContent = header;
        return cell;
      }));
    }
    const hadFocus = r.el.contains(doc.activeElement);
    while (r.body.rows.length > list.rows.length) r.body.deleteRow(-1);
    list.rows.forEach((run, i) => {
      let row = r.body.rows[i];
      if (!row) {
        row = r.body.insertRow();
        row.setAttribute('role', 'row');
        const first = row.insertCell();
        first.className = 'ostrel-runs-number';
        const box = makeElement('input', '', first);
        box.type = 'checkbox';
        makeElement('span', 'ostrel-runs-swatch', first).setAttribute('aria-hidden', 'true');
        makeElement('span', '', first);
      }
      while (row.cells.length < run.cells.length) row.insertCell();
      while (row.cells.length > run.cells.length) row.deleteCell(-1);
      row.dataset.run = String(run.number);
      row.dataset.j = run.j;
      row.dataset.jstar = run.jStar;
      row.dataset.diff = run.cells[1] || '';
      row.setAttribute('aria-selected', run.chosen ? 'true' : 'false');
      row.classList.toggle('ostrel-runs-chosen', run.chosen);
      row.classList.toggle('ostrel-runs-going', run.going);
      const first = row.cells[0];
      const box = first.querySelector('input');
      box.checked = run.shown;
      box.setAttribute('aria-label', `${list.columns[0] || ''} ${run.cells[0]}`.trim());
      first.querySelector('.ostrel-runs-swatch').style.background = `rgb(${run.color.join(', ')})`;
      first.lastChild.textContent = run.cells[0];
      run.cells.forEach((cell, c) => {
        if (c > 0) row.cells[c].textContent = cell;
        const tip = run.toolTips[c] || '';
        if (tip) row.cells[c].title = tip;
        else row.cells[c].removeAttribute('title');
      });
    });
    r.rows = list.rows;
    const chosen = list.rows.findIndex((run) => run.chosen);
    r.current = chosen >= 0 ? chosen : Math.min(r.current, list.rows.length - 1);
    if (r.current < 0 && list.rows.length > 0) r.current = 0;
    rovingRunRows();
    r.enabled = list.enabled;
    r.restore.disabled = !list.enabled.restore;
    r.remove.disabled = !list.enabled.remove;
    r.exportList.disabled = !list.enabled.exportList;
    // A row or button gone, or disabled, with the focus: the window keeps it.
    if (hadFocus && (!r.el.contains(doc.activeElement) || doc.activeElement.disabled)) {
      if (r.current >= 0) r.body.rows[r.current].focus({ preventScroll: true });
      else r.el.focus({ preventScroll: true });
    }
  }

  function closeRuns() {
    if (!runs || !runs.el.isConnected) return;
    closeMenus();
    removeWindow(runs);
  }

  win.addEventListener('resize', () => {
    if (analysis && analysis.el.isConnected) fitWindow(analysis);
    if (runs && runs.el.isConnected) fitWindow(runs);
    if (guide && guide.el.isConnected) fitGuide();
  });

  // Where a window of the page's own first opens, as the module places it beside
  // the page's main window (its menu bar and form, as much of them as is in view)
  // or over it: { left, top, width, height }.
  function placeBesideForm(width, height) {
    const area = visibleArea();
    return M.placeBesideMain(area.width, area.height, Math.min(area.width, form.offsetWidth),
                             Math.min(area.height, menuBar.offsetHeight + setupLine.offsetHeight + form.offsetHeight),
                             width, height);
  }

  // --- the guide's window: the module's HTML over the form, not modal, in the view
  // wholly; a link to one of its anchors scrolls there, any other goes to the
  // module (an example opens in the form). Escape or its close button closes it.
  let guide = null;

  function fitGuide() {
    const area = visibleArea(), r = guide.rect;
    r.width = Math.min(r.width, area.width);
    r.height = Math.min(r.height, area.height);
    r.left = Math.max(0, Math.min(r.left, area.width - r.width));
    r.top = Math.max(0, Math.min(r.top, area.height - r.height));
    placeElement(guide.el, r.left, r.top, r.width, r.height);
  }

  function closeGuide() {
    if (guide && guide.el.isConnected) removeWindow(guide);
  }

  function buildGuide() {
    const { el, caption, close } = makeWindowFrame('ostrel-guide', 'ostrel-guide-caption');
    close.addEventListener('click', () => closeGuide());
    const body = makeElement('div', 'ostrel-guide-body', el);
    body.addEventListener('click', (event) => {
      const link = event.target.closest('a[href]');
      if (!link) return;
      event.preventDefault();
      const href = link.getAttribute('href');
      if (href.startsWith('#')) {
        const anchor = body.querySelector(`a[name="${CSS.escape(href.slice(1))}"]`);
        if (anchor) anchor.scrollIntoView({ block: 'start' });
      } else {
        M.guideLink(href);
      }
    });
    el.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      closeGuide();
    });
    return { el, caption, close, body, html: null, rect: null, focusBefore: null };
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
  // True when the store kept the value.
  function storeWrite(key, value) {
    try {
      win.localStorage.setItem(STORE_PREFIX + key, value);
      unsaved.delete(key);
      return true;
    } catch (error) {
      unsaved.set(key, value);
      return false;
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
          // A toggle's mark flips in the core's form, which shows it here.
          el.addEventListener('click', () => {
            if (!el.disabled) M.clicked(id);
          });
          break;
        case 'list':
          el = doc.createElement('select');
          el.className = 'ostrel-list';
          el.addEventListener('change', () => M.selectionChanged(id));
          break;
        case 'notify':
          // A text to click, and a real button to the keyboard and a screen reader.
          el = doc.createElement('button');
          el.type = 'button';
          el.className = 'ostrel-label ostrel-notify';
          el.textContent = text;
          el.addEventListener('click', (event) => {
            if (event.button === 0 && !disabled.has(id)) M.clicked(id);
          });
          break;
        case 'status': {
          el = doc.createElement('div');
          el.className = 'ostrel-status ostrel-static';
          el.style.tabSize = options.tabStop + 'px';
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
          el.style.font = bracketFont(options.bracketCell);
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
      // A control's tooltip is its name for a screen reader too.
      if (options.tooltip) {
        el.title = options.tooltip;
        el.setAttribute('aria-label', options.tooltip);
      }
      record.tooltip = options.tooltip || '';
      record.el = el;
      if (id >= 0) {
        el.dataset.id = String(id);
        controls.set(id, record);
      }
      if (kind === 'plot') record.plot = makePlot(id, el);
      created.push({ el, home: { left, top, width, height } });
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

    show(id, show) {
      const c = control(id);
      if (c) c.el.style.display = show ? '' : 'none';
    },
    // The controls that take the focus, in the order Tab gives it: the document's
    // order, the places being the controls' own.
    tabOrder(ids) {
      tabStops = ids;
      for (const id of ids) {
        const c = control(id);
        if (c) form.appendChild(c.el);
      }
    },
    // Says a text to a screen reader, politely, in a region nobody sees; the same
    // text twice is said twice.
    announce(text) {
      liveRegion.textContent = '';
      soon(() => { liveRegion.textContent = text; });
    },
    // An edit whose text does not read as typed: a red frame, and the note saying
    // what it was read as as its accessible description; an empty note takes the
    // mark off. The tooltip is the core's: the field's description and the note.
    markField(id, note, tooltip) {
      const c = control(id);
      if (!c) return;
      c.el.classList.toggle('ostrel-marked', note !== '');
      c.el.title = tooltip;
      if (note === '') {
        c.el.removeAttribute('aria-description');
      } else {
        c.el.setAttribute('aria-description', note);
      }
    },
    shown(id) {
      const c = control(id);
      if (c) return c.el.style.display !== 'none';
      // A plot of the analysis window.
      const plot = plots.get(id);
      return !!plot && !!plot.isShown && plot.isShown();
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
    // The tables of the window's commands changed: check marks, enabled states,
    // the lists inside them.
    menusChanged() { renderMenuBar(); },
    // The open setup: the page's title, and its line under the menu bar.
    showSetup(setup) {
      doc.title = setup.caption;
      setupLine.textContent = setup.line;
      setupLine.title = setup.toolTip;
      if (setupLine.hidden !== !setup.line) {
        setupLine.hidden = !setup.line;
        layout();
      }
    },
    // Every plot, the analysis window's too, drawn again (their size changed).
    repaintPlots() {
      for (const id of plots.keys()) if (id >= 0) page.plotInvalidate(id);
    },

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

    chooseSaveName(suggested, types, texts) { saveBox(suggested, types, texts); },

    // --- pictures made on canvases of their own, under ids of their own ---
    pictureBegin(id, width, height) {
      const canvas = doc.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const ctx = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(0, 0, width, height);
      plots.set(id, { id, canvas, ctx, image: null, scheduled: false });
    },
    // Picture from drawn into picture into at (left, top); from is done with.
    pictureDraw(into, from, left, top) {
      plots.get(into).ctx.drawImage(plots.get(from).canvas, left, top);
      plots.delete(from);
    },
    // The picture as a PNG file's bytes; it is done with.
    picturePng(id) {
      const url = plots.get(id).canvas.toDataURL('image/png');
      plots.delete(id);
      const binary = atob(url.slice(url.indexOf(',') + 1));
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    },
    // A PNG to the clipboard; the module hears whether it got there.
    copyPng(bytes, token) {
      const blob = new Blob([bytes.slice()], { type: 'image/png' });
      const answer = (copied) => M.clipboardAnswered(token, copied);
      if (!win.navigator.clipboard || typeof win.ClipboardItem !== 'function') {
        soon(() => answer(false));
        return;
      }
      try {
        win.navigator.clipboard.write([new win.ClipboardItem({ 'image/png': blob })])
          .then(() => answer(true), () => answer(false));
      } catch (error) {
        soon(() => answer(false));
      }
    },
    // A text to the clipboard; the module hears whether it got there.
    copyText(text, token) {
      const answer = (copied) => M.clipboardAnswered(token, copied);
      if (!win.navigator.clipboard || typeof win.navigator.clipboard.writeText !== 'function') {
        soon(() => answer(false));
        return;
      }
      win.navigator.clipboard.writeText(text).then(() => answer(true), () => answer(false));
    },
    // Where the page was opened.
    address() { return win.location.href; },
    // A drawing printed on a page of its own, the rest of the page left out.
    print(svg) {
      for (const old of doc.querySelectorAll('.ostrel-print')) old.remove();
      const holder = makeElement('div', 'ostrel-print', doc.body);
      const image = makeElement('img', '', holder);
      image.alt = '';
      image.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
      const done = () => {
        win.removeEventListener('afterprint', done);
        holder.remove();
        URL.revokeObjectURL(image.src);
      };
      image.decode().catch(() => {}).then(() => {
        win.addEventListener('afterprint', done);
        win.print();
      });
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
    storeTexts(key, values) { return storeWrite(key, JSON.stringify(values)); },

    // --- a plot's element and canvas ---
    // The element's size in CSS pixels, and the canvas's in device pixels: the
    // module draws at the screen's density.
    plotResize(id, width, height, deviceWidth, deviceHeight) {
      const plot = plots.get(id);
      if (!plot) return;
      plot.canvas.width = deviceWidth;
      plot.canvas.height = deviceHeight;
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

    // --- the guide's window ---
    // Opens it, or brings it to the front: { title, html, close: its close
    // button's name, width, height: its size at the first opening }.
    guideOpen(info) {
      if (!guide) guide = buildGuide();
      const g = guide;
      g.caption.textContent = info.title;
      g.close.setAttribute('aria-label', info.close);
      g.close.title = info.close;
      if (g.html !== info.html) {
        // The program's own page, in the subset every face shows: its body's content.
        const page = new DOMParser().parseFromString(info.html, 'text/html');
        g.body.replaceChildren(...[...page.body.childNodes].map((node) => doc.importNode(node, true)));
        g.html = info.html;
      }
      if (!g.el.isConnected) {
        openWindow(g, info.width, info.height);
        fitGuide();
      }
      g.el.focus({ preventScroll: true });
    },

    // --- the window "Przebiegi" ---
    // Opens it, or brings it to the front: { focus: whether it takes the
    // keyboard (not when it opens by itself as a run begins), width, height: its
    // size at the first opening }.
    runListOpen(info) {
      if (!runs) runs = buildRuns();
      const r = runs;
      renderRuns();
      if (!r.el.isConnected) {
        openWindow(r, info.width, info.height);
        fitWindow(r);
      } else {
        // In front of the page's other windows, the focus kept.
        keepingFocus(() => doc.body.appendChild(r.el));
      }
      if (info.focus && !r.el.contains(doc.activeElement)) {
        if (r.current >= 0) r.body.rows[r.current].focus({ preventScroll: true });
        else r.el.focus({ preventScroll: true });
      }
    },
    // The list changed: the window, where it is open, shows it again.
    runsChanged() {
      if (runs && runs.el.isConnected) renderRuns();
    },

    // --- the window "Analiza regulatora" ---
    // Opens it, or brings it to the front; info as buildAnalysis takes it, its
    // title a menu text.
    analysisOpen(info) {
      if (!analysis) analysis = buildAnalysis(info);
      const a = analysis;
      a.caption.textContent = mnemonicText(info.title).plain;
      a.legend.replaceChildren(...info.legend.map((entry) => {
        const line = makeElement('div', 'ostrel-analysis-legend-entry');
        const sign = makeElement('span', 'ostrel-analysis-sign', line);
        sign.style.color = entry.color;
        sign.textContent = entry.sign;
        line.append(' ' + entry.text);
        return line;
      }));
      if (!a.el.isConnected) {
        openWindow(a, info.width, info.height);
        fitWindow(a);
        a.timer = win.setInterval(() => M.analysisFollow(), info.period);
      }
      if (!a.el.contains(doc.activeElement)) a.el.focus({ preventScroll: true });
    },
    // What it shows of the last Start: { rows: [[label, value], …], note, shown:
    // whether each quantity's plot is shown }.
    analysisShow(table) {
      const a = analysis;
      while (a.table.rows.length > table.rows.length) a.table.deleteRow(-1);
      table.rows.forEach((texts, i) => {
        let row = a.table.rows[i];
        if (!row) {
          row = a.table.insertRow();
          makeElement('th', '', row).scope = 'row';
          row.insertCell();
        }
        row.cells[0].textContent = texts[0];
        row.cells[1].textContent = texts[1];
        row.cells[1].title = texts[2] || '';
      });
      a.note.textContent = table.note;
      table.shown.forEach((shown, q) => {
        const plot = a.quantities[q];
        const was = plot.el.style.display !== 'none';
        plot.el.style.display = shown ? '' : 'none';
        if (shown && !was) page.plotInvalidate(plot.id);
      });
    },
    // Where the pointer is over one of its plots, in the plot's numbers.
    analysisReadout(text) {
      if (analysis) analysis.readout.textContent = text;
    },
  };

  // The dialog units' base: the average width of the 52 letters and the line height.
  const widthOf52 = Math.round(measure(DIALOG_FONT, LETTERS).width);
  const info = M.start(page, widthOf52, dialogMetrics.height, language || '');
  doc.title = info.caption;
  doc.documentElement.lang = info.language;
  renderMenuBar();

  // The client area, the page's below the menu bar, follows the page, never below
  // the smallest the window allows; below it the page scrolls.
  let size = { width: 0, height: 0 };
  function layout() {
    const viewWidth = doc.documentElement.clientWidth;
    if (viewWidth < info.formWidth) {
      layOutNarrow(viewWidth);
      return;
    }
    if (narrow) keepingFocus(leaveNarrow);
    for (let pass = 0; pass < 2; ++pass) {
      const width = Math.max(doc.documentElement.clientWidth, info.minWidth);
      const height = Math.max(doc.documentElement.clientHeight - menuBar.offsetHeight - setupLine.offsetHeight,
                              info.minHeight);
      if (width === size.width && height === size.height) return;
      size = { width, height };
      menuBar.style.width = width + 'px';
      setupLine.style.width = width + 'px';
      form.style.width = width + 'px';
      form.style.height = height + 'px';
      M.resize(width, height);
    }
  }
  // Below the form's width (a phone) the form's groups flow as blocks, each as the
  // template lays it out, above the plots, which stack at the page's width with the
  // status line under them; at the form's width and above, the window's layout.
  let narrow = null;  // { blocks, stack, width } while the form is laid out so
  // Moving the focused control takes the focus from it: it gets it back.
  function keepingFocus(move) {
    const active = doc.activeElement;
    move();
    if (active && active !== doc.body && active.isConnected && doc.activeElement !== active)
      active.focus({ preventScroll: true });
  }
  function enterNarrow() {
    form.classList.add('ostrel-narrow');
    const blocks = makeElement('div', 'ostrel-blocks', form);
    for (const block of info.blocks) {
      const blockEl = makeElement('div', 'ostrel-block', blocks);
      blockEl.style.width = block.width + 'px';
      blockEl.style.height = block.height + 'px';
      for (const index of block.controls) {
        const { el, home } = created[index];
        blockEl.appendChild(el);
        placeElement(el, home.left - block.left, home.top - block.top, home.width, home.height);
      }
    }
    const stack = makeElement('div', 'ostrel-stack', form);
    for (const id of info.stack) stack.appendChild(control(id).el);
    narrow = { blocks, stack, width: 0 };
  }
  function layOutNarrow(viewWidth) {
    if (!narrow) keepingFocus(enterNarrow);
    if (narrow.width === viewWidth) return;
    narrow.width = viewWidth;
    size = { width: 0, height: 0 };
    const plot = M.narrowPlotSize(viewWidth);
    menuBar.style.width = viewWidth + 'px';
    setupLine.style.width = viewWidth + 'px';
    form.style.width = viewWidth + 'px';
    form.style.height = '';
    for (const id of info.stack) {
      const el = control(id).el;
      el.style.width = plot.width + 'px';
      if (id !== info.stack[info.stack.length - 1]) el.style.height = plot.height + 'px';
    }
    M.narrowLayout(plot.width, plot.height);
  }
  function leaveNarrow() {
    // Back in the form, where they stood, in Tab's order; the module places the
    // controls it lays out again.
    for (const entry of created) {
      form.appendChild(entry.el);
      placeElement(entry.el, entry.home.left, entry.home.top, entry.home.width, entry.home.height);
    }
    page.tabOrder(tabStops);
    narrow.blocks.remove();
    narrow.stack.remove();
    form.classList.remove('ostrel-narrow');
    narrow = null;
    size = { width: 0, height: 0 };
    M.narrowLayout(0, 0);
  }

  layout();
  win.addEventListener('resize', () => {
    closeMenus();
    layout();
  });
  // The plots are drawn at the screen's density, followed as it changes: a window
  // taken to another screen tells its media query, the browser's zoom resizes.
  let density = 0;
  const followDensity = () => {
    const now = win.devicePixelRatio || 1;
    if (now === density) return;
    density = now;
    M.setDensity(now);
    win.matchMedia(`(resolution: ${now}dppx)`).addEventListener('change', followDensity, { once: true });
  };
  followDensity();
  win.addEventListener('resize', followDensity);
  // A link that carries a setup fills the form, opened as the page or followed
  // while it is open.
  const openLinkOfPage = () => {
    if (win.location.hash.startsWith('#p=')) M.openLink(win.location.href);
  };
  win.addEventListener('hashchange', openLinkOfPage);
  openLinkOfPage();
  // The page object too, for tests of what the module may ask of it.
  return { info, layout, page };
};
