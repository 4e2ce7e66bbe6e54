// The plain JavaScript program that bench/web_bench.mjs times the program's
// page against: the same session written as plain JavaScript over the
// records of records.js (an array of 30-character strings, searched with
// includes).  It takes the program's place in the same page (index.html,
// page.js, the terminal library and the font), through the same calls, so
// that only the program differs.  Its output is gathered and written to the
// terminal when a key is needed, as the program's is.  It takes the keys
// the benchmark types, ASCII, and leaves out the program's code page 437
// characters at the prompt.
'use strict';

function createTickerLookup(page) {
  // The page takes the program's output as UTF-8 bytes.
  const encoder = new TextEncoder();
  let output = '';

  function flush() {
    if (output !== '') page.pageoutput(encoder.encode(output));
    output = '';
  }

  function key() {
    flush();
    return page.pagekey();
  }

  async function readline() {
    let line = '';
    for (;;) {
      const k = await key();
      if (k === 13 || k === 10) break;
      if (k === 0x7f || k === 8) {
        if (line !== '') output += '\b \b';
        line = line.slice(0, -1);
      } else if (k === 0x15) {
        output += '\b \b'.repeat(line.length);
        line = '';
      } else if (k === 4) {
        if (line === '') return '';
      } else if (k >= 0x20 && k < 0x7f && line.length < 255) {
        line += String.fromCharCode(k);
        output += line[line.length - 1];
      }
    }
    output += '\n';
    return line.slice(0, 31);
  }

  async function run() {
    page.pageopened(exchange, records.length);
    output += texts.bannerhead + exchange + texts.bannertail;
    for (let first = true; ; first = false) {
      output += texts.prompt;
      if (!first) page.pagedropkeys();
      const line = await readline();
      if (line === '') break;
      const query = line.replace(/[a-z]+/g, (s) => s.toUpperCase());
      output += texts.tablehead;
      for (const record of records) {
        if (!record.includes(query)) continue;
        output += texts.rowleft + record.slice(0, 25) + texts.rowseparator +
            record.slice(25) + texts.rowright;
        if (await key() === 27) break;
      }
      output += texts.tablefoot;
    }
    output += texts.farewell;
    flush();
    page.pageended();
  }

  run();
}
