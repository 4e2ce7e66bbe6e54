// A step of the web build: puts a program's WebAssembly into its script, as
// a browser will not fetch a .wasm from a file:// page.  Each byte is the
// character of that code (U+0000 to U+00FF) in a string literal, so the
// listing's text stays text, which compresses as well as the listing itself
// when the page is sent gzipped (base64, emscripten's SINGLE_FILE, does
// not).  The script compiles it at once, while the page still waits for its
// font, and wasm_pre.js has the program instantiate what it compiled.
//
//   node wasm_inline.mjs PROGRAM.js PROGRAM.wasm OUT.js

import fs from 'node:fs';
import {byteliteral} from './byteliteral.mjs';

const [script, wasm, out] = process.argv.slice(2);
const bytes = fs.readFileSync(wasm);
const decode = `function (text) {
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}`;
fs.writeFileSync(out, `var tickerlookupwasm = WebAssembly.compile((${decode})(` +
                      byteliteral(bytes) + '));\n' + fs.readFileSync(script, 'utf8'));
