// Writes a service worker with its version: a hash of every file it keeps,
// so that its bytes change whenever one of them does, and a returning
// visitor's browser takes the new build (console/web/sw.js.in).
//
//   node sw_version.mjs IN OUT
//       IN the worker as configured, its file list filled in; OUT the
//       worker in the folder that holds those files

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [input, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node sw_version.mjs IN OUT');
  process.exit(2);
}
const text = fs.readFileSync(input, 'utf8');
const files = JSON.parse(text.match(/^const files = (\[.*\]);$/m)[1]);
const hash = crypto.createHash('sha256');
// './' is the folder's index.html, listed again by name.
for (const file of new Set(files.map((f) => f === './' ? 'index.html' : f))) {
  hash.update(file + '\0');
  hash.update(fs.readFileSync(path.join(path.dirname(output), file)));
  hash.update('\0');
}
const version = hash.digest('hex').slice(0, 20);
const stamped = text.replace(/^const version = '[^']*';$/m, `const version = '${version}';`);
if (stamped === text && !text.includes(version)) {
  console.error(`sw_version.mjs: ${input} has no version line`);
  process.exit(1);
}
fs.writeFileSync(output, stamped);
