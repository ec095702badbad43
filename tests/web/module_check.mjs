// The browser module loads (under node, handed its .wasm as the page's loader would
// fetch it) and runs the core: its version, and a default run whose J(u) is the
// native driver's to the last bit.
//
//   node module_check.mjs SITE_DIR NATIVE_SIM VERSION

import { spawnSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import assert from 'node:assert/strict';

const [site, nativeSim, version] = process.argv.slice(2);
for (const name of ['index.html', 'ostrel.js', 'ostrel.wasm', 'ostrel.png'])
  assert.ok(existsSync(join(site, name)), `the site has no ${name}`);
assert.match(readFileSync(join(site, 'index.html'), 'utf8'), /<script src="ostrel\.js">/);

const createOstrel = createRequire(import.meta.url)(resolve(site, 'ostrel.js'));
const ostrel = await createOstrel({ wasmBinary: readFileSync(join(site, 'ostrel.wasm')) });
assert.equal(ostrel.version(), version);

const native = spawnSync(nativeSim, ['--json'], { encoding: 'utf8' });
assert.equal(native.status, 0, native.stderr);
// The shortest text of J reads back as the very double the native run computed.
const J = Number(/"J":([^,]+),/.exec(native.stdout)[1]);
const run = ostrel.defaultRun();
assert.equal(run.J, J);
assert.equal(run.samples, 200000);
assert.match(run.status, /J\(u\)=0\.413059$/);
console.log(`module ${version}: J(u) = ${run.J}, as the native driver's`);
