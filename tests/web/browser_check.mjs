// The browser edition in headless Chromium, driven as a user drives it: the page
// served by a plain static server, clicks, typing and menus through the page's
// elements (data-id = control ID, data-cmd = menu command, data-button = dialog
// button), checked against the desktop's plot pictures (qt_plot_pixels) and the
// native driver's saved curves and parameter files; the window's commands through
// the module's command() and through the menu bar, its keys and the shortcuts, with
// files given to the page's file chooser or dropped on it, and the settings it keeps
// in localStorage; the pictures against the desktop's and the native driver's; the
// run list's window and the plots' linked cursor. In parts (see PARTS), each of
// which runs alone with --part. Prints what its parts
// measured: the first paint, the runs' durations and the module's size.
//
//   node browser_check.mjs --node-modules DIR --site DIR --chromium PATH --python PATH
//                          --native-sim PATH --qt-pixels PATH --examples DIR
//                          [--part form|plots|menus|analysis|runs|language|device]

import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, existsSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import assert from 'node:assert/strict';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['node-modules', 'site', 'chromium', 'python', 'native-sim', 'qt-pixels'])
  assert.ok(args[name], `--${name} is missing`);

const puppeteer = createRequire(join(resolve(args['node-modules']), 'x.js'))('puppeteer-core');
const work = mkdtempSync(join(tmpdir(), 'ostrel-browser-'));

const START = 1014, PAUSE = 1018, STOP = 1017, CLEAR_ALL = 1063, R = 1030, TK = 1062, TR = 1070, A11 = 1000;
const STATUS = 1039, MODE = 1037, FUNCTION = 1040, C11 = 1033, Q12 = 1007;
const PLOTS = [1012, 1013, 1020, 1021];
const cmd = { line: 32772, points: 32773, clear: 32774, axes: 32775, save: 32776, saveCsv: 32777,
              copyPicture: 32786, savePicture: 32787,
              grid: 32778, zoomIn: 32781, zoomOut: 32782, fit: 32784, labels: 32785, legend: 32788 };
const sel = (id) => `[data-id="${id}"]`;
// The window's commands, as the module's command() takes them.
const FILE_MENU = 2000, SIMULATION_MENU = 2050, SIM_START = 2051, SIM_PAUSE = 2052, SIM_STOP = 2053, SIM_CLEAR = 2054,
      VIEW_MENU = 2100, HELP_MENU = 2200, OPEN = 2001, SAVE = 2002, QUIT = 2006,
      ANALYSIS = 2101, RUN_LIST = 2105, SPEED_MENU = 2102, SPEED_NORMAL = 2112, SPEED_HALF = 2111, SPEED_DOUBLE = 2113,
      SPEED_INSTANT = 2116, LANGUAGE_MENU = 2103, POLISH = 2120, ENGLISH = 2121, ABOUT = 2201, GUIDE = 2202;

// --- the server and the browser ---
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(args.python, ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const port = /port (\d+)/.exec(out);
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${out}`)));
  });
}

const { server, url } = await serve(args.site);
const browser = await puppeteer.launch({
  executablePath: args.chromium,
  headless: true,
  userDataDir: join(work, 'profile'),
  args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync'],
});

let passed = 0;
let failed = 0;
// The check comes in parts, each of which can run alone (--part NAME) in a browser
// of its own, so that a failure names its part and leaves the others standing.
// Every part after the first starts from the page opened afresh with nothing
// stored; without --part the parts run one after another.
const PARTS = ['form', 'plots', 'menus', 'analysis', 'runs', 'language', 'device'];
assert.ok(!args.part || PARTS.includes(args.part), `--part is one of ${PARTS.join(', ')}`);
let currentPart = PARTS[0];
const inPart = () => !args.part || args.part === currentPart;
async function part(name) {
  currentPart = name;
  if (!inPart()) return;
  await page.goto(url);
  await page.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
  await page.evaluate(() => localStorage.clear());
  await page.goto(url);
  await page.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
}
async function step(name, body) {
  if (!inPart()) return;
  try {
    await body();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n${error.stack}`);
  }
}

const page = await browser.newPage();
// A Polish browser's page: it opens in Polish, as nothing else asks for a language.
await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'pl-PL' }));
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(error.message));
page.on('dialog', async (dialog) => {
  pageErrors.push(`a browser dialog: ${dialog.message()}`);
  await dialog.dismiss();
});
await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1 });
const downloads = join(work, 'downloads');
const cdp = await browser.target().createCDPSession();
await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

