// wasm_inline.mjs's script gives back the module's bytes exactly: a module
// whose data is every byte value, and those that a string literal escapes
// (a NUL before a digit, quotes, backslash, line ends) side by side.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';

function leb(n) {
  const out = [];
  do {
    let b = n & 0x7f;
    n >>>= 7;
    if (n) b |= 0x80;
    out.push(b);
  } while (n);
  return out;
}

function section(id, content) {
  return [id, ...leb(content.length), ...content];
}

// A module of one memory, exported as m, that holds data from address 0.
function module(data) {
  const segment = [1, 0, 0x41, 0, 0x0b, ...leb(data.length), ...data];
  return Uint8Array.from([
    0x00, 0x61, 0x73, 0x6d, 1, 0, 0, 0,
    ...section(5, [1, 0, 1]),
    ...section(7, [1, 1, 0x6d, 2, 0]),
    ...section(11, segment),
  ]);
}

test('the inlined module holds the same bytes', async () => {
  const data = [...Array(256).keys()];
  for (const s of ['\0' + '7', '\0' + 'A', '\0\0', '"\\\n\r', '\\0', '\r\n', '\xff\x80']) {
    for (const c of s) data.push(c.charCodeAt(0));
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wasm-inline-'));
  try {
    fs.writeFileSync(path.join(dir, 'in.wasm'), module(data));
    fs.writeFileSync(path.join(dir, 'in.js'), '// the program\n');
    execFileSync(process.execPath, [new URL('wasm_inline.mjs', import.meta.url).pathname,
      path.join(dir, 'in.js'), path.join(dir, 'in.wasm'), path.join(dir, 'out.js')]);
    const script = fs.readFileSync(path.join(dir, 'out.js'), 'utf8');
    assert.ok(!script.includes('\0'), 'a NUL is written as an escape');
    assert.ok(script.endsWith('// the program\n'));
    const context = {WebAssembly};
    vm.runInNewContext(script, context);
    const instance = await WebAssembly.instantiate(await context.tickerlookupwasm);
    const memory = new Uint8Array(instance.exports.m.buffer, 0, data.length);
    assert.deepEqual([...memory], data);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
