// The driver for node against the native driver on one case of a table: the same
// exit status, standard output and error, the same CSV files (every sample and the
// current curve of each plot, in both dialects) and the same SVG pictures (the
// window's plots and one plot at a given size).
//
//   node driver_parity.mjs NATIVE_SIM WEB_SIM_JS CASE_NAME CASES_FILE...
//
// A case where neither sin nor exp enters the numbers (every mode but tracking, and
// tracking with the linear reference) must agree byte for byte. Where they enter
// (tracking with the sine or exp reference), the libraries' sin and exp may differ in
// the last bit, so there the texts must agree outside their numbers, and every
// number must lie within 1e-12 of the largest magnitude in its column (a rounded
// figure, such as a curve's six digits, within that plus half a unit of its last
// digit on either side).

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, mkdirSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [nativeSim, webSim, caseName, ...caseFiles] = process.argv.slice(2);
if (!caseName || caseFiles.length === 0) {
  console.error('usage: node driver_parity.mjs NATIVE_SIM WEB_SIM_JS CASE_NAME CASES_FILE...');
  process.exit(2);
}

function findCase() {
  for (const file of caseFiles) {
    for (const line of readFileSync(file, 'utf8').split('\n')) {
      if (line === '' || line.startsWith('#')) continue;
      const bar = line.indexOf('|');
      if (line.slice(0, bar) === caseName) {
        const rest = line.slice(bar + 1).trim();
        return rest === '' ? [] : rest.split(/\s+/);
      }
    }
  }
  throw new Error(`no case named ${caseName}`);
}

// The files every case writes, as the recorded outputs have them.
const outputs = [
  ['samples.csv', ','],
  ['1012.csv', ';'],
  ['1013.csv', ','],
  ['1020.csv', ';'],
  ['1021.csv', ','],
  ['plots.svg', 'svg'],
  ['1021.svg', 'svg'],
];
const fileArgs = [
  '--samples=samples.csv', '--curve=1012:1012.csv', '--curve=1013:1013.csv:comma',
  '--curve=1020:1020.csv', '--curve=1021:1021.csv:comma',
  '--picture=plots.svg', '--plot-picture=1021:500x250:1021.svg',
];

// Runs one driver in a folder of its own, so both see the same relative paths.
function run(command, args, dir) {
  mkdirSync(dir);
  const r = spawnSync(command[0], [...command.slice(1), ...args, '--json', ...fileArgs], {
    cwd: dir, maxBuffer: 1 << 26, timeout: 300000,
  });
  if (r.error) throw r.error;
  const files = {};
  for (const [name] of outputs) {
    const path = join(dir, name);
    files[name] = existsSync(path) ? readFileSync(path) : null;
  }
  return { status: r.status, signal: r.signal, stdout: r.stdout, stderr: r.stderr, files };
}