// --- helpers on the page ---
const text = (id) => page.$eval(sel(id), (el) => (el.tagName === 'INPUT' ? el.value : el.textContent));
const enabled = (id) => page.$eval(sel(id), (el) => !el.disabled);
// Replaces an edit's text by typing over it.
async function type(id, value) {
  await page.$eval(sel(id), (el) => { el.focus(); el.select(); });
  await page.keyboard.type(value);
  assert.equal(await text(id), value);
}
// The page's boxes: its modal dialogs (the analysis window is a dialog that is not).
async function dialogs() {
  return page.$$eval('[role="dialog"][aria-modal="true"]', (boxes) => boxes.map((box) => ({
    caption: box.querySelector('.ostrel-dialog-caption').textContent,
    text: (box.querySelector('.ostrel-message') || box.querySelector('.ostrel-dialog-body')).textContent,
    buttons: [...box.querySelectorAll('[data-button]')].map((b) => b.dataset.button),
  })));
}
async function answer(button) {
  await page.click(`[role="dialog"]:last-of-type [data-button="${button}"]`);
}
async function waitIdle(timeout = 60000) {
  await page.waitForFunction((start) => !document.querySelector(start).disabled, { timeout, polling: 20 }, sel(START));
}
// Waits for the plots' pending repaints (one animation frame after the last change).
async function settle() {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}
async function canvasPixels(id) {
  const { width, height, data } = await page.$eval(`${sel(id)} canvas`, (canvas) => {
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, data: btoa(binary) };
  });
  return { width, height, rgba: Buffer.from(data, 'base64') };
}
function countColour({ rgba }, [r, g, b]) {
  let n = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i] === r && rgba[i + 1] === g && rgba[i + 2] === b) ++n;
  return n;
}
async function menu(id, command) {
  const box = await page.$eval(`${sel(id)} canvas`, (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  await page.mouse.click(box[0] + box[2] * 0.7, box[1] + box[3] * 0.6, { button: 'right' });
  const items = await page.$$eval('.ostrel-menu > *', (rows) => rows.map((row) => row.dataset.cmd
      ? { cmd: Number(row.dataset.cmd), text: row.textContent.replace('\u2713', ''), checked: row.textContent.includes('\u2713') }
      : 'separator'));
  if (command !== undefined) await page.click(`.ostrel-menu [data-cmd="${command}"]`);
  return items;
}
function readPnm(path, magic, channels) {
  const bytes = readFileSync(path);
  const header = new RegExp(`^${magic}\\s+(\\d+)\\s+(\\d+)\\s+255\\s`).exec(bytes.subarray(0, 32).toString('latin1'));
  assert.ok(header, `${path} is no ${magic}`);
  const width = Number(header[1]), height = Number(header[2]);
  const data = bytes.subarray(header[0].length);
  assert.equal(data.length, width * height * channels);
  return { width, height, data };
}
// The desktop's pictures of the default run's plots at the given sizes and styles,
// each with the pixels its letters changed.
function desktopPictures(specs) {
  const dir = mkdtempSync(join(work, 'qt-'));
  const run = spawnSync(args['qt-pixels'], [dir, ...specs.map((s) => `${s.id}:${s.width}:${s.height}:${s.flags || '-'}`)],
                        { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return Object.fromEntries(specs.map((s) => {
    const picture = readPnm(join(dir, `${s.id}.ppm`), 'P6', 3);
    return [s.id, { width: picture.width, height: picture.height, rgb: picture.data,
                    letters: readPnm(join(dir, `${s.id}.pgm`), 'P5', 1).data }];
  }));
}
// The page's text, as the page inked it: from now on, the boxes each text drawn
// on a canvas (by its id) may have coloured, [left, top, right, bottom].
async function recordInk() {
  await page.evaluate(() => {
    const target = window.ostrelPage.page;
    window.ink = {};
    if (!target.drawText) target.drawText = { plotText: target.plotText, plotTextBox: target.plotTextBox };
    for (const name of ['plotText', 'plotTextBox']) {
      const draw = target.drawText[name];
      target[name] = (id, ...rest) => {
        const box = draw(id, ...rest);
        (window.ink[id] ||= []).push(box);
        return box;
      };
    }
  });
}
const inkOf = (id) => page.evaluate((canvas) => window.ink[canvas] || [], id);
const clearInk = () => page.evaluate(() => { window.ink = {}; });
// The plots drawn afresh, and the ink of their text.
async function repaintPlots(ids) {
  await clearInk();
  await page.evaluate((list) => list.forEach((id) => window.ostrelPage.page.plotInvalidate(id)), ids);
  await settle();
  return Object.fromEntries(await Promise.all(ids.map(async (id) => [id, await inkOf(id)])));
}
// Pixels that differ. Text is each platform's font engine's, and the core draws
// every line and point after it: where either face's letters are, only the pixels
// the desktop drew in the colours of axes and curves count: the axes' blue, the
// reference's red and the runs' palette (run 1's green first, as
// src/core/plot/run_colors.cpp has it), but for its black, which is the letters'
// colour too.
const RUN_PALETTE = [[0, 128, 0], [230, 159, 0], [86, 180, 233], [0, 0, 0], [204, 121, 167], [0, 114, 178],
                     [136, 34, 85], [136, 119, 102]];
const PLOT_COLOURS = ['0,0,255', '255,0,0', ...RUN_PALETTE.map((c) => c.join(',')).filter((c) => c !== '0,0,0')];
// The pixels of the cursor line a plot's window draws (and no picture does): its
// grey in a column that holds more of it than half the canvas's height.
const CURSOR_GREY = [80, 80, 80];
function cursorLine({ width, height, rgba }) {
  const grey = (i) => rgba[i] === CURSOR_GREY[0] && rgba[i + 1] === CURSOR_GREY[1] && rgba[i + 2] === CURSOR_GREY[2];
  const line = new Set();
  for (let x = 0; x < width; ++x) {
    const column = [];
    for (let y = 0; y < height; ++y) if (grey((y * width + x) * 4)) column.push(y * width + x);
    if (column.length > height / 2) for (const at of column) line.add(at);
  }
  return line;
}
function titleBox(width, scale = 1) {
  return { left: Math.floor(width / 2) - 40 * scale, right: Math.ceil(width / 2) + 40 * scale, bottom: 18 * scale };
}
// In the title's box: the dark pixels of text.
function titleInk({ width, rgba }) {
  const box = titleBox(width);
  let dark = 0;
  for (let y = 0; y < box.bottom; ++y) {
    for (let x = box.left; x < box.right; ++x) {
      const i = (y * width + x) * 4;
      if (rgba[i] < 128 && rgba[i] === rgba[i + 1] && rgba[i + 1] === rgba[i + 2]) ++dark;
    }
  }
  return { dark };
}
function differences(web, desktop, pageInk = []) {
  assert.deepEqual([web.width, web.height], [desktop.width, desktop.height]);
  const { width, height } = web;
  // The desktop's letters, a pixel to spare around each.
  const letters = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      if (desktop.letters[y * width + x])
        for (let dy = -1; dy <= 1; ++dy)
          for (let dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height) letters[(y + dy) * width + x + dx] = 1;
  for (const [left, top, right, bottom] of pageInk)
    for (let y = Math.max(0, top); y < Math.min(height, bottom); ++y)
      for (let x = Math.max(0, left); x < Math.min(width, right); ++x) letters[y * width + x] = 1;
  // The page's cursor line is the window's alone: the desktop's picture has none.
  const cursor = cursorLine(web);
  const wrong = [];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4, j = (y * width + x) * 3;
      if (cursor.has(y * width + x)) continue;
      if (letters[y * width + x] && !PLOT_COLOURS.includes(desktop.rgb.subarray(j, j + 3).join(','))) continue;
      if (web.rgba[i] !== desktop.rgb[j] || web.rgba[i + 1] !== desktop.rgb[j + 1] || web.rgba[i + 2] !== desktop.rgb[j + 2])
        wrong.push(`(${x},${y}) page ${web.rgba.subarray(i, i + 3).join(',')} desktop ${desktop.rgb.subarray(j, j + 3).join(',')}`);
    }
  }
  return wrong;
}
async function waitForDownload(name) {
  const path = join(downloads, name);
  for (let i = 0; i < 400; ++i) {
    if (existsSync(path) && !readdirSync(downloads).some((f) => f.endsWith('.crdownload'))) return readFileSync(path);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${name}; the folder holds ${existsSync(downloads) ? readdirSync(downloads) : 'nothing'}`);
}
function nativeCurve(plot, dialect) {
  const path = join(work, `native-${plot}-${dialect}.csv`);
  const run = spawnSync(args['native-sim'], [`--curve=${plot}:${path}:${dialect}`], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return readFileSync(path);
}
// The native driver's SVG of one plot of the default run at a size.
function nativePlotPicture(plot, width, height) {
  const path = join(work, `native-${plot}.svg`);
  const run = spawnSync(args['native-sim'], [`--plot-picture=${plot}:${width}x${height}:${path}`], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return readFileSync(path);
}
// The pixels of a PNG file as the browser decodes it: { width, height, rgba }.
async function pngPixels(bytes) {
  const { width, height, data } = await page.evaluate(async (encoded) => {
    const binary = atob(encoded);
    const file = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) file[i] = binary.charCodeAt(i);
    const bitmap = await createImageBitmap(new Blob([file], { type: 'image/png' }));
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const pixels = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  }, Buffer.from(bytes).toString('base64'));
  return { width, height, rgba: Buffer.from(data, 'base64') };
}
// Answers the page's save box: the kind (its index) first, then the name typed.
async function saveAs(name, type) {
  await page.waitForSelector('[data-id="save-type"]');
  if (type !== undefined) await page.select('[data-id="save-type"]', String(type));
  if (name !== undefined) {
    await page.$eval('[data-id="save-name"]', (field) => { field.focus(); field.select(); });
    await page.keyboard.type(name);
  }
  await answer('save');
}
// The form saved by the native driver after the given options filled it.
function nativeParameters(options) {
  const path = join(work, 'native.ostrel');
  const run = spawnSync(args['native-sim'], [...options, `--save-params=${path}`], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return readFileSync(path);
}
const command = (id, on = page) => on.evaluate((c) => window.ostrel.command(c), id);
// The commands checked in a submenu of the menu bar's table.
async function checkedIn(menu, submenu, on = page) {
  return on.evaluate((m, s) => window.ostrel.commandTable().find((i) => i.command === m)
      .items.find((i) => i.command === s).items.filter((i) => i.checked).map((i) => i.command), menu, submenu);
}
// A text of the tables as a menu shows it: without its '&'s ("&&" is one), and the
// letter the first single '&' marks, underlined.
const shownText = (text) => text.replace(/&(.)/g, '$1');
const markedLetter = (text) => (/&([^&])/.exec(text.replace(/&&/g, '')) || ['', ''])[1];
// The menus open: the menu bar's title open (0 for none), and each menu shown from
// the first down its submenus, as [its first command, its highlighted command or 0].
async function openMenus() {
  return page.evaluate(() => ({
    title: Number(document.querySelector('.ostrel-menubar-item.open')?.dataset.cmd ?? 0),
    menus: [...document.querySelectorAll('.ostrel-popup')].filter((menu) => menu.style.display !== 'none')
        .map((menu) => [Number(menu.querySelector('[data-cmd]').dataset.cmd),
                        Number(menu.querySelector('.active')?.dataset.cmd ?? 0)]),
  }));
}
const NO_MENU = { title: 0, menus: [] };
async function alt(key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
}
async function ctrl(key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}
// A keydown, as the browser sends one, at the element with the focus; true when
// the page kept the browser from acting on it.
const keyDown = (init) => page.evaluate((init) => !(document.activeElement || document.body).dispatchEvent(
    new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })), init);
// The commands the page runs through the module's command(), from now on.
async function recordCommands() {
  await page.evaluate(() => {
    const command = window.ostrel.command;
    window.commandsRun = [];
    window.ostrel.command = (id) => { window.commandsRun.push(id); command(id); };
    window.stopRecording = () => { window.ostrel.command = command; };
  });
}
const commandsRun = () => page.evaluate(() => window.commandsRun);
// The keys the page's window hears after the page's own listener, from now on
// (window.keysSeen: each key, and whether the browser was kept from acting on it),
// until window.seeKey is removed.
async function recordKeys() {
  await page.evaluate(() => {
    window.keysSeen = [];
    window.seeKey = (event) => {
      if (!['Control', 'Shift', 'Alt'].includes(event.key)) window.keysSeen.push([event.key, event.defaultPrevented]);
    };
    window.addEventListener('keydown', window.seeKey);
  });
}
const center = (selector) => page.$eval(selector, (el) => {
  const r = el.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});
const titleOf = (command) => `.ostrel-menubar [data-cmd="${command}"]`;
// The run list's window opens by itself at a part's second run, over the form: it
// is closed there, as a user would close it, where the checks go on with the form.
async function closeRunList() {
  await page.waitForSelector('.ostrel-runs', { timeout: 10000 });
  await page.click('.ostrel-runs .ostrel-analysis-close');
  assert.equal(await page.$('.ostrel-runs'), null);
}
const rowOf = (command) => `.ostrel-dropdown [data-cmd="${command}"]`;

// Each control's place as the page shows it: left, top, width, height.
async function rects(ids) {
  return Promise.all(ids.map((id) => page.$eval(sel(id), (el) =>
      ['left', 'top', 'width', 'height'].map((edge) => parseInt(el.style[edge], 10)))));
}

// --- the checks, in the order a user might go ---
const measured = {};

await step('the page loads with the form and four white plots', async () => {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('ostrel-first-paint').length > 0, { timeout: 20000 });
  measured.firstPaint = await page.evaluate(() => performance.getEntriesByName('ostrel-first-paint')[0].startTime);
  assert.equal(await page.title(), 'Ostrel Halvik 2006');
  assert.equal(await text(START), 'Start');
  assert.equal(await page.$eval(sel(R), (el) => el.tagName), 'INPUT');
  assert.equal(await text(R), '0.5');
  assert.equal(await text(STATUS), 'Nacisnij Start');
  for (const [list, options] of [[MODE, ['Stabilizacja stanu', 'Stabilizacja wyjścia', 'Nadążanie']],
                                 [FUNCTION, ['z(t)=a t+b', 'z(t)=a sin(bt)+c', 'z(t)=a(1-exp(-bt))+c']]]) {
    assert.equal(await page.$eval(sel(list), (el) => el.tagName), 'SELECT');
    assert.deepEqual(await page.$$eval(`${sel(list)} option`, (os) => os.map((o) => [o.value, o.textContent])),
                     options.map((o, i) => [String(i), o]));
  }
  assert.equal(await page.$eval(sel(FUNCTION), (el) => el.value), '1');
  assert.equal(await enabled(PAUSE), false);
  assert.equal(await page.$eval(sel(START), (el) => el.title), 'Rozpoczyna symulację');
  for (const id of PLOTS) {
    const picture = await canvasPixels(id);
    assert.ok(picture.width > 300 && picture.height > 150, `plot ${id} is ${picture.width}x${picture.height}`);
    const white = countColour(picture, [255, 255, 255]);
    assert.ok(white > 0.95 * picture.width * picture.height, `plot ${id}: ${white} white pixels`);
    assert.ok(countColour(picture, [0, 0, 255]) > 0, `plot ${id} has no blue axes`);
  }
});

await step('the status line sets its fields at tab stops of eight average characters', async () => {
  const { stop, offsets } = await page.evaluate((status) => {
    const line = document.querySelector(status);
    const base = window.ostrelPage.info.baseX;
    // A copy of the line with the fields the status line shows during a run.
    const copy = line.cloneNode(true);
    copy.style.visibility = 'hidden';
    line.parentElement.appendChild(copy);
    const node = copy.querySelector('span').firstChild;
    node.textContent = '\t\tt=0.0000\t\tJ(u)=0';
    const at = (i) => { const range = document.createRange(); range.setStart(node, i); range.setEnd(node, i + 1); return range.getBoundingClientRect().left; };
    const origin = copy.querySelector('span').getBoundingClientRect().left;
    const offsets = [at(2) - origin, at(12) - origin];
    copy.remove();
    return { stop: 8 * base, offsets };
  }, sel(STATUS));
  assert.equal(offsets[0], 2 * stop);
  assert.equal(offsets[1] % stop, 0);
});

await step('bad input is refused in the page\'s own box, with the desktop\'s messages', async () => {
  const cases = [
    [R, '0', 'R powinno być dodatnie'],
    [A11, '1e999', 'Wartość pola A11 jest poza zakresem'],
    [TK, '1e-320', 'Tk jest za małe'],
    [TR, '1e9', 'Tr jest za duże w stosunku do Tk: za dużo próbek'],
    [TR, '100000', 'Brak pamięci na próbki: Tr jest za duże w stosunku do Tk'],
  ];
  for (const [id, value, message] of cases) {
    const before = await text(id);
    await type(id, value);
    await page.click(sel(START));
    assert.deepEqual(await dialogs(), [{ caption: 'Ostrel', text: message, buttons: ['ok'] }], `${id}=${value}`);
    // Modal: the form takes no clicks while the box is open.
    assert.equal(await page.$eval('.ostrel-form', (form) => form.inert), true);
    await answer('ok');
    assert.deepEqual(await dialogs(), []);
    assert.equal(await enabled(START), true);
    assert.equal(await enabled(STOP), false);
    assert.equal(await text(STATUS), 'Nacisnij Start');
    await type(id, before);
  }
});

// Clicks Start and follows its sweeps, which the page works in slices between its
// other events: the status line and the buttons right after the click, the
// longest stretch without serving a message of a chain of zero-delay ones, the
// time until the run began (Pause enabled), the time the module worked meanwhile
// (the click and the timers) and the page's own time between its calls. The
// second of those holds the page's first repaint after the click, which a Start
// worked in one piece pays just after it.
async function probeStart() {
  return page.evaluate((start, pause, stop, status) => new Promise((resolve) => {
    const M = window.ostrel;
    const original = { timer: M.timer, clicked: M.clicked };
    // The module's own time, and the page's between two of its calls.
    let work = 0, lastEnd = 0;
    const between = [];
    for (const name of ['timer', 'clicked']) {
      M[name] = (id) => {
        const begun = performance.now();
        if (lastEnd) between.push(begun - lastEnd);
        original[name](id);
        work += performance.now() - begun;
        lastEnd = performance.now();
      };
    }
    const channel = new MessageChannel();
    const el = (selector) => document.querySelector(selector);
    const begun = performance.now();
    el(start).click();
    const atClick = { status: el(status).textContent, enabled: [start, pause, stop].map((b) => !el(b).disabled) };
    let last = performance.now(), longest = 0, served = 0;
    channel.port1.onmessage = () => {
      const now = performance.now();
      longest = Math.max(longest, now - last);
      last = now;
      ++served;
      if (el(pause).disabled) {
        channel.port2.postMessage(0);
        return;
      }
      Object.assign(M, original);
      resolve({ atClick, took: now - begun, work, longest, served, between });
    };
    channel.port2.postMessage(0);
  }), sel(START), sel(PAUSE), sel(STOP), sel(STATUS));
}
function checkSweeps(probe) {
  assert.match(probe.atClick.status, /\t\tObliczanie regulatora… 0%$/);
  assert.deepEqual(probe.atClick.enabled, [false, false, true]);
}

await step('a field that does not read as typed has a red frame, and says what it was read as after its tooltip and as its description', async () => {
  const mark = () => page.$eval(sel(R), (el) => [el.classList.contains('ostrel-marked'), getComputedStyle(el).borderTopColor,
                                                 el.title, el.getAttribute('aria-description')]);
  const [, plain] = await mark();
  await type(R, '1,5');
  assert.deepEqual(await mark(), [true, 'rgb(208, 0, 0)', 'R\nOdczytano jako 1; ułamki pisz z kropką: 1.5',
                                  'Odczytano jako 1; ułamki pisz z kropką: 1.5']);
  await type(R, '0.5');
  assert.deepEqual(await mark(), [false, plain, 'R', null]);
});

await step('Start sweeps with the page serving its events, then runs the default case to J(u)=0.413059', async () => {
  const started = Date.now();
  const probe = await probeStart();
  checkSweeps(probe);
  measured.sweeps = probe;
  assert.equal(await enabled(START), false);
  await waitIdle();
  measured.run = Date.now() - started;
  assert.match(await text(STATUS), /\t\tt=5\.0000\t\tJ\(u\)=0\.413059$/);
  await settle();
  for (const id of PLOTS) {
    const picture = await canvasPixels(id);
    assert.ok(countColour(picture, [0, 128, 0]) > 100, `plot ${id} has no green curve`);
    assert.ok(countColour(picture, [0, 0, 255]) > 20, `plot ${id} has no blue axes`);
  }
});

await step('Pause holds the run and goes on; Stop ends it', async () => {
  await page.click(sel(START));
  await page.waitForFunction((status) => /t=0\.[1-9]/.test(document.querySelector(status).textContent), { polling: 20 }, sel(STATUS));
  await closeRunList();
  await page.click(sel(PAUSE));
  assert.equal(await page.$eval(sel(PAUSE), (el) => el.getAttribute('aria-pressed')), 'true');
  const held = await text(STATUS);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await text(STATUS), held);
  await page.click(sel(PAUSE));
  await page.waitForFunction((status, was) => document.querySelector(status).textContent !== was, { polling: 20 }, sel(STATUS), held);
  await page.click(sel(STOP));
  const stopped = await text(STATUS);
  assert.deepEqual([await enabled(START), await enabled(PAUSE), await enabled(STOP)], [true, false, false]);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await text(STATUS), stopped);
  // Back to the default run's pictures for the comparisons below.
  await page.click(sel(START));
  await waitIdle();
});

await step('the amplitude\'s arrows and keys, and the disturbance toggles', async () => {
  const AMPLITUDE = 1027, SPIN = 1028, STEP_U = 1011;
  assert.equal(await text(AMPLITUDE), '1.0');
  await page.click(`${sel(SPIN)} button:first-child`);
  assert.equal(await text(AMPLITUDE), '1.1');
  await page.focus(sel(AMPLITUDE));
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await text(AMPLITUDE), '0.9');
  await page.click(`${sel(SPIN)} button:last-child`);
  await page.click(`${sel(SPIN)} button:first-child`);
  await page.click(`${sel(SPIN)} button:first-child`);
  assert.equal(await text(AMPLITUDE), '1.0');
  await page.click(sel(STEP_U));
  assert.equal(await page.$eval(sel(STEP_U), (el) => el.getAttribute('aria-pressed')), 'true');
  await page.click(sel(STEP_U));
  assert.equal(await page.$eval(sel(STEP_U), (el) => el.getAttribute('aria-pressed')), 'false');
});

await step('timers of any identifier and period: restarted, stopped, a period of 0 as prompt continuations', async () => {
  const counts = await page.evaluate(async () => {
    const fired = new Map();
    const original = window.ostrel.timer;
    window.ostrel.timer = (id) => { fired.set(id, (fired.get(id) || 0) + 1); original(id); };
    const pageObject = window.ostrelPage.page;
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    pageObject.startTimer(77, 0);
    pageObject.startTimer(78, 30);
    pageObject.startTimer(79, 30);
    pageObject.stopTimer(79);
    await wait(200);
    pageObject.startTimer(78, 1000);  // restarted with a longer period
    const before = [fired.get(77) || 0, fired.get(78) || 0];
    await wait(150);
    pageObject.stopTimer(77);
    pageObject.stopTimer(77);
    const after = [fired.get(77) || 0, fired.get(78) || 0];
    await wait(100);
    pageObject.stopTimer(78);
    window.ostrel.timer = original;
    return { before, after, last: fired.get(77) || 0, stopped: fired.get(79) || 0 };
  });
  // A prompt continuation runs far more often than a 30 ms timer would.
  assert.ok(counts.before[0] > 20, `period 0 fired ${counts.before[0]} times in 200 ms`);
  assert.ok(counts.before[1] >= 1 && counts.before[1] <= 8, `period 30 fired ${counts.before[1]} times in 200 ms`);
  assert.equal(counts.after[1], counts.before[1]);
  assert.equal(counts.last, counts.after[0]);
  assert.equal(counts.stopped, 0);
});

await part('plots');

await step('after the first run a plot\'s "Zapisz obraz…" as SVG is the native driver\'s drawing of it, byte for byte', async () => {
  await page.click(sel(START));
  await waitIdle();
  await settle();
  const { width, height } = await canvasPixels(1013);
  // Choosing SVG in the save box gives the name its extension.
  await menu(1013, cmd.savePicture);
  await page.waitForSelector('[data-id="save-type"]');
  await page.select('[data-id="save-type"]', '2');
  assert.equal(await page.$eval('[data-id="save-name"]', (field) => field.value), 'Ostrel.svg');
  await answer('save');
  assert.equal((await waitForDownload('Ostrel.svg')).toString(), nativePlotPicture(1013, width, height).toString());
});

await step('the plots are the desktop\'s pixels for the same sizes and curves', async () => {
  await recordInk();
  const ink = await repaintPlots(PLOTS);
  const pictures = {};
  for (const id of PLOTS) pictures[id] = await canvasPixels(id);
  const desktop = desktopPictures(PLOTS.map((id) => ({ id, width: pictures[id].width, height: pictures[id].height })));
  for (const id of PLOTS) {
    const wrong = differences(pictures[id], desktop[id], ink[id]);
    assert.equal(wrong.length, 0, `plot ${id}: ${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);
    // The title is there, in the browser's font.
    assert.ok(titleInk(pictures[id]).dark > 10, `plot ${id} shows no title`);
  }
});

await step('the context menu: items, separators, check marks; grid and points as on the desktop', async () => {
  const items = await menu(1020);
  const row = (c, t, checked = false) => ({ cmd: c, text: t, checked });
  assert.deepEqual(items, [
    row(cmd.line, 'Liniowy', true), row(cmd.points, 'Punktowy'), 'separator',
    row(cmd.axes, 'Osie', true), row(cmd.grid, 'Siatka'), row(cmd.labels, 'Opisy', true), row(cmd.legend, 'Legenda', true), 'separator',
    row(cmd.clear, 'Wyczyść'), 'separator', row(cmd.save, 'Zapisz'), row(cmd.saveCsv, 'Zapisz CSV'), 'separator',
    row(cmd.zoomIn, 'Powiększ'), row(cmd.fit, 'Dopasuj'), row(cmd.zoomOut, 'Pomniejsz'), 'separator',
    row(cmd.copyPicture, 'Kopiuj obraz'), row(cmd.savePicture, 'Zapisz obraz…')]);
  await page.keyboard.press('Escape');
  await menu(1020, cmd.grid);
  await menu(1020, cmd.points);
  const checked = (await menu(1020)).filter((i) => i.checked).map((i) => i.cmd);
  await page.keyboard.press('Escape');
  assert.deepEqual(checked, [cmd.points, cmd.axes, cmd.grid, cmd.labels, cmd.legend]);
  const ink = await repaintPlots([1020]);
  const picture = await canvasPixels(1020);
  assert.ok(countColour(picture, [192, 192, 192]) > 50, 'no grey grid');
  const desktop = desktopPictures([{ id: 1020, width: picture.width, height: picture.height, flags: 'gp' }]);
  const wrong = differences(picture, desktop[1020], ink[1020]);
  assert.equal(wrong.length, 0, `${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);
});

await step('"Zapisz CSV" and a double click download the desktop\'s bytes under its names', async () => {
  await menu(1013, cmd.saveCsv);
  assert.deepEqual(await waitForDownload('Ostrel 2000.csv'), nativeCurve(1013, 'comma'));
  const box = await page.$eval(`${sel(1021)} canvas`, (c) => { const r = c.getBoundingClientRect(); return [r.x + 50, r.y + 50]; });
  await page.mouse.click(box[0], box[1], { clickCount: 2 });
  assert.deepEqual(await waitForDownload('Ostrel 2003.csv'), nativeCurve(1021, 'semicolon'));
});

await step('a plot\'s "Zapisz obraz…" asks in the page\'s save box for PNG, PNG twice as large or SVG, and downloads the desktop\'s picture', async () => {
  const { width, height } = await canvasPixels(1013);
  await menu(1013, cmd.savePicture);
  await page.waitForSelector('[data-id="save-type"]');
  assert.deepEqual((await dialogs()).map((box) => [box.caption, box.buttons]), [['Zapisz jako', ['save', 'cancel']]]);
  assert.deepEqual(await page.$$eval('[data-id="save-type"] option', (options) => options.map((o) => o.textContent)),
                   ['Obraz PNG (*.png)', 'Obraz PNG dwa razy większy (*.png)', 'Rysunek SVG (*.svg)']);
  assert.equal(await page.$eval('[data-id="save-name"]', (field) => field.value), 'Ostrel.png');
  // A name typed without an extension gets the kind's.
  await clearInk();
  await saveAs('one', 0);
  const one = await pngPixels(await waitForDownload('one.png'));
  let wrong = differences(one, desktopPictures([{ id: 1013, width, height }])[1013], await inkOf(-1));
  assert.equal(wrong.length, 0, `PNG: ${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);

  await menu(1013, cmd.savePicture);
  await clearInk();
  await saveAs('two.png', 1);
  const two = await pngPixels(await waitForDownload('two.png'));
  wrong = differences(two, desktopPictures([{ id: 1013, width, height, flags: '2' }])[1013], await inkOf(-1));
  assert.equal(wrong.length, 0, `PNG at 2x: ${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);

  // Escape cancels, and nothing is saved.
  const before = readdirSync(downloads).length;
  await menu(1013, cmd.savePicture);
  await page.waitForSelector('[data-id="save-type"]');
  await page.keyboard.press('Escape');
  assert.deepEqual(await dialogs(), []);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(readdirSync(downloads).length, before);
});

await step('"Kopiuj obraz" puts the plot\'s PNG on the clipboard where the page may write it, and says why not where it may not', async () => {
  const context = browser.defaultBrowserContext();
  const { width, height } = await canvasPixels(1013);
  await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  try {
    await page.bringToFront();
    await page.evaluate(() => navigator.clipboard.writeText('nothing yet'));
    await clearInk();
    await menu(1013, cmd.copyPicture);
    const copied = await page.evaluate(async () => {
      for (let i = 0; i < 200; ++i) {
        const item = (await navigator.clipboard.read()).find((entry) => entry.types.includes('image/png'));
        if (item) {
          const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
          let text = '';
          for (let j = 0; j < bytes.length; j += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(j, j + 0x8000));
          return btoa(text);
        }
        await new Promise((r) => setTimeout(r, 25));
      }
      return null;
    });
    assert.ok(copied, 'no PNG on the clipboard');
    const wrong = differences(await pngPixels(Buffer.from(copied, 'base64')), desktopPictures([{ id: 1013, width, height }])[1013],
                              await inkOf(-1));
    assert.equal(wrong.length, 0, `${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);
    assert.deepEqual(await dialogs(), []);

    await context.clearPermissionOverrides();
    await context.overridePermissions(url, []);
    await menu(1013, cmd.copyPicture);
    await page.waitForSelector('[role="dialog"][aria-modal="true"]', { timeout: 10000 });
    assert.deepEqual(await dialogs(), [{ caption: 'Ostrel', text: 'Nie można skopiować obrazu do schowka:\nbrak pozwolenia na zapis do schowka',
                                         buttons: ['ok'] }]);
    await answer('ok');
  } finally {
    await context.clearPermissionOverrides();
  }
});

await step('"Eksportuj wykresy…" saves the plots as PNG or SVG; Ctrl+P prints that drawing on a page of its own', async () => {
  await command(2005);
  await page.waitForSelector('[data-id="save-type"]');
  assert.deepEqual(await page.$$eval('[data-id="save-type"] option', (options) => options.map((o) => o.textContent)),
                   ['Obraz PNG (*.png)', 'Rysunek SVG (*.svg)']);
  await clearInk();
  await saveAs('plots', 0);
  const picture = await pngPixels(await waitForDownload('plots.png'));
  // Each plot stands where it stands in the window, below them the strip of text.
  const places = await page.$$eval(PLOTS.map(sel).join(','), (els) => els.filter((el) => el.offsetParent)
    .map((el) => ({ id: Number(el.dataset.id), left: el.offsetLeft, top: el.offsetTop, width: el.offsetWidth, height: el.offsetHeight })));
  const left = Math.min(...places.map((p) => p.left)), top = Math.min(...places.map((p) => p.top));
  const right = Math.max(...places.map((p) => p.left + p.width)), bottom = Math.max(...places.map((p) => p.top + p.height));
  assert.equal(picture.width, right - left);
  assert.ok(picture.height > bottom - top, 'no strip under the plots');
  const u = places.find((p) => p.id === 1013);
  const cut = { width: u.width, height: u.height, rgba: Buffer.alloc(u.width * u.height * 4) };
  for (let y = 0; y < u.height; ++y)
    picture.rgba.copy(cut.rgba, y * u.width * 4, ((u.top - top + y) * picture.width + u.left - left) * 4,
                      ((u.top - top + y) * picture.width + u.left - left + u.width) * 4);
  // The page's letters of every plot drawn for the picture, each in its own place.
  const wrong = differences(cut, desktopPictures([{ id: 1013, width: u.width, height: u.height }])[1013], await inkOf(-1));
  assert.equal(wrong.length, 0, `${wrong.length} pixels differ, e.g. ${wrong.slice(0, 5).join('; ')}`);

  await command(2005);
  await saveAs('plots', 1);
  const drawing = (await waitForDownload('plots.svg')).toString();
  assert.match(drawing, /^<\?xml|^<svg/);
  assert.match(drawing, /J\(u\)=0\.413059/);

  // Printing: the same drawing, alone on the printed page.
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => window.printed.push(document.querySelector('.ostrel-print img').src);
  });
  await ctrl('p');
  await page.waitForFunction(() => window.printed.length === 1);
  assert.equal(await page.evaluate(async () => (await fetch(window.printed[0])).text()), drawing);
  await page.emulateMediaType('print');
  const shown = await page.evaluate(() => [...document.body.children].filter((el) => getComputedStyle(el).display !== 'none')
    .map((el) => el.className));
  await page.emulateMediaType('screen');
  assert.deepEqual(shown, ['ostrel-print']);
  assert.equal(await page.$eval('.ostrel-print', (el) => getComputedStyle(el).display), 'none');
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await page.$('.ostrel-print'), null);
});

