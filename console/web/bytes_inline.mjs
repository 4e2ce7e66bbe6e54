// A step of the web build: files' bytes as a script's strings, for a page
// that must work from file://, where a browser fetches nothing beside it.
// Each is written as wasm_inline.mjs writes a program's WebAssembly
// (byteliteral.mjs), with '<' escaped too, so that a stub's markup (its
// </script> above all) is no markup wherever the script is put.
//
//   node bytes_inline.mjs VAR OUT.js KEY=FILE...
//
// writes var VAR = {"KEY": "...", ...};

import fs from 'node:fs';
import {byteliteral} from './byteliteral.mjs';

const [name, out, ...files] = process.argv.slice(2);
const entries = files.map((named) => {
  const at = named.indexOf('=');
  const bytes = fs.readFileSync(named.slice(at + 1));
  return `${JSON.stringify(named.slice(0, at))}: ${byteliteral(bytes, {0x3c: '\\x3c'})}`;
});
fs.writeFileSync(out, `var ${name} = {\n${entries.join(',\n')}\n};\n`);
