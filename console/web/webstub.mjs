// A step of the web build: the web page stub, the page of an edition with
// no records, as one file of named parts (import/webpage.h says its form)
// that a tool fills with an edition's records, word and origin.
//
//   node webstub.mjs OUT KIND:NAME:PATH ...

import fs from 'node:fs';

const [out, ...parts] = process.argv.slice(2);
const chunks = [Buffer.from('tickerlookup web page stub\n')];
for (const part of parts) {
  const [kind, name, ...rest] = part.split(':');
  const bytes = fs.readFileSync(rest.join(':'));
  chunks.push(Buffer.from(`${kind} ${bytes.length} ${name}\n`), bytes, Buffer.from('\n'));
}
chunks.push(Buffer.from('end\n'));
fs.writeFileSync(out, Buffer.concat(chunks));