await step('the pointer over a plot shows on the status line the run\'s values at its time over a plot of time, its data position over the phase plot, until it leaves the plot', async () => {
  const end = '\t\tt=5.0000\t\tJ(u)=0.413059';
  for (const [id, shown] of [[1020, /^t=\d+\.\d{4}  x1=\S+  x2=\S+  u=\S+$/], [1012, /^\(-?\d+\.\d{4}, -?\d+\.\d{4}\)$/]]) {
    const box = await page.$eval(`${sel(id)} canvas`, (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y]; });
    await page.mouse.move(box[0] + 100, box[1] + 60);
    const status = await text(STATUS);
    assert.ok(status.endsWith(end), status);
    assert.match(status.slice(0, -end.length), shown);
    await page.mouse.move(box[0] - 5, box[1] - 5);
    assert.equal(await text(STATUS), end);
  }
});

await step('zoom shows the scroll bars, which move the picture; Dopasuj hides them', async () => {
  const bars = () => page.$$eval(`${sel(1012)} .ostrel-scrollbar`, (els) => els.map((el) => el.style.display !== 'none'));
  assert.deepEqual(await bars(), [false, false]);
  await menu(1012, cmd.zoomIn);
  assert.deepEqual(await bars(), [true, true]);
  await settle();
  const before = await canvasPixels(1012);
  const arrow = await page.$eval(`${sel(1012)} .ostrel-scrollbar.horizontal .ostrel-scroll-arrow:last-child`,
                                 (el) => { const r = el.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  for (let i = 0; i < 5; ++i) await page.mouse.click(arrow[0], arrow[1]);
  await settle();
  const after = await canvasPixels(1012);
  assert.notDeepEqual(after.rgba, before.rgba);
  await menu(1012, cmd.fit);
  assert.deepEqual(await bars(), [false, false]);
});

await step('the mode list switches the layout and the fields, and back', async () => {
  const ids = [...PLOTS, STATUS];
  const grid = await rects(ids);
  await page.select(sel(MODE), '1');
  assert.equal(await page.$eval(sel(1020), (el) => el.style.display), 'none');
  assert.equal(await page.$eval(sel(1021), (el) => el.style.display), 'none');
  assert.equal(await enabled(C11), true);
  assert.equal(await enabled(Q12), false);
  // The right column takes the left one's width too.
  assert.equal((await rects([1012]))[0][2], 2 * grid[0][2]);
  await page.select(sel(MODE), '0');
  assert.deepEqual(await rects(ids), grid);
  assert.equal(await enabled(C11), false);
});

await step('the window\'s size: the plots follow it; below the form\'s width its groups flow above the plots, which stack, and nothing scrolls sideways; back at its width every control is where it was', async () => {
  const ids = [...PLOTS, STATUS, START];
  const before = await rects(ids);
  const { minWidth, minHeight } = await page.evaluate(() => window.ostrelPage.info);
  // The page hears of a new size a moment later, as a window does.
  const resize = async (width, height, expected) => {
    await page.setViewport({ width, height });
    await page.waitForFunction((w) => document.querySelector('.ostrel-form').offsetWidth === w, { timeout: 10000 }, expected);
  };
  await resize(1300, 800, 1300);
  // 200 pixels wider: the right column's plots move right by half and widen by half.
  const [wider] = await rects([1013]);
  assert.deepEqual([wider[0] - before[1][0], wider[2] - before[1][2]], [100, 100]);
  // The menu bar: one line as wide as the form, which fills the page below it.
  const bar = () => page.evaluate(() => {
    const box = (el) => el.getBoundingClientRect();
    const bar = box(document.querySelector('.ostrel-menubar')), form = box(document.querySelector('.ostrel-form'));
    const titles = [...document.querySelectorAll('.ostrel-menubar-item')].map((t) => box(t).top);
    return { width: bar.width, bottom: bar.bottom, formTop: form.top, formWidth: form.width, formHeight: form.height,
             oneLine: titles.length === 4 && titles.every((top) => top === titles[0]) };
  });
  const large = await bar();
  assert.deepEqual([large.width, large.formTop, large.bottom + large.formHeight, large.oneLine],
                   [1300, large.bottom, 800, true]);
  assert.ok(minWidth > 600 && minHeight > 300, `${minWidth}x${minHeight}`);
  await resize(600, 300, 600);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 600);
  const narrow = await bar();
  assert.deepEqual([narrow.width, narrow.bottom, narrow.formTop, narrow.oneLine], [600, large.bottom, large.bottom, true]);
  // The plots one under another at the page's width, under every group, the
  // status line last; their canvases follow.
  const stacked = await page.evaluate((plots, status) => {
    const box = (el) => el.getBoundingClientRect();
    const groups = [...document.querySelectorAll('.ostrel-block')].map((b) => box(b).bottom);
    const shown = [1020, 1012, 1021, 1013].map((id) => document.querySelector(`[data-id="${id}"]`));
    return { lowestGroup: Math.max(...groups), plots: shown.map((el) => [box(el).left, box(el).top, box(el).width, el.querySelector('canvas').width]),
             status: box(document.querySelector(`[data-id="${status}"]`)).top };
  }, PLOTS, STATUS);
  assert.ok(stacked.plots[0][1] >= stacked.lowestGroup, JSON.stringify(stacked));
  stacked.plots.forEach(([left, top, width, canvas], i) => {
    assert.deepEqual([left, width, canvas], [4, 592, 592], JSON.stringify(stacked));
    if (i > 0) assert.ok(top > stacked.plots[i - 1][1], JSON.stringify(stacked));
  });
  assert.ok(stacked.status > stacked.plots[3][1], JSON.stringify(stacked));
  // The field being typed in keeps the focus as the layout changes.
  await page.focus(sel(R));
  await resize(1100, 700, 1100);
  assert.deepEqual(await rects(ids), before);
  assert.deepEqual(await page.$$eval('.ostrel-block, .ostrel-stack', (els) => els.length), 0);
  assert.equal(await page.evaluate((r) => document.activeElement === document.querySelector(r), sel(R)), true);
});

await step('a tracking Start sweeps in slices too, and Stop during the sweeps keeps the last run', async () => {
  await page.select(sel(MODE), '2');
  const probe = await probeStart();
  checkSweeps(probe);
  measured.trackingSweeps = probe;
  await waitIdle();
  await closeRunList();
  assert.match(await text(STATUS), /\t\tt=5\.0000\t\tJ\(u\)=/);
  const status = await text(STATUS);
  const before = await Promise.all(PLOTS.map((id) => canvasPixels(id)));
  const during = await page.evaluate((start, stop, statusLine) => {
    document.querySelector(start).click();
    const text = document.querySelector(statusLine).textContent;
    document.querySelector(stop).click();
    return text;
  }, sel(START), sel(STOP), sel(STATUS));
  assert.match(during, /Obliczanie regulatora… 0%$/);
  assert.deepEqual([await enabled(START), await enabled(PAUSE), await enabled(STOP)], [true, false, false]);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await text(STATUS), status);
  await settle();
  const after = await Promise.all(PLOTS.map((id) => canvasPixels(id)));
  for (let i = 0; i < PLOTS.length; ++i) assert.ok(after[i].rgba.equals(before[i].rgba), `plot ${PLOTS[i]} changed`);
  await page.select(sel(MODE), '0');
});

await step('the sixteenth curve asks each plot in turn; the run starts after the last answer', async () => {
  // "X" leaves each plot its first, empty, curve; fifteen runs fill the sixteen,
  // the next asks once its sweeps are done.
  await page.click(sel(CLEAR_ALL));
  let starts = 0;
  for (;;) {
    await page.click(sel(START));
    ++starts;
    await page.waitForFunction((pause) => !document.querySelector(pause).disabled ||
                                          document.querySelector('[role="dialog"]'),
                               { polling: 20 }, sel(PAUSE));
    if ((await dialogs()).length > 0 || starts > 16) break;
    await page.click(sel(STOP));
  }
  assert.equal(starts, 16);
  const answers = ['no', 'yes', 'yes', 'yes'];
  for (const button of answers) {
    assert.deepEqual(await dialogs(), [{ caption: 'Wykres', text: 'Za dużo wykresów (Max=16)!\nWyczyścić ?', buttons: ['yes', 'no'] }]);
    assert.equal(await page.$eval(`[role="dialog"] [data-button="yes"]`, (b) => b === document.activeElement), true);
    // The buttons speak the page's language.
    assert.deepEqual(await page.$$eval('[role="dialog"] [data-button]', (bs) => bs.map((b) => b.textContent)),
                     ['Tak', 'Nie']);
    assert.equal(await enabled(STOP), false, 'the run went on before the answer');
    await answer(button);
  }
  assert.deepEqual(await dialogs(), []);
  assert.equal(await enabled(STOP), true);
  await page.click(sel(STOP));
});

await step('the about box, by F1 and from the window\'s menu on its background, which offers the analysis too', async () => {
  const about = [{ caption: 'O Ostrel', text: 'Ostrel 1.05', buttons: ['ok'] }];
  await page.keyboard.press('F1');
  assert.deepEqual(await dialogs(), about);
  await page.keyboard.press('Enter');
  assert.deepEqual(await dialogs(), []);
  // Between the group boxes, and over a static text: both are the window's
  // background. The places are the form's, below the menu bar.
  const form = await page.$eval('.ostrel-form', (el) => { const r = el.getBoundingClientRect(); return [r.x, r.y]; });
  for (const [x, y] of [[262, 60], [20, 40]]) {
    await page.mouse.click(form[0] + x, form[1] + y, { button: 'right' });
    assert.deepEqual(await page.$$eval('.ostrel-menu [data-cmd]', (rows) => rows.map((r) => [
      Number(r.dataset.cmd), r.querySelector('.ostrel-menu-text').textContent, r.querySelector('u').textContent,
      r.querySelector('.ostrel-menu-shortcut').textContent])),
                     [[ANALYSIS, 'Analiza regulatora', 'A', 'F2'], [ABOUT, 'O Ostrel...', 'O', '']]);
    await page.click(`.ostrel-menu [data-cmd="${ABOUT}"]`);
    assert.deepEqual(await dialogs(), about);
    assert.deepEqual(await page.$$('.ostrel-menu'), []);
    await answer('ok');
  }
});

await step('Widok > Rozmiar wykresów 200% draws the plots with pens twice as wide in the same places, and is kept', async () => {
  await settle();
  const before = await canvasPixels(1013);
  await command(2133);
  await settle();
  const after = await canvasPixels(1013);
  assert.deepEqual([after.width, after.height], [before.width, before.height]);
  assert.ok(countColour(after, [0, 0, 255]) > 1.6 * countColour(before, [0, 0, 255]), 'the axes are no wider');
  assert.deepEqual(await checkedIn(VIEW_MENU, 2104), [2133]);
  assert.equal(await page.evaluate(() => localStorage.getItem('ostrel.plotSize')), '200');
  await command(2130);
  await settle();
  assert.equal(countColour(await canvasPixels(1013), [0, 0, 255]), countColour(before, [0, 0, 255]));
});

