// A step of the web build: files' bytes as a script's strings, for a page
// that must work from file://, where a browser fetches nothing beside it.
// Each byte is the character of that code (U+0000 to U+00FF), as
// wasm_inline.mjs writes a program's WebAssembly, so text stays text.
//
//   node bytes_inline.mjs VAR OUT.js KEY=FILE...
//
// writes var VAR = {"KEY": "...", ...};

import fs from 'node:fs';

const [name, out, ...files] = process.argv.slice(2);
const escapes = {0x22: '\\"', 0x5c: '\\\\', 0x0a: '\\n', 0x0d: '\\r', 0x3c: '\\x3c'};

function literal(bytes) {
  const parts = [];
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (escapes[b]) {
      parts.push(escapes[b]);
    } else if (b === 0) {
      const next = bytes[i + 1];
      parts.push(next >= 0x30 && next <= 0x39 ? '\\x00' : '\\0');
    } else {
      parts.push(String.fromCharCode(b));
    }
  }
  return '"' + parts.join('') + '"';
}

const entries = files.map((spec) => {
  const at = spec.indexOf('=');
  return `${JSON.stringify(spec.slice(0, at))}: ${literal(fs.readFileSync(spec.slice(at + 1)))}`;
});
fs.writeFileSync(out, `var ${name} = {\n${entries.join(',\n')}\n};\n`);