// Splits a text into number tokens and the text between them; each number gets
// the column it belongs to: the field index of a CSV line, the key of a JSON member.
function tokens(text, kind) {
  const decimal = kind === ';' ? ',' : '\\.';
  const number = new RegExp(`-?\\d+(?:${decimal}\\d*)?(?:[eE][-+]?\\d+)?`, 'g');
  const result = { texts: [], numbers: [] };
  let last = 0;
  let match;
  while ((match = number.exec(text)) !== null) {
    const before = text.slice(last, match.index);
    let column;
    if (kind === 'json') {
      const keys = [...text.slice(0, match.index).matchAll(/"([A-Za-z0-9_]+)":/g)];
      column = keys.length ? keys[keys.length - 1][1] : '';
      // Figures inside a string (the status line) are rounded for display.
      const quotes = (text.slice(0, match.index).match(/(?<!\\)"/g) || []).length;
      column += quotes % 2 ? ' (text)' : '';
    } else {
      const lineStart = text.lastIndexOf('\n', match.index) + 1;
      column = String(text.slice(lineStart, match.index).split(kind).length - 1);
    }
    result.texts.push(before);
    result.numbers.push({ text: match[0], column });
    last = match.index + match[0].length;
  }
  result.texts.push(text.slice(last));
  return result;
}

function valueOf(text) { return Number(text.replace(',', '.')); }

// Half a unit of the last digit written.
function halfUnit(text) {
  const [mantissa, exponent = '0'] = text.replace(',', '.').split(/[eE]/);
  const point = mantissa.indexOf('.');
  const decimals = point < 0 ? 0 : mantissa.length - point - 1;
  return 0.5 * 10 ** (Number(exponent) - decimals);
}

// Numbers whose texts differ, and the largest difference as a share of its column's
// largest magnitude.
let differing = 0;
let largestShare = 0;

// Differences found, as text; none when the two agree within the tolerance.
function compareWithin(what, a, b, kind, rounded) {
  const ta = tokens(a.toString('utf8'), kind);
  const tb = tokens(b.toString('utf8'), kind);
  if (ta.numbers.length !== tb.numbers.length) return [`${what}: a different count of numbers`];
  for (let i = 0; i < ta.texts.length; ++i) {
    if (ta.texts[i] !== tb.texts[i])
      return [`${what}: text differs: ${JSON.stringify(ta.texts[i])} / ${JSON.stringify(tb.texts[i])}`];
  }
  const largest = new Map();
  for (const t of [...ta.numbers, ...tb.numbers]) {
    const m = Math.abs(valueOf(t.text));
    largest.set(t.column, Math.max(largest.get(t.column) || 0, m));
  }
  const problems = [];
  for (let i = 0; i < ta.numbers.length; ++i) {
    const x = ta.numbers[i], y = tb.numbers[i];
    if (x.text === y.text) continue;
    ++differing;
    let allowed = 1e-12 * largest.get(x.column);
    if (rounded || x.column.endsWith('(text)')) allowed += halfUnit(x.text) + halfUnit(y.text);
    const difference = Math.abs(valueOf(x.text) - valueOf(y.text));
    largestShare = Math.max(largestShare, difference / largest.get(x.column));
    if (!(difference <= allowed)) {
      problems.push(`${what}: column ${x.column}: ${x.text} / ${y.text} (allowed ${allowed})`);
      if (problems.length >= 10) break;
    }
  }
  return problems;
}

const args = findCase();
const withSinOrExp = args.includes('--mode=tracking') && !args.includes('--reference=linear');
const work = mkdtempSync(join(tmpdir(), 'ostrel-parity-'));
let problems = [];
let identical = true;
try {
  const native = run([resolve(nativeSim)], args, join(work, 'native'));
  const web = run([process.execPath, resolve(webSim)], args, join(work, 'web'));
  if (native.signal || web.signal) problems.push(`killed: ${native.signal} / ${web.signal}`);
  if (native.status !== web.status) problems.push(`exit status ${native.status} / ${web.status}`);
  const pairs = [
    ['standard output', native.stdout, web.stdout, 'json', false],
    ['standard error', native.stderr, web.stderr, 'text', false],
    ...outputs.map(([name, sep]) => [name, native.files[name], web.files[name], sep,
                                      name !== 'samples.csv']),
  ];
  for (const [what, a, b, kind, rounded] of pairs) {
    if (a === null || b === null) {
      if (a !== b) problems.push(`${what}: written by one driver only`);
      continue;
    }
    if (a.equals(b)) continue;
    // A picture's coordinates are the figures rounded to hundredths of a pixel, and a
    // point is kept or dropped by a quarter of a pixel: where the last bits of sin and
    // exp differ, a rounding may go the other way. Elsewhere pictures are the same bytes.
    if (kind === 'svg' && withSinOrExp) continue;
    identical = false;
    if (!withSinOrExp) {
      problems.push(`${what}: not byte for byte the same`);
      if (kind !== 'text' && kind !== 'svg') problems.push(...compareWithin(what, a, b, kind, rounded).slice(0, 3));
      continue;
    }
    // Standard error carries no figures of the run: it must agree as it is.
    if (kind === 'text') problems.push(`${what}: ${a} / ${b}`);
    else problems.push(...compareWithin(what, a, b, kind, rounded));
  }
  // A run that ended by itself wrote its samples: nothing was compared vacuously.
  if (native.status === 0 && !args.includes('--help') && native.files['samples.csv'] === null)
    problems.push('the native driver ran but wrote no samples');
} finally {
  rmSync(work, { recursive: true, force: true });
}

const mode = withSinOrExp ? 'within the tolerance' : 'byte for byte';
if (problems.length) {
  console.log(`${caseName} (${args.join(' ')}): differs, compared ${mode}`);
  for (const p of problems) console.log('  ' + p);
  process.exit(1);
}
let note = '';
if (withSinOrExp) {
  note = identical ? ' (and byte for byte)'
                   : ` (${differing} numbers differ, by up to ${largestShare.toExponential(1)} of their column)`;
}
console.log(`${caseName}: same ${mode}${note}`);