await step('on a denser screen the canvases have its pixels, drawn at its scale as the desktop draws a picture at it', async () => {
  const canvases = () => page.$$eval(PLOTS.map((id) => `${sel(id)} canvas`).join(','),
                                     (cs) => cs.map((c) => [c.width, c.height, c.clientWidth, c.clientHeight]));
  // An emulated density sends none of the events a real change does: the test
  // sends the resize a browser's zoom would.
  const dense = async (density) => {
    await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: density });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  };
  for (const density of [2, 3]) {
    await dense(density);
    await page.waitForFunction((d, s) => [...document.querySelectorAll(s)].every((c) => c.width === Math.round(c.clientWidth * d)),
                               { timeout: 10000 }, density, PLOTS.map((id) => `${sel(id)} canvas`).join(','));
    for (const [w, h, cw, ch] of await canvases()) assert.deepEqual([w, h], [cw * density, ch * density]);
  }
  // At twice the pixels the page shows what its picture twice as large holds, the
  // one whose pixels are the desktop's.
  await dense(2);
  await page.waitForFunction((s) => document.querySelector(s).width === 2 * document.querySelector(s).clientWidth,
                             { timeout: 10000 }, `${sel(1013)} canvas`);
  await repaintPlots([1013]);
  const shown = await canvasPixels(1013);
  await menu(1013, cmd.savePicture);
  await page.waitForSelector('[data-id="save-type"]');
  await saveAs('dense.png', 1);
  const picture = await pngPixels(await waitForDownload('dense.png'));
  assert.deepEqual([picture.width, picture.height], [shown.width, shown.height]);
  // Save for the window's cursor line, which a picture leaves out.
  const cursor = cursorLine(shown);
  let differing = 0;
  for (let i = 0; i < shown.rgba.length; i += 4)
    if (!cursor.has(i / 4) &&
        (shown.rgba[i] !== picture.rgba[i] || shown.rgba[i + 1] !== picture.rgba[i + 1] || shown.rgba[i + 2] !== picture.rgba[i + 2]))
      ++differing;
  assert.equal(differing, 0, `${differing} pixels differ`);
  await dense(1);
});

await part('menus');

await step('the menu bar shows each command of the table the page offers once, worded as the table words it; Quit is not there', async () => {
  const table = await page.evaluate(() => window.ostrel.commandTable());
  const expected = [];
  (function walk(items) {
    for (const item of items) {
      if (item.command === 0 || !item.faces.includes('page')) continue;
      expected.push({ cmd: item.command, text: shownText(item.text), letter: markedLetter(item.text),
                      shortcut: item.shortcut, checked: item.checked, enabled: item.enabled, tip: item.toolTip });
      walk(item.items);
    }
  })(table);
  const shown = await page.$$eval('.ostrel-menubar [data-cmd], .ostrel-dropdown [data-cmd]', (els) => els.map((el) => {
    const label = el.querySelector('.ostrel-menu-text') || el;
    return { cmd: Number(el.dataset.cmd), text: label.textContent, letter: label.querySelector('u')?.textContent ?? '',
             shortcut: el.querySelector('.ostrel-menu-shortcut')?.textContent ?? '',
             checked: el.querySelector('.ostrel-menu-check')?.textContent === '\u2713',
             enabled: !el.classList.contains('disabled'), tip: el.title };
  }));
  const byCommand = (a, b) => a.cmd - b.cmd;
  assert.deepEqual(shown.sort(byCommand), expected.sort(byCommand));
  assert.ok(!shown.some((row) => row.cmd === QUIT));
  // The examples' descriptions are their tooltips.
  assert.ok(shown.some((row) => row.cmd > 2400 && row.cmd < 2500 && row.tip !== ''));
  // Closed, and with no separator at either end of a menu or twice in a row (Plik's
  // last in the table stands before Quit).
  const menus = await page.$$eval('.ostrel-dropdown', (els) => els.map((el) => ({
    shown: el.style.display !== 'none',
    separators: [...el.children].map((row) => row.getAttribute('role') === 'separator') })));
  for (const { shown: open, separators } of menus) {
    assert.equal(open, false);
    assert.ok(!separators[0] && !separators.at(-1) && !separators.some((s, i) => s && separators[i + 1]),
              `separators ${separators}`);
  }
});

await step('the mouse: a title opens its menu, another title under the pointer takes over, a second click or one outside closes', async () => {
  await page.click(titleOf(FILE_MENU));
  assert.deepEqual(await openMenus(), { title: FILE_MENU, menus: [[OPEN, 0]] });
  await page.hover(titleOf(VIEW_MENU));
  assert.deepEqual(await openMenus(), { title: VIEW_MENU, menus: [[ANALYSIS, 0]] });
  await page.hover(rowOf(SPEED_MENU));
  assert.deepEqual(await openMenus(), { title: VIEW_MENU, menus: [[ANALYSIS, SPEED_MENU], [2110, 0]] });
  await page.click(titleOf(VIEW_MENU));
  assert.deepEqual(await openMenus(), NO_MENU);
  await page.click(titleOf(HELP_MENU));
  assert.deepEqual(await openMenus(), { title: HELP_MENU, menus: [[GUIDE, 0]] });
  const form = await page.$eval('.ostrel-form', (el) => { const r = el.getBoundingClientRect(); return [r.x, r.y]; });
  await page.mouse.click(form[0] + 262, form[1] + 60);
  assert.deepEqual(await openMenus(), NO_MENU);
  assert.deepEqual(await dialogs(), []);
});

await step('the tables\' shortcuts run their commands, and the browser acts on none of them; while a box is open they run nothing', async () => {
  await recordCommands();
  await recordKeys();
  try {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), ctrl('o')]);
    await chooser.cancel();
    await ctrl('s');
    // The form as Zapisz parametry saves it; the next step saves it again.
    const saved = await waitForDownload('Ostrel.ostrel');
    assert.match(saved.toString(), /"R": "0\.5"/);
    rmSync(join(downloads, 'Ostrel.ostrel'));
    await page.keyboard.press('F2');
    assert.deepEqual(await dialogs(), []);
    // F2 opened the analysis window, closed again for the steps that follow.
    await page.click('.ostrel-analysis-close');
    await page.keyboard.press('F1');
    assert.deepEqual((await dialogs()).map((box) => box.caption), ['O Ostrel']);
    assert.equal(await page.$eval('.ostrel-menubar', (bar) => bar.inert), true);
    await ctrl('s');
    await page.keyboard.press('F2');
    await answer('ok');
    assert.deepEqual(await commandsRun(), [OPEN, SAVE, ANALYSIS, ABOUT]);
    assert.deepEqual(await page.evaluate(() => window.keysSeen),
                     [['o', true], ['s', true], ['F2', true], ['F1', true], ['s', true], ['F2', true]]);
    // Quit's Ctrl+Q is the desktop's alone: the page leaves it to the browser.
    assert.equal(await keyDown({ key: 'q', code: 'KeyQ', ctrlKey: true }), false);
    assert.deepEqual(await commandsRun(), [OPEN, SAVE, ANALYSIS, ABOUT]);
  } finally {
    await page.evaluate(() => {
      window.removeEventListener('keydown', window.seeKey);
      window.stopRecording();
    });
  }
});

await step('Symulacja\'s keys run from a focused field, each kept from the browser, enabled or not; its items follow the run\'s buttons', async () => {
  await type(TK, '0.5');
  await type(TR, '0.5');
  await page.focus(sel(R));
  const simulation = async () => (await page.evaluate(() => window.ostrel.commandTable()))
      .find((menu) => menu.command === 2050).items.map((item) => item.enabled);
  assert.deepEqual(await simulation(), [true, false, false, true]);
  await recordCommands();
  await recordKeys();
  try {
    await page.keyboard.press('F5');
    await page.waitForFunction((pause) => !document.querySelector(pause).disabled, { timeout: 10000, polling: 20 }, sel(PAUSE));
    assert.deepEqual(await simulation(), [false, true, true, true]);
    // Start is disabled: F5 runs nothing, and still does not reload the page.
    await page.keyboard.press('F5');
    await page.keyboard.press('F6');
    await page.keyboard.press('F6');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F5');
    await page.keyboard.up('Shift');
    await waitIdle();
    assert.deepEqual(await simulation(), [true, false, false, true]);
    await ctrl('l');
    assert.deepEqual(await commandsRun(), [SIM_START, SIM_PAUSE, SIM_PAUSE, SIM_STOP, SIM_CLEAR]);
    assert.deepEqual(await page.evaluate(() => window.keysSeen),
                     [['F5', true], ['F5', true], ['F6', true], ['F6', true], ['F5', true], ['l', true]]);
    assert.equal(await text(R), '0.5');
  } finally {
    await page.evaluate(() => {
      window.removeEventListener('keydown', window.seeKey);
      window.stopRecording();
    });
  }
  await type(TK, '5');
  await type(TR, '5');
});

await step('Alt+P opens Plik; Down and Enter on Zapisz parametry… download the form as the native driver saves it', async () => {
  // The focus stays in the edit: the menu takes the keys, none types into it.
  await type(R, '0.75');
  await alt('p');
  assert.deepEqual(await openMenus(), { title: FILE_MENU, menus: [[OPEN, OPEN]] });
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(await openMenus(), { title: FILE_MENU, menus: [[OPEN, SAVE]] });
  await page.keyboard.press('Enter');
  assert.deepEqual(await openMenus(), NO_MENU);
  const saved = await waitForDownload('Ostrel.ostrel');
  assert.match(saved.toString(), /"R": "0\.75"/);
  assert.deepEqual(saved, nativeParameters(['--R=0.75']));
  assert.equal(await text(R), '0.75');
  assert.equal(await page.evaluate((r) => document.activeElement === document.querySelector(r), sel(R)), true);
});

await step('in the menus Right and Left go round the titles and into and out of submenus, Up and Down round a menu, a letter chooses, Escape closes one level', async () => {
  for (const [key, title, first] of [['p', FILE_MENU, OPEN], ['s', SIMULATION_MENU, SIM_START], ['w', VIEW_MENU, ANALYSIS],
                                     ['c', HELP_MENU, GUIDE]]) {
    await alt(key);
    assert.deepEqual(await openMenus(), { title, menus: [[first, first]] }, `Alt+${key}`);
    await page.keyboard.press('Escape');
    assert.deepEqual(await openMenus(), NO_MENU, `Alt+${key}`);
  }
  await alt('p');
  // Each key, and where it leaves the menus: the title open and each menu's
  // [first command, highlighted command].
  const FIRST_SPEED = 2110;
  const moves = [
    ['ArrowRight', SIMULATION_MENU, [[SIM_START, SIM_START]]],
    ['ArrowRight', VIEW_MENU, [[ANALYSIS, ANALYSIS]]],
    ['ArrowRight', HELP_MENU, [[GUIDE, GUIDE]]],
    ['ArrowRight', FILE_MENU, [[OPEN, OPEN]]],
    ['ArrowLeft', HELP_MENU, [[GUIDE, GUIDE]]],
    ['ArrowLeft', VIEW_MENU, [[ANALYSIS, ANALYSIS]]],
    ['ArrowDown', VIEW_MENU, [[ANALYSIS, RUN_LIST]]],
    ['ArrowDown', VIEW_MENU, [[ANALYSIS, SPEED_MENU]]],  // over the separator
    ['ArrowRight', VIEW_MENU, [[ANALYSIS, SPEED_MENU], [FIRST_SPEED, FIRST_SPEED]]],
    ['ArrowUp', VIEW_MENU, [[ANALYSIS, SPEED_MENU], [FIRST_SPEED, SPEED_INSTANT]]],
    ['ArrowLeft', VIEW_MENU, [[ANALYSIS, SPEED_MENU]]],
    ['ArrowUp', VIEW_MENU, [[ANALYSIS, RUN_LIST]]],
    ['ArrowUp', VIEW_MENU, [[ANALYSIS, ANALYSIS]]],
    ['ArrowUp', VIEW_MENU, [[ANALYSIS, LANGUAGE_MENU]]],
    ['s', VIEW_MENU, [[ANALYSIS, SPEED_MENU], [FIRST_SPEED, FIRST_SPEED]]],
    ['Escape', VIEW_MENU, [[ANALYSIS, SPEED_MENU]]],
    ['Enter', VIEW_MENU, [[ANALYSIS, SPEED_MENU], [FIRST_SPEED, FIRST_SPEED]]],
    ['Escape', VIEW_MENU, [[ANALYSIS, SPEED_MENU]]],
    ['Escape', 0, []],
  ];
  for (const [key, title, menus] of moves) {
    await page.keyboard.press(key);
    assert.deepEqual(await openMenus(), { title, menus }, key);
  }
  // A letter runs its command: O, Pomoc's "O Ostrel…".
  await alt('c');
  await page.keyboard.press('o');
  assert.deepEqual(await openMenus(), NO_MENU);
  assert.deepEqual((await dialogs()).map((box) => box.caption), ['O Ostrel']);
  await answer('ok');
  // Nothing chosen on the way.
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_NORMAL]);
});

await step('a title whose letter Alt gives the browser opens with another of its letters; Up and Down pass over separators and disabled items; a disabled command\'s shortcut runs nothing and is kept from the browser, another face\'s is the browser\'s', async () => {
  const item = (command, text, more = {}) => ({ command, text, shortcut: '', toolTip: '', checkable: false, checked: false,
                                               enabled: true, faces: ['desktop', 'page'], items: [], ...more });
  const separator = item(0, '');
  // "&File" and "&Edit": Chromium's Alt+F and Alt+E; "&Insert" keeps its I.
  const table = [
    item(9000, '&File', { items: [item(9001, '&New', { shortcut: 'Ctrl+Shift+K' }), separator,
                                  item(9002, '&Gone', { shortcut: 'Ctrl+Shift+L', enabled: false }),
                                  item(9003, '&Desktop', { shortcut: 'Ctrl+Shift+M', faces: ['desktop'] }), separator,
                                  item(9004, 'Q&&A &Last')] }),
    item(9100, '&Edit', { items: [item(9101, '&One')] }),
    item(9200, '&Insert', { items: [item(9201, '&Two')] }),
  ];
  await page.evaluate((fake) => {
    window.realTable = window.ostrel.commandTable;
    window.ostrel.commandTable = () => fake;
    window.ostrelPage.page.menusChanged();
  }, table);
  await recordCommands();
  try {
    assert.deepEqual(await page.$$eval('.ostrel-menubar-item', (els) => els.map((el) => [el.textContent, el.querySelector('u')?.textContent])),
                     [['File', 'l'], ['Edit', 'd'], ['Insert', 'I']]);
    for (const letter of ['f', 'e']) {
      assert.equal(await keyDown({ key: letter, code: `Key${letter.toUpperCase()}`, altKey: true }), false, `Alt+${letter}`);
      assert.deepEqual(await openMenus(), NO_MENU, `Alt+${letter}`);
    }
    for (const [letter, title, first] of [['l', 9000, 9001], ['d', 9100, 9101], ['i', 9200, 9201]]) {
      assert.equal(await keyDown({ key: letter, code: `Key${letter.toUpperCase()}`, altKey: true }), true, `Alt+${letter}`);
      assert.deepEqual(await openMenus(), { title, menus: [[first, first]] }, `Alt+${letter}`);
    }
    await alt('l');
    assert.equal(await page.$eval(rowOf(9004), (el) => [el.textContent, el.querySelector('u').textContent].join()), 'Q&A Last,L');
    for (const [key, active] of [['ArrowDown', 9004], ['ArrowDown', 9001], ['ArrowUp', 9004], ['ArrowUp', 9001]]) {
      await page.keyboard.press(key);
      assert.deepEqual(await openMenus(), { title: 9000, menus: [[9001, active]] }, key);
    }
    // A disabled item's letter runs nothing.
    await page.keyboard.press('g');
    assert.deepEqual(await openMenus(), { title: 9000, menus: [[9001, 9001]] });
    await page.keyboard.press('Escape');
    const shortcut = (key) => keyDown({ key, code: `Key${key.toUpperCase()}`, ctrlKey: true, shiftKey: true });
    assert.deepEqual([await shortcut('K'), await shortcut('L'), await shortcut('M')], [true, true, false]);
    assert.deepEqual(await commandsRun(), [9001]);
  } finally {
    await page.evaluate(() => {
      window.stopRecording();
      window.ostrel.commandTable = window.realTable;
      window.ostrelPage.page.menusChanged();
    });
  }
  assert.deepEqual(await page.$$eval('.ostrel-menubar-item', (els) => els.map((el) => el.textContent)),
                   ['Plik', 'Symulacja', 'Widok', 'Pomoc']);
});

