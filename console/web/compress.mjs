// Beside each file of a folder that a server may send compressed, its gzip
// and brotli copies (name.gz, name.br), at the best compression, for a
// server that sends them as they are (see doc/web.md); those left from
// before are made afresh, and a copy no smaller than its file is left out.
// The folder's own files only, not those of the folders within it.
//
//   node compress.mjs FOLDER STAMP     STAMP is touched when done

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [folder, stamp] = process.argv.slice(2);
if (!stamp) {
  console.error('usage: node compress.mjs FOLDER STAMP');
  process.exit(2);
}
// Text: what compresses.  A font in WOFF2 and a picture are compressed
// already.
const kinds = new Set(['.html', '.js', '.css', '.txt', '.svg', '.webmanifest']);
// Below about one network packet a copy saves nothing worth a second file.
const smallest = 1400;

for (const name of fs.readdirSync(folder)) {
  if (name.endsWith('.gz') || name.endsWith('.br')) fs.rmSync(path.join(folder, name));
}
for (const name of fs.readdirSync(folder)) {
  const file = path.join(folder, name);
  if (!kinds.has(path.extname(name)) || !fs.statSync(file).isFile()) continue;
  const body = fs.readFileSync(file);
  if (body.length < smallest) continue;
  const copies = {
    '.gz': zlib.gzipSync(body, {level: 9}),
    '.br': zlib.brotliCompressSync(body, {params: {
      [zlib.constants.BROTLI_PARAM_MODE]: zlib.constants.BROTLI_MODE_TEXT,
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    }}),
  };
  for (const [suffix, copy] of Object.entries(copies)) {
    if (copy.length < body.length) fs.writeFileSync(file + suffix, copy);
  }
}
fs.mkdirSync(path.dirname(stamp), {recursive: true});
fs.writeFileSync(stamp, '');