await step('a parameter file opens from the file input or dropped on the page; a larger one is refused unread, one that cannot be read says why', async () => {
  const saved = readFileSync(join(downloads, 'Ostrel.ostrel'));
  const parsed = JSON.parse(saved);
  const other = Buffer.from(JSON.stringify({ ...parsed, mode: 'output', fields: { ...parsed.fields, R: '0.3' } }));
  const large = Buffer.alloc(1024 * 1024 + 1, ' ');
  const form = async () => [await text(R), await page.$eval(sel(MODE), (el) => el.value)];
  // The files the page reads, by name.
  await page.evaluate(() => {
    window.filesRead = [];
    const read = Blob.prototype.arrayBuffer;
    window.restoreRead = () => { Blob.prototype.arrayBuffer = read; };
    Blob.prototype.arrayBuffer = function () {
      window.filesRead.push(this.name);
      // A file gone between its choice and its reading.
      if (this.name === 'nieczytelny.ostrel') return Promise.reject(new DOMException('gone', 'NotReadableError'));
      return read.call(this);
    };
  });
  const cannotOpen = (name, problem) => [{ caption: 'Ostrel', buttons: ['ok'],
                                           text: `Nie można otworzyć pliku parametrów '${name}':\n${problem}` }];
  const TOO_LARGE = 'plik jest większy niż 1 MB';
  // Each case starts from the form of the one before; opened: the form after it.
  const cases = [
    { how: 'drop', name: 'duży.ostrel', bytes: large, refused: TOO_LARGE },
    { how: 'input', name: 'duży.ostrel', bytes: large, refused: TOO_LARGE },
    { how: 'drop', name: 'nieczytelny.ostrel', bytes: other, read: true,
      refused: 'nie można go odczytać (NotReadableError)' },
    { how: 'drop', name: 'notatki.txt', bytes: other, ignored: true },
    { how: 'drop', name: 'upuszczony.ostrel', bytes: other, opened: ['0.3', '1'] },
    { how: 'input', name: 'próba.ostrel', bytes: saved, opened: ['0.75', '0'] },
  ];
  try {
    for (const c of cases) {
      const label = `${c.how} ${c.name}`;
      const before = await form();
      await page.evaluate(() => { window.filesRead = []; });
      if (c.how === 'input') {
        const path = join(work, c.name);
        writeFileSync(path, c.bytes);
        const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), command(OPEN)]);
        assert.equal(await page.$eval('.ostrel-file-input', (el) => el.accept), '.ostrel');
        await chooser.accept([path]);
      } else {
        await page.evaluate((name, base64) => {
          const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
          const transfer = new DataTransfer();
          transfer.items.add(new File([bytes], name));
          document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }, c.name, c.bytes.toString('base64'));
      }
      if (c.opened) {
        await page.waitForFunction((r, value) => document.querySelector(r).value === value, { timeout: 10000 },
                                   sel(R), c.opened[0]);
        assert.deepEqual(await form(), c.opened, label);
        assert.deepEqual(await dialogs(), [], label);
      } else if (c.refused) {
        await page.waitForSelector('[role="dialog"]', { timeout: 10000 });
        assert.deepEqual(await dialogs(), cannotOpen(c.name, c.refused), label);
        await answer('ok');
      } else {
        await settle();
        assert.deepEqual(await dialogs(), [], label);
      }
      assert.deepEqual(await page.evaluate(() => window.filesRead), c.opened || c.read ? [c.name] : [], label);
      if (!c.opened) assert.deepEqual(await form(), before, label);
    }
  } finally {
    await page.evaluate(() => window.restoreRead());
  }
  // The name of the file opened is the one a save proposes; the form it filled
  // saves to the same bytes.
  await command(SAVE);
  assert.deepEqual(await waitForDownload('próba.ostrel'), saved);
});

await step('the menu bar\'s table: Plik, Symulacja, Widok, Pomoc with their commands, shortcuts, marks and faces', async () => {
  const table = await page.evaluate(() => window.ostrel.commandTable());
  assert.deepEqual(table.map((menu) => [menu.command, menu.text]),
                   [[FILE_MENU, '&Plik'], [SIMULATION_MENU, '&Symulacja'], [VIEW_MENU, '&Widok'], [HELP_MENU, 'Pomo&c']]);
  assert.deepEqual(table[1].items.map((item) => [item.command, item.text, item.shortcut]),
                   [[SIM_START, '&Start', 'F5'], [SIM_PAUSE, '&Pauza', 'F6'], [SIM_STOP, 'S&top', 'Shift+F5'],
                    [SIM_CLEAR, '&Wyczyść wykresy', 'Ctrl+L']]);
  const file = table[0].items;
  const pick = (item) => [item.command, item.text, item.shortcut, item.enabled, item.checkable, item.faces, item.items.length];
  assert.deepEqual(pick(file[0]), [OPEN, '&Otwórz parametry…', 'Ctrl+O', true, false, ['desktop', 'page'], 0]);
  assert.deepEqual(pick(file.find((item) => item.command === QUIT)), [QUIT, 'Za&kończ', 'Ctrl+Q', true, false, ['desktop'], 0]);
  // Separators; the examples the module carries, in order.
  assert.ok(file.some((item) => item.command === 0));
  const examples = file.find((item) => item.command === 2004).items;
  assert.ok(examples.length > 0);
  assert.deepEqual(examples.map((item) => [item.command, item.enabled]), examples.map((item, i) => [2401 + i, true]));
  const speeds = table[2].items.find((item) => item.command === SPEED_MENU).items;
  assert.deepEqual(speeds.map((item) => item.text), ['×0.25', '×0.5', '×1', '×2', '×5', '×10', '&Natychmiast']);
  assert.ok(speeds.every((item) => item.checkable));
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_NORMAL]);
});

await step('a speed and a language chosen are kept in localStorage under the page\'s prefix, or for the session where it refuses', async () => {
  // A store that refuses writes, as a full one does, or one in a private window.
  const refusing = async (body) => {
    await page.evaluate(() => {
      window.setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    try {
      await body();
    } finally {
      await page.evaluate(() => { Storage.prototype.setItem = window.setItem; });
    }
  };
  await refusing(async () => {
    await command(SPEED_HALF);
    await command(ENGLISH);
    assert.deepEqual(await dialogs(), [{ caption: 'Ostrel', text: 'Język zmieni się po ponownym uruchomieniu programu.',
                                         buttons: ['ok'] }]);
    await answer('ok');
  });
  // The speed and the language in the store (the recent files keep their own key).
  const kept = () => page.evaluate(() => Object.fromEntries(['ostrel.speed', 'ostrel.language']
      .filter((key) => localStorage.getItem(key) !== null).map((key) => [key, localStorage.getItem(key)])));
  assert.deepEqual(await kept(), {});
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_HALF]);
  assert.deepEqual(await checkedIn(VIEW_MENU, LANGUAGE_MENU), [ENGLISH]);
  await command(POLISH);
  await command(SPEED_INSTANT);
  assert.deepEqual(await kept(), { 'ostrel.speed': 'instant', 'ostrel.language': 'pl' });
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_INSTANT]);
  assert.deepEqual(await checkedIn(VIEW_MENU, LANGUAGE_MENU), [POLISH]);

  // Lists as JSON arrays of strings; what is no such array, or cannot be read, is empty.
  const lists = await page.evaluate(() => {
    const store = window.ostrelPage.page;
    store.storeTexts('probe', ['a', 'ą "b"', '']);
    const raw = localStorage.getItem('ostrel.probe');
    const back = store.storedTexts('probe');
    const malformed = ['[1,"a"]', '{"a":"b"}', '"a"', 'a'].map((value) => {
      localStorage.setItem('ostrel.probe', value);
      return store.storedTexts('probe');
    });
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = () => { throw new DOMException('denied', 'SecurityError'); };
    let unreadable;
    try {
      unreadable = [store.storedText('speed'), store.storedTexts('probe')];
    } finally {
      Storage.prototype.getItem = getItem;
    }
    localStorage.removeItem('ostrel.probe');
    return { raw, back, malformed, unreadable };
  });
  assert.deepEqual(lists, { raw: '["a","ą \\"b\\"",""]', back: ['a', 'ą "b"', ''], malformed: [[], [], [], []],
                            unreadable: ['', []] });
});

await step('a speed chosen with the mouse from Widok > Szybkość moves the check mark and is kept; a change while the menu is open shows in it at once', async () => {
  const marks = () => page.$$eval('.ostrel-dropdown [data-cmd^="211"]', (rows) => rows
      .filter((row) => row.querySelector('.ostrel-menu-check').textContent === '\u2713').map((row) => Number(row.dataset.cmd)));
  const kept = () => page.evaluate(() => localStorage.getItem('ostrel.speed'));
  assert.deepEqual(await marks(), [SPEED_INSTANT]);
  await page.click(titleOf(VIEW_MENU));
  await page.hover(rowOf(SPEED_MENU));
  await page.click(rowOf(SPEED_DOUBLE));
  assert.deepEqual(await openMenus(), NO_MENU);
  assert.deepEqual(await marks(), [SPEED_DOUBLE]);
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_DOUBLE]);
  assert.equal(await kept(), '2');
  await page.click(titleOf(VIEW_MENU));
  await page.hover(rowOf(SPEED_MENU));
  await page.hover(rowOf(SPEED_HALF));
  const open = { title: VIEW_MENU, menus: [[ANALYSIS, SPEED_MENU], [2110, SPEED_HALF]] };
  assert.deepEqual(await openMenus(), open);
  await command(SPEED_INSTANT);
  assert.deepEqual(await openMenus(), open);
  assert.deepEqual(await marks(), [SPEED_INSTANT]);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openMenus(), NO_MENU);
  assert.equal(await kept(), 'instant');
});

await step('Przykłady fills the form from the examples the page carries; Ostatnie opens the files opened and saved again, and a full store says so', async () => {
  const A21 = 1004, EXAMPLES_MENU = 2004, RECENT_MENU = 2003, FIRST_RECENT = 2301;
  await page.click(titleOf(FILE_MENU));
  await page.hover(rowOf(EXAMPLES_MENU));
  assert.equal(shownText(await page.$eval(rowOf(2402), (el) => el.textContent)).startsWith('Wahadło odwrócone'), true);
  await page.click(rowOf(2402));
  assert.equal(await text(A21), '10');
  assert.deepEqual(await dialogs(), []);
  // The example names the page, and its description's first line stands under the
  // menu bar, the form below it; an edit marks the title.
  const setup = () => page.evaluate(() => {
    const line = document.querySelector('[data-id="setup"]');
    return { title: document.title, line: line.hidden ? null : line.textContent, tip: line.title,
             below: document.querySelector('.ostrel-form').getBoundingClientRect().top >= line.getBoundingClientRect().bottom };
  });
  const pendulum = 'Wahadło odwrócone (zlinearyzowane)';
  const opened = await setup();
  assert.deepEqual([opened.title, opened.line, opened.tip.split('\n')[0], opened.below],
                   [`Ostrel Halvik 2006 — ${pendulum}`, pendulum, pendulum, true]);
  await type(A21, '11');
  assert.equal((await setup()).title, `Ostrel Halvik 2006 — ${pendulum} *`);

  // The files of the steps before: próba.ostrel opened and saved last.
  const recent = async () => (await page.evaluate(() => window.ostrel.commandTable()))[0].items
      .find((item) => item.command === RECENT_MENU).items.map((item) => item.text);
  const before = await recent();
  assert.equal(before[0], '&1 próba.ostrel');
  assert.ok(before.length <= 5);
  await page.click(titleOf(FILE_MENU));
  await page.hover(rowOf(RECENT_MENU));
  await page.click(rowOf(FIRST_RECENT));
  assert.equal(await text(A21), '0');
  assert.equal(await text(R), '0.75');
  // A file of one's own, without a description: its name, and no line.
  assert.deepEqual(await setup(), { title: 'Ostrel Halvik 2006 — próba.ostrel', line: null, tip: '', below: true });

  // A store that refuses the list: the download still comes, the box says why.
  await page.evaluate(() => {
    window.setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  try {
    await type(R, '0.5');
    rmSync(join(downloads, 'próba.ostrel'));
    await command(SAVE);
    assert.match((await waitForDownload('próba.ostrel')).toString(), /"R": "0\.5"/);
    assert.deepEqual(await dialogs(), [{ caption: 'Ostrel', buttons: ['ok'],
        text: 'Nie można zapamiętać pliku \'próba.ostrel\' wśród ostatnich: pamięć przeglądarki jest pełna.' }]);
    await answer('ok');
  } finally {
    await page.evaluate(() => { Storage.prototype.setItem = window.setItem; });
  }
});

// --- the window "Analiza regulatora", in a page opened afresh: the speed and the
// language kept above ---
// The window as the page shows it: how many there are, its place, title, role,
// table, note and legend, and whether it has the focus.
async function analysisWindow() {
  return page.evaluate(() => {
    const windows = document.querySelectorAll('.ostrel-analysis');
    const el = windows[0];
    if (!el) return { count: 0 };
    const r = el.getBoundingClientRect();
    return {
      count: windows.length,
      rect: [r.left, r.top, r.width, r.height],
      title: el.querySelector('.ostrel-analysis-caption').textContent,
      role: [el.getAttribute('role'), el.getAttribute('aria-modal')],
      headers: [...el.querySelectorAll('thead th')].map((cell) => cell.textContent),
      rows: [...el.querySelectorAll('tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
      close: el.querySelector('.ostrel-analysis-close').getAttribute('aria-label'),
      note: el.querySelector('.ostrel-analysis-note').textContent,
      legend: [...el.querySelectorAll('.ostrel-analysis-sign')].map((sign) => [getComputedStyle(sign).color, sign.parentElement.textContent]),
      focused: el.contains(document.activeElement),
      barHeight: el.querySelector('.ostrel-analysis-title').offsetHeight,
    };
  });
}
const analysisPlotId = (name) => page.$eval(`.ostrel-analysis [data-name="${name}"]`, (el) => Number(el.dataset.id));
const analysisCanvasSizes = () => page.$$eval('.ostrel-analysis canvas', (cs) => cs.map((c) => [c.width, c.height]));
// The native driver's figures of a run of the initial form with the options given.
function nativeRun(options) {
  const run = spawnSync(args['native-sim'], ['--json', '--quiet', ...options], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}
// The window's table of that run: each row's label and the numbers its value
// shows (a conjugate pair of poles as its real part and the size of its imaginary one).
function analysisTable(run) {
  const a = run.analysis;
  const poles = ([p, q]) => (p[1] !== 0 && p[0] === q[0] && p[1] === -q[1] ? [p[0], Math.abs(p[1])] : [p[0], q[0]]);
  return [['P∞ (regulator ustalony)', a.are.P], ['K∞ = R⁻¹·Brᵀ·P∞', a.are.K],
          ['Bieguny obiektu eig(A)', poles(a.openLoopPoles.plant)], ['Bieguny modelu eig(Ar)', poles(a.openLoopPoles.model)],
          ['Bieguny regulatora ustalonego eig(Ar − Br·K∞)', poles(a.are.poles)],
          ['Bieguny zamrożone w t = 0: eig(A − B·K(0))', poles(a.frozenPoles0)],
          ['P(0)', a.P0], ['K(0)', a.K0], ['J* (koszt przewidywany)', [a.predictedJ]],
          ['J(u) (koszt zmierzony)', [run.J]], ['J(u) − J*', [run.J - a.predictedJ]]];
}
// The rows shown against the driver's: the same labels, and each number as
// printf's %g writes it to six digits, no further from the driver's than its
// rounding.
function sameTable(rows, expected) {
  assert.deepEqual(rows.map((row) => row[0]), expected.map((row) => row[0]));
  rows.forEach(([label, value], i) => {
    const shown = (value.match(/-?\d+(?:\.\d*)?(?:e[+-]?\d+)?/gi) || []).map(Number);
    const figures = expected[i][1];
    assert.equal(shown.length, figures.length, `${label}: ${value}`);
    shown.forEach((n, k) => {
      const e = figures[k];
      const step = e === 0 ? 0 : 0.5 * 10 ** (Math.floor(Math.log10(Math.abs(e))) - 5);
      assert.ok(Math.abs(n - e) <= step * (1 + 1e-9), `${label}: ${value} shows ${n} for ${e}`);
    });
  });
}
// Drags with the left button from the middle of an element, or from a point, by (dx, dy).
async function drag(from, dx, dy) {
  const [x, y] = typeof from === 'string' ? await center(from) : from;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2);
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up();
}

await step('Kopiuj link do ustawień copies and shows a link that fills the form in a new page, which runs to the driver\'s J(u); a damaged link changes nothing', async () => {
  const COPY_LINK = 2008;
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const other = await browser.newPage();
  try {
    await page.bringToFront();
    await type(R, '0.05');
    await type(TK, '0.5');
    await type(TR, '0.5');
    await command(COPY_LINK);
    await page.waitForSelector('[role="dialog"][aria-modal="true"]', { timeout: 10000 });
    const [box] = await dialogs();
    await answer('ok');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(link.startsWith(url) && /#p=[A-Za-z0-9_-]+$/.test(link), link);
    assert.equal(box.text, `Link do ustawień skopiowano do schowka:\n${link}`);

    // A new page at the link: the form holds the setup, named "link", and runs to
    // the native driver's J(u) for that link.
    await other.setViewport({ width: 1100, height: 700 });
    await other.bringToFront();
    await other.goto(link);
    await other.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
    assert.deepEqual(await other.$eval(sel(R), (el) => el.value), '0.05');
    assert.equal(await other.title(), 'Ostrel Halvik 2006 — link');
    await other.click(sel(START));
    await other.waitForFunction((start) => !document.querySelector(start).disabled, { timeout: 60000, polling: 20 },
                                sel(START));
    const shown = /J\(u\)=(\S+)$/.exec(await other.$eval(sel(STATUS), (el) => el.textContent))[1];
    const native = nativeRun([`--link=${link}`]);
    assert.equal(Number(shown), Number(native.J.toPrecision(6)));

    // The fragment changed in the open page: a damaged link is refused and the form
    // stays as it was; a good one fills it.
    await page.bringToFront();
    await type(R, '0.75');
    await page.evaluate(() => { location.hash = '#p=Zm9v+A'; });
    await page.waitForSelector('[role="dialog"][aria-modal="true"]', { timeout: 10000 });
    assert.deepEqual((await dialogs()).map((b) => b.text),
                     ["Nie można otworzyć pliku parametrów 'link':\nlink jest uszkodzony: jego zapis nie daje się odczytać"]);
    await answer('ok');
    assert.equal(await text(R), '0.75');
    await page.evaluate((l) => { location.hash = l.slice(l.indexOf('#')); }, link);
    await page.waitForFunction((r) => document.querySelector(r).value === '0.05', { timeout: 10000 }, sel(R));
    assert.deepEqual(await dialogs(), []);
  } finally {
    await other.close();
    await context.clearPermissionOverrides();
  }
  // A page opened afresh at a damaged link says so and keeps its initial texts.
  const fresh = await browser.newPage();
  try {
    await fresh.bringToFront();
    await fresh.goto(url + '#p=' + 'A'.repeat(70000));
    await fresh.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
    await fresh.waitForSelector('[role="dialog"][aria-modal="true"]', { timeout: 10000 });
    assert.match(await fresh.$eval('.ostrel-message', (el) => el.textContent), /link jest za długi$/);
    assert.equal(await fresh.$eval(sel(R), (el) => el.value), '0.5');
  } finally {
    await fresh.close();
  }
  await page.bringToFront();
  await type(TK, '5');
  await type(TR, '5');
  await type(R, '0.5');
});

await part('analysis');

await step('F2 opens the analysis window over the form, not modal: before a Start it says what it will show, after a run it shows the run\'s plots, legend and the native driver\'s figures', async () => {
  // A projector's 1024x768.
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url);
  await page.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
  await page.keyboard.press('F2');
  const before = await analysisWindow();
  assert.deepEqual([before.count, before.title, before.role, before.headers, before.rows, before.close, before.focused],
                   [1, 'Analiza regulatora', ['dialog', 'false'], ['Wielkość', 'Wartość'], [], 'Zamknij', true]);
  assert.match(before.note, /^Po naciśnięciu Start/);
  await page.keyboard.press('Escape');
  assert.equal((await analysisWindow()).count, 0);

  // A run with the window closed: it opens with that run.
  await page.click(sel(START));
  await waitIdle();
  const J = /J\(u\)=(\S+)$/.exec(await text(STATUS))[1];
  await page.keyboard.press('F2');
  const after = await analysisWindow();
  sameTable(after.rows, analysisTable(nativeRun([])));
  assert.equal(after.rows[9][1], J);
  assert.match(after.note, /nie dowodzą stabilności/);
  // Wholly in view, at most 90% of it each way, over as little of the form as the
  // view allows (at its right edge), its numbers beside the plots and its table
  // wrapped within its width.
  const [left, top, width, height] = after.rect;
  assert.deepEqual([left + width, top, width, height], [1024, 0, 921, 691]);
  assert.deepEqual(await page.$eval('.ostrel-analysis-rows', (el) => [el.scrollWidth <= el.clientWidth,
                                                                      el.parentElement.offsetTop < 100]), [true, true]);
  // The legend's signs in the colours of the pole plane's curves.
  const GREEN = [0, 128, 0], RED = [255, 0, 0], BLACK = [0, 0, 0], PURPLE = [160, 0, 160];
  assert.deepEqual(after.legend.map(([colour]) => colour),
                   [GREEN, RED, BLACK, PURPLE].map((c) => `rgb(${c.join(', ')})`));
  assert.ok(after.legend[1][1].includes('eig(Ar − Br·K∞)'));
  // Not modal: the form goes on taking input.
  assert.equal(await page.$eval('.ostrel-form', (form) => form.inert), false);
  await type(R, '0.5');

  // P(t) is symmetric here: P21 has no plot. Each other one has its curve and its
  // red steady-state line.
  await page.waitForFunction(() => [...document.querySelectorAll('.ostrel-analysis canvas')]
      .filter((c) => c.parentElement.style.display !== 'none').every((c) => c.width > 0), { timeout: 10000 });
  await settle();
  for (const name of ['P11', 'P12', 'P21', 'P22', 'K1', 'K2']) {
    const id = await analysisPlotId(name);
    if (name === 'P21') {
      assert.equal(await page.$eval(sel(id), (el) => el.style.display), 'none');
      continue;
    }
    const picture = await canvasPixels(id);
    assert.ok(countColour(picture, GREEN) > 20 && countColour(picture, RED) > 20, `${name}: no curve or no line`);
  }
  // The pointer over a plot gives its numbers on the window's own line.
  const p11 = await page.$eval(`${sel(await analysisPlotId('P11'))} canvas`, (c) => {
    const r = c.getBoundingClientRect();
    return [r.x, r.y];
  });
  await page.mouse.move(p11[0] + 100, p11[1] + 60);
  assert.match(await page.$eval('.ostrel-analysis-readout', (el) => el.textContent), /^\(-?\d+\.\d{4}, -?\d+\.\d{4}\)$/);
  // The pole plane: the path, the crosses, circles and squares, as the desktop
  // counts them; black without the numbers on the axes (Opisy off in its menu).
  const poles = await analysisPlotId('poles');
  const items = await menu(poles);
  assert.ok(items.some((item) => item.cmd === cmd.labels && item.checked), 'no Opisy in the menu');
  await page.keyboard.press('Escape');
  await menu(poles, cmd.labels);
  await settle();
  const plane = await canvasPixels(poles);
  const counts = [GREEN, RED, BLACK, PURPLE].map((c) => countColour(plane, c));
  // Black outside the title's line, which the browser writes.
  const box = titleBox(plane.width);
  for (let y = 0; y < box.bottom; ++y) {
    for (let x = box.left; x < box.right; ++x) {
      const i = (y * plane.width + x) * 4;
      if (plane.rgba[i] === 0 && plane.rgba[i + 1] === 0 && plane.rgba[i + 2] === 0) --counts[2];
    }
  }
  assert.ok(counts[0] > 20 && counts[1] >= 13 && counts[2] >= 28 && counts[3] >= 24, `pole plane: ${counts}`);
});

await step('the analysis window follows the run: a new Start at once, J(u) when the run ends', async () => {
  await type(R, '0.75');
  // Start, held by Pause as soon as the run has begun.
  const held = await page.evaluate((start, pause) => new Promise((resolve) => {
    document.querySelector(start).click();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      if (!document.querySelector(pause).disabled) {
        document.querySelector(pause).click();
        resolve(true);
      } else if (!document.querySelector(start).disabled) {
        resolve(false);
      } else {
        channel.port2.postMessage(0);
      }
    };
    channel.port2.postMessage(0);
  }), sel(START), sel(PAUSE));
  assert.ok(held, 'the run ended before Pause could hold it');
  const expected = analysisTable(nativeRun(['--R=0.75']));
  // The new Start's figures replace the ended run's, J(u) gone until this run ends.
  await page.waitForFunction(() => document.querySelectorAll('.ostrel-analysis tbody tr').length === 9, { timeout: 10000, polling: 20 });
  sameTable((await analysisWindow()).rows, expected.slice(0, 9));
  // The window lies over the button.
  await page.$eval(sel(PAUSE), (button) => button.click());
  await waitIdle();
  await closeRunList();
  await page.waitForFunction(() => document.querySelectorAll('.ostrel-analysis tbody tr').length === 11, { timeout: 10000, polling: 20 });
  const rows = (await analysisWindow()).rows;
  sameTable(rows, expected);
  assert.equal(rows[9][1], /J\(u\)=(\S+)$/.exec(await text(STATUS))[1]);
  // A negative J(u) − J* says what may make a run cheaper than the optimum.
  const tip = await page.$eval('.ostrel-analysis tbody tr:nth-child(11) td', (cell) => cell.title);
  assert.equal(tip.includes('kroki Eulera'), Number(rows[10][1]) < 0, tip);
});

await step('the analysis window moves by its title bar, resizes by its corner, keeps its title bar within reach and shrinks into a smaller page, its numbers under its plots where it is narrow', async () => {
  await page.setViewport({ width: 1100, height: 700 });
  const [left, top, width, height] = (await analysisWindow()).rect;
  assert.ok(left >= 0 && top >= 0 && left + width <= 1100 && top + height <= 700, `opened at ${[left, top, width, height]}`);
  const plotsBefore = await analysisCanvasSizes();
  await drag('.ostrel-analysis-grip-se', -120, -150);
  assert.deepEqual((await analysisWindow()).rect, [left, top, width - 120, height - 150]);
  // The plots follow the window's size.
  await page.waitForFunction((before) => [...document.querySelectorAll('.ostrel-analysis canvas')]
      .every((c, i) => c.width === 0 || c.width < before[i][0]), { timeout: 10000 }, plotsBefore);
  await drag('.ostrel-analysis-caption', 40, 30);
  assert.deepEqual((await analysisWindow()).rect, [left + 40, top + 30, width - 120, height - 150]);
  // Dragged to the page's lower right corner, then beyond its top: the title bar
  // stays in view, with enough of it to take hold of.
  await drag([left + 60, top + 40], 1099 - left - 60, 699 - top - 40);
  const { rect: corner, barHeight } = await analysisWindow();
  assert.deepEqual([corner[1], corner[2], corner[3]], [700 - barHeight, width - 120, height - 150]);
  assert.ok(corner[0] > 1000 && corner[0] + 40 <= 1100, `left at ${corner[0]}`);
  await drag([corner[0] + 10, corner[1] + 5], 300 - corner[0], 1 - corner[1] - 5);
  assert.deepEqual((await analysisWindow()).rect, [300, 0, width - 120, height - 150]);
  // A page smaller than the window: it shrinks into it, and its plots with it.
  await page.setViewport({ width: 600, height: 400 });
  await page.waitForFunction(() => document.querySelector('.ostrel-analysis').getBoundingClientRect().width === 600, { timeout: 10000 });
  assert.deepEqual((await analysisWindow()).rect, [0, 0, 600, 400]);
  await settle();
  const small = await analysisCanvasSizes();
  assert.ok(small.every(([w, h], i) => i === 2 || (w > 0 && h > 0 && w * h < plotsBefore[i][0] * plotsBefore[i][1])),
            JSON.stringify(small));
  assert.ok(await page.$eval('.ostrel-analysis', (el) => el.querySelector('.ostrel-analysis-side').offsetTop >=
                             el.querySelector('.ostrel-analysis-plots').offsetTop + el.querySelector('.ostrel-analysis-plots').offsetHeight),
            'the numbers are not under the plots');
  await page.setViewport({ width: 1100, height: 700 });
  await page.waitForFunction(() => document.querySelector('.ostrel-form').offsetWidth === 1100, { timeout: 10000 });
});

await step('Escape or the close button closes the analysis window; F2 and the command bring the one window back to the front', async () => {
  assert.equal((await analysisWindow()).focused, true);
  await page.keyboard.press('Escape');
  assert.equal((await analysisWindow()).count, 0);
  // Opened from an edit, closed by Escape: the focus goes back to the edit.
  await page.focus(sel(R));
  await page.keyboard.press('F2');
  const open = await analysisWindow();
  assert.deepEqual([open.count, open.focused, open.rows.length], [1, true, 11]);
  await page.keyboard.press('Escape');
  assert.equal((await analysisWindow()).count, 0);
  assert.equal(await page.evaluate((r) => document.activeElement === document.querySelector(r), sel(R)), true);
  // Once open, F2 and the command again leave one window, which takes the focus.
  await page.keyboard.press('F2');
  await page.focus(sel(R));
  assert.equal((await analysisWindow()).focused, false);
  await page.keyboard.press('F2');
  await command(ANALYSIS);
  const again = await analysisWindow();
  assert.deepEqual([again.count, again.focused, again.rect], [1, true, open.rect]);
  await page.click('.ostrel-analysis-close');
  assert.equal((await analysisWindow()).count, 0);
});

await step('each example opened from Przykłady and run at Natychmiast gives the J(u) of the native driver with the same file', async () => {
  const examples = (await page.evaluate(() => window.ostrel.commandTable()))[0].items
      .find((item) => item.command === 2004).items;
  const files = readdirSync(args.examples).filter((f) => f.endsWith('.ostrel')).sort();
  assert.equal(examples.length, files.length);
  await command(SPEED_INSTANT);
  const times = [];
  for (const [i, file] of files.entries()) {
    await command(examples[i].command);
    const started = Date.now();
    await page.click(sel(START));
    await waitIdle();
    times.push(Date.now() - started);
    const shown = /J\(u\)=(\S+)$/.exec(await text(STATUS))[1];
    const run = spawnSync(args['native-sim'], ['--json', `--load=${join(args.examples, file)}`], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const native = JSON.parse(run.stdout).J;
    // The status line's rounding, and the last bit sin and exp may differ in.
    const [mantissa, exponent = '0'] = shown.replace(',', '.').split(/[eE]/);
    const decimals = mantissa.includes('.') ? mantissa.length - mantissa.indexOf('.') - 1 : 0;
    const allowed = 0.5 * 10 ** (Number(exponent) - decimals) + 1e-12 * Math.abs(native);
    assert.ok(Math.abs(Number(shown.replace(',', '.')) - native) <= allowed, `${file}: ${shown} / ${native}`);
  }
  measured.examples = times;
  // The initial form at Natychmiast, in a page opened afresh.
  await page.goto(url);
  await page.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
  assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU), [SPEED_INSTANT]);
  const started = Date.now();
  await page.click(sel(START));
  await waitIdle();
  measured.defaultInstant = Date.now() - started;
  assert.match(await text(STATUS), /J\(u\)=0\.413059$/);
});

await step('Shift+F1 from a field opens the guide over the form: its anchor links scroll, its example links fill the form, Escape closes it', async () => {
  await page.focus(sel(R));
  await page.keyboard.down('Shift');
  await page.keyboard.press('F1');
  await page.keyboard.up('Shift');
  await page.waitForSelector('.ostrel-guide', { timeout: 10000 });
  const opened = await page.$eval('.ostrel-guide', (el) => {
    const r = el.getBoundingClientRect();
    return { caption: el.querySelector('.ostrel-analysis-caption').textContent, role: el.getAttribute('role'),
             focused: el.contains(document.activeElement), heading: el.querySelector('h1').textContent,
             anchors: el.querySelectorAll('a[name]').length, scripts: el.querySelectorAll('script').length,
             inView: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
  });
  assert.deepEqual([opened.caption, opened.role, opened.focused, opened.scripts, opened.inView],
                   ['Przewodnik', 'dialog', true, 0, true]);
  assert.match(opened.heading, /Przewodnik/);
  assert.ok(opened.anchors >= 12, `${opened.anchors} anchors`);
  assert.equal(await text(R), '0.5');  // the keys typed nothing
  // An anchor: the guide scrolls there, the page does not move.
  const scrolled = await page.$eval('.ostrel-guide-body', (body) => {
    body.scrollTop = 0;
    body.querySelector('a[href="#examples"]').click();
    return [body.scrollTop > 0, location.hash, scrollY];
  });
  assert.deepEqual(scrolled, [true, '', 0]);
  // An example: the form holds it and the page is named after it.
  await page.$eval('.ostrel-guide-body a[href="example:2-wahadlo-odwrocone"]', (a) => a.click());
  assert.equal(await text(1004), '10');
  assert.equal(await page.title(), 'Ostrel Halvik 2006 — Wahadło odwrócone (zlinearyzowane)');
  await page.focus('.ostrel-guide');
  await page.keyboard.press('Escape');
  assert.equal(await page.$$eval('.ostrel-guide', (els) => els.length), 0);
});

await step('a new page takes up the speed kept, its first paint from the browser\'s cache', async () => {
  const again = await browser.newPage();
  try {
    await again.setViewport({ width: 1100, height: 700 });
    await again.goto(url);
    await again.waitForFunction(() => performance.getEntriesByName('ostrel-first-paint').length > 0, { timeout: 20000 });
    measured.firstPaintCached = await again.evaluate(() => performance.getEntriesByName('ostrel-first-paint')[0].startTime);
    assert.deepEqual(await checkedIn(VIEW_MENU, SPEED_MENU, again), [SPEED_INSTANT]);
  } finally {
    await again.close();
  }
});

await part('runs');

// The run list's window as the page shows it: null while it is closed.
async function runList() {
  return page.evaluate(() => {
    const el = document.querySelector('.ostrel-runs');
    if (!el) return null;
    const r = el.getBoundingClientRect();
    const table = el.querySelector('table');
    return {
      title: el.querySelector('.ostrel-analysis-caption').textContent,
      role: [el.getAttribute('role'), el.getAttribute('aria-modal')],
      table: [table.getAttribute('role'), document.getElementById(table.getAttribute('aria-labelledby'))?.textContent],
      rect: [r.left, r.top, r.width, r.height],
      focused: el.contains(document.activeElement),
      headers: [...el.querySelectorAll('thead th')].map((cell) => cell.textContent),
      rows: [...el.querySelectorAll('tbody tr')].map((row) => ({
        run: row.dataset.run, j: row.dataset.j, jStar: row.dataset.jstar, diff: row.dataset.diff,
        selected: row.getAttribute('aria-selected'), role: row.getAttribute('role'),
        marked: row.classList.contains('ostrel-runs-chosen'),
        shown: row.querySelector('input').checked, box: row.querySelector('input').getAttribute('aria-label'),
        swatch: getComputedStyle(row.querySelector('.ostrel-runs-swatch')).backgroundColor,
        cells: [...row.cells].map((cell) => cell.textContent), titles: [...row.cells].map((cell) => cell.title),
        focused: row === document.activeElement,
      })),
      buttons: Object.fromEntries([...el.querySelectorAll('[data-action]')].map((b) => [b.dataset.action, [b.textContent, !b.disabled]])),
    };
  });
}
// The driver's J(u) line for the initial form with the options given, as it prints it.
function nativeJ(options) {
  const run = spawnSync(args['native-sim'], ['--quiet', ...options], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return /^J\(u\): (\S+)$/m.exec(run.stdout)[1];
}
const runRow = (n) => `.ostrel-runs tbody tr[data-run="${n}"]`;
// The columns of a plot's canvas its cursor line is drawn in.
async function cursorColumns(id) {
  const picture = await canvasPixels(id);
  return [...new Set([...cursorLine(picture)].map((at) => at % picture.width))].sort((a, b) => a - b);
}
const SHORT = ['--Tk=0.5', '--Tr=0.5'];
const [RUN_GREEN, RUN_ORANGE] = RUN_PALETTE;

await step('two short runs: the run list opens by itself, keyboard left where it was, a row per run with the driver\'s J(u), J*, what changed and the run\'s colour', async () => {
  // A screen that takes touches too (the browser opens the page again for it).
  await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1, hasTouch: true });
  await page.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
  await command(SPEED_INSTANT);
  await type(TK, '0.5');
  await type(TR, '0.5');
  await page.click(sel(START));
  await waitIdle();
  assert.equal(await runList(), null, 'one run opened the list');
  await type(R, '0.05');
  await page.click(sel(START));
  await waitIdle();
  const list = await runList();
  assert.ok(list, 'the second run did not open the list');
  assert.deepEqual([list.title, list.role, list.table, list.focused], ['Przebiegi', ['dialog', 'false'], ['grid', 'Przebiegi'], false]);
  assert.deepEqual(list.headers, ['Przebieg', 'Zmiany', 'J(u)', 'J*', 'J(u) − J*', 'max |u|', 't przy max |u|',
                                  'Czas ustalania (2%)', 'Przeregulowanie [%]', 'Koniec', 'Zakłócenia']);
  // Wholly in view, at its place beside the form or over it.
  const [left, top, width, height] = list.rect;
  assert.ok(left >= 0 && top >= 0 && left + width <= 1100 && top + height <= 700 && width > 500, `at ${list.rect}`);
  const analyses = [nativeRun(SHORT), nativeRun([...SHORT, '--R=0.05'])];
  assert.deepEqual(list.rows.map((row) => [row.run, row.j, Number(row.jStar), row.diff, row.swatch, row.shown, row.selected, row.role, row.box]), [
    ['1', nativeJ(SHORT), analyses[0].analysis.predictedJ, '—', `rgb(${RUN_GREEN.join(', ')})`, true, 'false', 'row', 'Przebieg 1'],
    ['2', nativeJ([...SHORT, '--R=0.05']), analyses[1].analysis.predictedJ, 'R=0.05', `rgb(${RUN_ORANGE.join(', ')})`, true, 'false', 'row', 'Przebieg 2']]);
  // J(u) as the status line rounds it, the exact figure its title; J(u) − J* where Tr = Tk.
  const last = list.rows[1];
  assert.equal(`J(u)=${last.cells[2]}`, /J\(u\)=\S+$/.exec(await text(STATUS))[0]);
  assert.equal(last.titles[2], last.j);
  assert.ok(Math.abs(Number(last.cells[4]) - (Number(last.j) - Number(last.jStar))) <= 1e-5 * Math.abs(Number(last.cells[4])), last.cells[4]);
  assert.equal(last.cells[9], 'do końca');
  // Nothing chosen: only the export can be used.
  assert.deepEqual(list.buttons, { restore: ['Przywróć ustawienia', false], remove: ['Usuń', false],
                                   export: ['Eksportuj przebiegi…', true], close: ['Zamknij', true] });
});

await step('a row\'s check box hides and shows its run\'s curves; a click chooses a row, which the plots highlight, and a second click takes the choice back', async () => {
  await settle();
  const before = await canvasPixels(1020);
  assert.ok(countColour(before, RUN_GREEN) > 50 && countColour(before, RUN_ORANGE) > 50, 'the two runs\' curves are not there');
  await page.click(`${runRow(1)} input`);
  await settle();
  assert.equal(countColour(await canvasPixels(1020), RUN_GREEN), 0, 'run 1 is still drawn');
  const hidden = await runList();
  assert.deepEqual(hidden.rows.map((row) => [row.shown, row.selected]), [[false, 'false'], [true, 'false']]);
  await page.click(`${runRow(1)} input`);
  await settle();
  assert.ok(countColour(await canvasPixels(1020), RUN_GREEN) > 50, 'run 1 is not drawn again');

  const orange = countColour(await canvasPixels(1020), RUN_ORANGE);
  await page.click(`${runRow(2)} td:nth-child(3)`);
  const chosen = await runList();
  assert.deepEqual(chosen.rows.map((row) => [row.selected, row.marked]), [['false', false], ['true', true]]);
  assert.equal(chosen.rows[1].focused, true);
  assert.deepEqual([chosen.buttons.restore[1], chosen.buttons.remove[1]], [true, true]);
  // Its pen twice as wide.
  await settle();
  const wider = countColour(await canvasPixels(1020), RUN_ORANGE);
  assert.ok(wider > 1.5 * orange, `the chosen run has ${wider} pixels, ${orange} before`);
  await page.click(`${runRow(2)} td:nth-child(3)`);
  const none = await runList();
  assert.deepEqual(none.rows.map((row) => row.selected), ['false', 'false']);
  assert.deepEqual([none.buttons.restore[1], none.buttons.remove[1]], [false, false]);
});

await step('"Eksportuj przebiegi…" downloads the list as CSV, a row per run with the driver\'s J(u)', async () => {
  await page.click('.ostrel-runs [data-action="export"]');
  const lines = (await waitForDownload('przebiegi.csv')).toString().split('\r\n');
  assert.ok(lines[0].startsWith('"number",'), lines[0]);
  const header = lines[0].split(',');
  const at = header.indexOf('"J"');
  assert.ok(at > 0, lines[0]);
  assert.deepEqual([lines.length, lines[3]], [4, '']);
  assert.deepEqual(lines.slice(1, 3).map((line) => [line.split(',')[0], line.split(',')[at]]),
                   [['1', nativeJ(SHORT)], ['2', nativeJ([...SHORT, '--R=0.05'])]]);
});

await step('in the table Up and Down choose row after row, Escape takes the choice back and then closes the window; F3 brings it back, not the browser\'s find', async () => {
  await page.click(`${runRow(1)} td:nth-child(2)`);
  assert.deepEqual((await runList()).rows.map((row) => row.selected), ['true', 'false']);
  await page.keyboard.press('ArrowDown');
  let list = await runList();
  assert.deepEqual(list.rows.map((row) => [row.selected, row.focused]), [['false', false], ['true', true]]);
  await page.keyboard.press('ArrowDown');
  assert.deepEqual((await runList()).rows.map((row) => row.selected), ['false', 'true']);
  await page.keyboard.press('ArrowUp');
  assert.deepEqual((await runList()).rows.map((row) => row.selected), ['true', 'false']);
  // Tab goes on from the row to its check box, whose Space hides the run without choosing.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Przebieg 1');
  await page.keyboard.press('Space');
  assert.deepEqual((await runList()).rows.map((row) => [row.shown, row.selected]), [[false, 'true'], [true, 'false']]);
  await page.keyboard.press('Space');
  await page.keyboard.press('Escape');
  list = await runList();
  assert.ok(list, 'the first Escape closed the window');
  assert.deepEqual(list.rows.map((row) => [row.shown, row.selected]), [[true, 'false'], [true, 'false']]);
  await page.keyboard.press('Escape');
  assert.equal(await runList(), null);
  // Back from a field: it takes the focus, and Escape gives it back.
  await page.focus(sel(R));
  assert.equal(await keyDown({ key: 'F3', code: 'F3' }), true, 'the browser had F3');
  list = await runList();
  assert.ok(list && list.focused, 'F3 did not open the list with the focus');
  assert.equal(list.rows[0].focused, true);
  await page.keyboard.press('Escape');
  assert.equal(await runList(), null);
  assert.equal(await page.evaluate((r) => document.activeElement === document.querySelector(r), sel(R)), true);
  await page.keyboard.press('F3');
  assert.ok((await runList()).focused);
});

await step('"Przywróć ustawienia" puts the chosen run\'s setup back in the form; Delete removes the chosen run, and a run going can be neither', async () => {
  await page.click(`${runRow(1)} td:nth-child(2)`);
  await page.click('.ostrel-runs [data-action="restore"]');
  assert.equal(await text(R), '0.5');
  assert.match(await page.title(), /— przebieg 1$/);
  // Delete in the table: the row goes, the next takes its place and the focus.
  await page.focus(runRow(1));
  await page.keyboard.press('Delete');
  let list = await runList();
  assert.deepEqual(list.rows.map((row) => [row.run, row.selected, row.focused]), [['2', 'false', true]]);
  await settle();
  assert.equal(countColour(await canvasPixels(1020), RUN_GREEN), 0, 'the removed run is still drawn');
  // A long run: chosen while it goes, it can neither be brought back nor removed.
  await command(SPEED_NORMAL);
  await type(TK, '5');
  await type(TR, '5');
  // The window lies over the buttons.
  await page.$eval(sel(START), (button) => button.click());
  await page.waitForFunction(() => document.querySelector('.ostrel-runs tbody tr[data-run="3"]'), { timeout: 10000, polling: 20 });
  await page.$eval(`${runRow(3)} td:nth-child(2)`, (cell) => cell.click());
  list = await runList();
  assert.deepEqual([list.rows[1].selected, list.rows[1].cells[9], list.buttons.restore[1], list.buttons.remove[1]],
                   ['true', 'trwa', false, false]);
  await page.focus(runRow(3));
  await page.keyboard.press('Delete');
  assert.deepEqual((await runList()).rows.map((row) => row.run), ['2', '3']);
  await page.$eval(sel(STOP), (button) => button.click());
  list = await runList();
  assert.match(list.rows[1].cells[9], /^zatrzymany/);
  assert.deepEqual([list.buttons.restore[1], list.buttons.remove[1]], [true, true]);
  await command(SPEED_INSTANT);
});

await step('where Tr differs from Tk, J(u) − J* is left empty with its note; the analysis window shows the run chosen', async () => {
  await type(TK, '0.5');
  await type(TR, '0.25');
  await page.$eval(sel(START), (button) => button.click());
  await waitIdle();
  const list = await runList();
  const last = list.rows[list.rows.length - 1];
  // What differs from run 3 before it.
  assert.deepEqual([last.run, last.diff, last.cells[4], last.titles[4]], ['4', 'Tk=0.5, Tr=0.25', '', 'J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]']);
  // The analysis window over the list: rows chosen by the keyboard.
  await page.keyboard.press('F2');
  const measuredJ = async () => page.evaluate(() => [...document.querySelectorAll('.ostrel-analysis tbody tr')]
      .find((row) => row.cells[0].textContent === 'J(u) (koszt zmierzony)')?.cells[1].textContent);
  for (const n of ['2', '4']) {
    await page.$eval(`${runRow(n)} td:nth-child(2)`, (cell) => cell.click());
    const cell = list.rows.find((row) => row.run === n).cells[2];
    await page.waitForFunction((want) => [...document.querySelectorAll('.ostrel-analysis tbody tr')]
        .some((row) => row.cells[1].textContent === want), { timeout: 5000 }, cell);
    assert.equal(await measuredJ(), cell);
  }
  await page.click('.ostrel-analysis .ostrel-analysis-close');
});

await step('a narrow screen: the window fits in it, its table scrolls inside it and its buttons wrap, and a tap still chooses', async () => {
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, hasTouch: true });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction(() => document.querySelector('.ostrel-runs')?.getBoundingClientRect().width <= 360, { timeout: 10000 });
  const fit = await page.evaluate(() => {
    const el = document.querySelector('.ostrel-runs');
    const r = el.getBoundingClientRect();
    const rows = el.querySelector('.ostrel-runs-rows');
    return { inside: r.left >= 0 && r.right <= 360 && r.bottom <= 740, narrow: el.classList.contains('ostrel-runs-narrow'),
             scrolls: rows.scrollWidth > rows.clientWidth,
             buttons: [...el.querySelectorAll('[data-action]')].every((b) => { const q = b.getBoundingClientRect(); return q.left >= r.left && q.right <= r.right && q.bottom <= r.bottom; }),
             page: [document.documentElement.scrollWidth, document.documentElement.clientWidth] };
  });
  assert.deepEqual(fit, { inside: true, narrow: true, scrolls: true, buttons: true, page: [360, 360] });
  const [x, y] = await center(`${runRow(2)} td:nth-child(1) span:last-child`);
  await page.touchscreen.tap(x, y);
  assert.equal((await runList()).rows.find((row) => row.run === '2').selected, 'true');
  await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1, hasTouch: true });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction(() => document.querySelector('.ostrel-form').offsetWidth === 1100, { timeout: 10000 });
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.equal(await runList(), null);
});

await step('the linked cursor: Left and Right on a focused plot move it a column in every plot over time, a finger drawn across a plot takes it along without opening the menu', async () => {
  const TIME_PLOTS = [1020, 1021, 1013];
  await page.focus(sel(1020));
  assert.equal(await keyDown({ key: 'ArrowRight', code: 'ArrowRight' }), true, 'the browser had the key');
  await settle();
  const first = await cursorColumns(1020);
  assert.equal(first.length, 1, `cursor columns ${first}`);
  for (const id of TIME_PLOTS.slice(1)) assert.equal((await cursorColumns(id)).length, 1, `no cursor in ${id}`);
  assert.deepEqual(await cursorColumns(1012), [], 'a cursor in the phase plot');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await settle();
  assert.deepEqual(await cursorColumns(1020), [first[0] + 2]);
  await page.keyboard.press('ArrowLeft');
  await settle();
  assert.deepEqual(await cursorColumns(1020), [first[0] + 1]);
  // The status line reads the run at the cursor's time.
  assert.match(await text(STATUS), /^t=\d\.\d{4}  x1=\S+  x2=\S+  u=\S+\t\t/);

  const box = await page.$eval(`${sel(1021)} canvas`, (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  const [x, y] = [Math.round(box[0] + box[2] * 0.3), Math.round(box[1] + box[3] / 2)];
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x + 20, y);
  await page.touchscreen.touchMove(x + 60, y);
  await new Promise((r) => setTimeout(r, 800));
  await page.touchscreen.touchEnd();
  await settle();
  const dragged = await cursorColumns(1021);
  assert.equal(dragged.length, 1);
  assert.ok(Math.abs(dragged[0] - (x + 60 - box[0])) <= 1, `the cursor at ${dragged[0]}, the finger at ${x + 60 - box[0]}`);
  assert.deepEqual(await cursorColumns(1020), dragged);
  assert.equal(await page.evaluate(() => [...document.querySelectorAll('.ostrel-menu')]
      .some((menu) => menu.style.display !== 'none' && menu.getBoundingClientRect().width > 0)), false, 'the drag opened the menu');
  await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1 });
});

await part('language');

await step('?lang=en leaves no Polish text in the page, its menus, a plot\'s menu, a message, the about box, the save box or the analysis window; ?lang=pl is Polish', async () => {
  // Every text a user can read, in a fresh page in the language given: what the
  // elements show and their tooltips (not the user's numbers in the edits), the
  // page's own texts, a plot's menu, the message of a refused Start and the about box.
  async function readable(language) {
    const p = await browser.newPage();
    await p.setViewport({ width: 1100, height: 700 });
    await p.goto(`${url}?lang=${language}`);
    await p.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
    const collect = () => p.evaluate(() => {
      const texts = [document.title, ...Object.values(window.ostrelPageTexts)];
      for (const el of document.body.querySelectorAll('*')) {
        if (el.closest('script, style, noscript')) continue;
        // The recent files' names are the user's.
        const row = el.closest('[data-cmd]');
        if (row && Number(row.dataset.cmd) > 2300 && Number(row.dataset.cmd) <= 2305) continue;
        texts.push(el.title);
        // An element holding only text (and the underlined mnemonic), read whole.
        if (el.tagName !== 'INPUT' && [...el.children].every((child) => child.tagName === 'U')) texts.push(el.textContent);
      }
      return texts.map((t) => (t || '').trim()).filter((t) => t.length > 0);
    });
    const texts = new Set(await collect());
    const add = async () => (await collect()).forEach((t) => texts.add(t));
    await p.click(sel(PLOTS[1]), { button: 'right' });
    await p.waitForSelector('.ostrel-menu', { visible: true });
    await add();
    await p.keyboard.press('Escape');
    await p.click(sel(R), { clickCount: 3 });
    await p.keyboard.type('0');
    await p.click(sel(START));
    await p.waitForSelector('[role="dialog"]', { timeout: 10000 });
    await add();
    await p.click('[data-button]');
    await p.keyboard.press('F1');
    await p.waitForSelector('[role="dialog"]', { timeout: 10000 });
    await add();
    await p.click('[data-button]');
    // The save box of a plot's picture, and the analysis window.
    await p.click(sel(PLOTS[1]), { button: 'right' });
    await p.click(`.ostrel-menu [data-cmd="${cmd.savePicture}"]`);
    await p.waitForSelector('[data-id="save-type"]', { timeout: 10000 });
    await add();
    await p.keyboard.press('Escape');
    await p.keyboard.press('F2');
    await p.waitForSelector('.ostrel-analysis', { timeout: 10000 });
    await add();
    // The guide's window: its own words (the guide's are checked where it is built).
    await p.keyboard.down('Shift');
    await p.keyboard.press('F1');
    await p.keyboard.up('Shift');
    await p.waitForSelector('.ostrel-guide', { timeout: 10000 });
    (await p.$eval('.ostrel-guide', (el) => [el.querySelector('.ostrel-analysis-caption').textContent,
                                             el.querySelector('.ostrel-analysis-close').title]))
        .forEach((t) => texts.add(t));
    const lang = await p.evaluate(() => document.documentElement.lang);
    await p.close();
    return { texts, lang };
  }
  const polish = await readable('pl');
  const english = await readable('en');
  assert.equal(polish.lang, 'pl');
  assert.equal(english.lang, 'en');
  // The pages really were read.
  for (const text of ['Równania obiektu', 'R powinno być dodatnie', 'Ładowanie programu…', 'Zapisz CSV', 'Zapisz jako',
                      'Obraz PNG dwa razy większy (*.png)', 'Wielkość', 'Zamknij', 'Przewodnik'])
    assert.ok(polish.texts.has(text), text);
  for (const text of ['R should be positive', 'Loading the program…', 'Save As', 'Quantity', 'Close', 'Guide'])
    assert.ok(english.texts.has(text), text);
  // As on the desktop: a text in both languages is Polish left over when it holds
  // a word of three letters or more that both languages do not write alike.
  const alike = new Set(['Ostrel', 'Halvik', 'Start', 'Stop', 'Dirac', 'sin', 'exp', 'English', 'Polski', 'Ctrl', 'Shift']);
  const left = [...english.texts].filter((text) => polish.texts.has(text) &&
      (text.match(/\p{L}{3,}/gu) || []).some((word) => !alike.has(word)));
  assert.deepEqual(left, []);
});

await step('while the module loads the page shows a progress bar and says so in its language; a module that does not load is said in it too', async () => {
  for (const [language, loading, failure] of [['pl', 'Ładowanie programu…', 'Nie udało się uruchomić programu: '],
                                              ['en', 'Loading the program…', 'The program could not start: ']]) {
    const p = await browser.newPage();
    try {
      // The module from the network, not from a service worker's cache.
      await p.setBypassServiceWorker(true);
      await p.setRequestInterception(true);
      let held = null;
      p.on('request', (request) => {
        if (request.url().endsWith('.wasm')) held = request;
        else request.continue();
      });
      await p.goto(`${url}?lang=${language}`, { waitUntil: 'domcontentloaded' });
      for (let i = 0; i < 200 && !held; ++i) await new Promise((r) => setTimeout(r, 25));
      assert.ok(held, 'the module was never asked for');
      assert.deepEqual(await p.evaluate(() => [!!document.querySelector('#ostrel-loading progress'),
                                               document.querySelector('#ostrel-progress').getAttribute('aria-label'),
                                               document.getElementById('ostrel-note').textContent]),
                       [true, loading, loading]);
      await held.abort('failed');
      await p.waitForFunction((prefix) => document.getElementById('ostrel-note').textContent.startsWith(prefix),
                              { timeout: 20000 }, failure);
      assert.equal(await p.$('#ostrel-progress'), null);
    } finally {
      await p.close();
    }
  }
});

// --- the page on every device ---
await part('device');

await step('the keyboard alone: Tab walks the form in the core\'s order, Enter on Start runs, Shift+F10 on u(t) opens its menu and Siatka switches the grid on; names and announcements for a screen reader', async () => {
  await command(SPEED_INSTANT);
  const ids = { A11: 1000, A12: 1003, A21: 1004, A22: 1005, B1: 1006, B2: 1008, Ar11: 1064, Ar12: 1065, Ar21: 1066,
                Ar22: 1067, Br1: 1068, Br2: 1069, X01: 1015, X02: 1016, Y01: 1031, Q11: 1001, Q12: 1007, Q21: 1010,
                Q22: 1019, R, F11: 1002, F12: 1024, F21: 1025, F22: 1026, MODE, TK, TR, START, CLEAR_ALL, AMPLITUDE: 1027,
                DIRAC_X: 1022, STEP_X: 1023, RANDOM_X: 1029, DIRAC_U: 1009, STEP_U: 1011, RANDOM_U: 1036,
                X1: 1020, PHASE: 1012, X2: 1021, U: 1013 };
  // The state mode: C, the reference, Pauza and Stop are disabled and passed over.
  const expected = Object.values(ids);
  await page.focus(sel(A11));
  const walked = [await page.evaluate(() => Number(document.activeElement.dataset.id))];
  for (let i = 1; i < expected.length; ++i) {
    await page.keyboard.press('Tab');
    walked.push(await page.evaluate(() => Number(document.activeElement.closest('[data-id]')?.dataset.id ?? -1)));
  }
  assert.deepEqual(walked, expected);
  assert.deepEqual(await page.$eval(sel(CLEAR_ALL), (el) => [el.tagName, el.getAttribute('aria-label')]),
                   ['BUTTON', 'Czyści wszystkie wykresy']);
  assert.equal(await page.$eval(sel(TK), (el) => el.getAttribute('aria-label')), 'Czas końcowy');

  // Back to Start by Shift+Tab, and Enter: the run, announced at its end.
  while (await page.evaluate(() => Number(document.activeElement.closest('[data-id]')?.dataset.id)) !== START) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  await page.keyboard.press('Enter');
  await waitIdle();
  await page.waitForFunction(() => document.querySelector('.ostrel-live').textContent !== '', { timeout: 10000 });
  assert.deepEqual(await page.$eval('.ostrel-live', (el) => [el.getAttribute('aria-live'), el.textContent]),
                   ['polite', 'Przebieg zakończony: J(u)=0.413059']);
  // On to u(t), Shift+F10 and the arrows to Siatka.
  while (await page.evaluate(() => Number(document.activeElement.closest('[data-id]')?.dataset.id)) !== 1013)
    await page.keyboard.press('Tab');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  await page.waitForSelector('.ostrel-menu', { visible: true });
  const inPlot = await page.evaluate(() => {
    const menu = document.querySelector('.ostrel-menu').getBoundingClientRect();
    const plot = document.querySelector('[data-id="1013"]').getBoundingClientRect();
    // At the plot's middle, moved as far as the view needs to show it whole.
    return menu.left < plot.right && menu.right > plot.left && menu.top < plot.bottom && menu.bottom > plot.top;
  });
  assert.ok(inPlot, 'the menu did not open at the plot');
  for (let i = 0; i < 20 && await page.evaluate(() => Number(document.querySelector('.ostrel-menu .active')?.dataset.cmd ?? 0)) !== cmd.grid; ++i)
    await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const rows = await page.evaluate(() => window.ostrel.plotMenu(1013));
  assert.equal(rows.find((row) => row.command === cmd.grid)?.checked, true, JSON.stringify(rows));
});

await step('a phone of 360x740 at a density of 3: nothing scrolls sideways, the canvases have three pixels per CSS pixel, and a run gives the desktop\'s J(u)', async () => {
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction(() => document.querySelector('.ostrel-form').offsetWidth === 360, { timeout: 10000 });
  const plots = `${PLOTS.map((id) => `${sel(id)} canvas`).join(',')}`;
  await page.waitForFunction((s) => [...document.querySelectorAll(s)].every((c) => c.clientWidth > 0 && c.width === 3 * c.clientWidth),
                             { timeout: 10000 }, plots);
  assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]),
                   [360, 360]);
  const canvases = await page.$$eval(plots, (cs) => cs.map((c) => [c.width, c.height, c.clientWidth, c.clientHeight]));
  for (const [w, h, cw, ch] of canvases) assert.deepEqual([w, h], [3 * cw, 3 * ch]);
  // Every control of the form lies in the page's width.
  const outside = await page.$$eval('.ostrel-control', (els) => els.filter((el) => el.offsetParent && el.getBoundingClientRect().right > 360)
      .map((el) => el.dataset.id || el.className));
  assert.deepEqual(outside, []);
  await page.click(sel(START));
  await waitIdle();
  assert.match(await text(STATUS), /J\(u\)=0\.413059$/);
  await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1 });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction(() => document.querySelector('.ostrel-form').offsetWidth === 1100, { timeout: 10000 });
});

await step('a long touch on a plot opens its menu where the finger is; a short one, or one that moves, does not', async () => {
  const box = await page.$eval(`${sel(1020)} canvas`, (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  const [x, y] = [Math.round(box[0] + box[2] / 2), Math.round(box[1] + box[3] / 2)];
  const menuShown = () => page.evaluate(() => [...document.querySelectorAll('.ostrel-menu')]
      .some((menu) => menu.style.display !== 'none' && menu.getBoundingClientRect().width > 0));
  const hold = async (ms, moveBy = 0) => {
    await page.touchscreen.touchStart(x, y);
    if (moveBy) await page.touchscreen.touchMove(x + moveBy, y);
    await new Promise((r) => setTimeout(r, ms));
    await page.touchscreen.touchEnd();
  };
  await hold(150);
  assert.equal(await menuShown(), false, 'a short touch opened the menu');
  await hold(800, 30);
  assert.equal(await menuShown(), false, 'a touch that moved opened the menu');
  await hold(800);
  assert.equal(await menuShown(), true, 'a long touch did not open the menu');
  const at = await page.$eval('.ostrel-menu', (menu) => { const r = menu.getBoundingClientRect(); return [r.left, r.top]; });
  assert.ok(Math.abs(at[0] - x) <= 2 && Math.abs(at[1] - y) <= 2, `the menu opened at ${at}, the finger at ${[x, y]}`);
  await page.keyboard.press('Escape');
});

await step('the manifest names the program, its start, its colour and its icons of 192 and 512 pixels', async () => {
  const manifest = JSON.parse(readFileSync(join(args.site, 'manifest.webmanifest'), 'utf8'));
  assert.deepEqual([manifest.short_name, manifest.start_url, manifest.display, /^#[0-9a-f]{6}$/.test(manifest.theme_color)],
                   ['Ostrel', './', 'standalone', true]);
  const size = (file) => {
    const png = readFileSync(join(args.site, file));
    return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
  };
  assert.deepEqual(manifest.icons.map((icon) => [icon.sizes, size(icon.src), icon.type]),
                   [['192x192', '192x192', 'image/png'], ['512x512', '512x512', 'image/png']]);
  assert.equal(await page.$eval('link[rel="manifest"]', (link) => link.getAttribute('href')), 'manifest.webmanifest');
});

await step('once opened, the page is kept by its service worker in one cache named after the version and the site\'s files, and opens and runs with the server gone', async () => {
  const own = await serve(args.site);  // a server of its own, to stop
  const p = await browser.newPage();
  let running = true;
  try {
    await p.setViewport({ width: 1100, height: 700 });
    await p.goto(own.url);
    await p.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const kept = await p.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('ostrel-'));
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname).sort() };
    });
    // The version of the project, its one source.
    const version = /project\(Ostrel VERSION ([0-9.]+)/.exec(readFileSync(join(args.examples, '..', 'CMakeLists.txt'), 'utf8'))[1];
    assert.equal(kept.names.length, 1, kept.names.join());
    assert.match(kept.names[0], new RegExp(`^ostrel-${version.replace(/\./g, '\\.')}-[0-9a-f]{16}$`));
    const site = readdirSync(args.site).filter((name) => name !== 'sw.js').map((name) => `/${name}`);
    assert.deepEqual(kept.files, ['/', ...site].sort());
    // The server gone, the page opens again and runs the initial form.
    own.server.kill();
    running = false;
    await new Promise((resolve) => own.server.once('exit', resolve));
    await p.reload();
    await p.waitForFunction(() => window.ostrelPage, { timeout: 20000 });
    await command(SPEED_INSTANT, p);
    await p.click(sel(START));
    await p.waitForFunction((start) => !document.querySelector(start).disabled, { timeout: 60000, polling: 20 }, sel(START));
    assert.match(await p.$eval(sel(STATUS), (el) => el.textContent), /J\(u\)=0\.413059$/);
  } finally {
    if (running) own.server.kill();
    await p.close();
  }
});

// Whichever parts ran.
currentPart = args.part || PARTS[0];
await step('no script errors and no browser dialogs', async () => {
  assert.deepEqual(pageErrors, []);
});

await browser.close();
server.kill();
// A Start's sweeps as probeStart saw them.
function sweepReport(name, p) {
  if (!p) return `${name} Start not measured`;
  return `${name} Start ${p.took.toFixed(0)} ms to the run (the module worked ${p.work.toFixed(0)} ms, ` +
         `${(p.took / p.work).toFixed(3)}x), at most ${p.longest.toFixed(1)} ms without an event ` +
         `(${p.served} served; the page's own time between the module's calls ` +
         `${p.between.map((ms) => ms.toFixed(1)).join(', ')} ms)`;
}
const size = ['ostrel.wasm', 'ostrel.js'].reduce((sum, f) => sum + statSync(join(args.site, f)).size, 0);
const report = [];
if (measured.firstPaint !== undefined) report.push(`first paint ${measured.firstPaint.toFixed(0)} ms after navigation`);
if (measured.firstPaintCached !== undefined) report.push(`first paint ${measured.firstPaintCached.toFixed(0)} ms from the cache`);
if (measured.run !== undefined) report.push(`default run ${measured.run} ms from Start to its end`);
if (measured.sweeps) report.push(sweepReport('default', measured.sweeps));
if (measured.trackingSweeps) report.push(sweepReport('tracking', measured.trackingSweeps));
if (measured.examples) report.push(`the examples at Natychmiast ${measured.examples.join(', ')} ms from Start to their end`);
if (measured.defaultInstant !== undefined) report.push(`the initial form at Natychmiast ${measured.defaultInstant} ms`);
report.push(`.wasm + .js ${size} bytes`);
console.log(`measured: ${report.join('; ')}`);
rmSync(work, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
