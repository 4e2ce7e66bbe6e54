// The web pages' size and speed in headless Chromium, for doc/web.md:
//
//   size      every byte the page loads, as served (no compression) and as
//             gzip -9 would send it, for KOLT and the 12,000-record T12K
//             (the test edition the build makes)
//   start-up  from the start of loading to the first prompt, waiting for keys
//   miss      a query that finds nothing in T12K: from Enter's key event to
//             the program's table foot and prompt written (the search), and
//             to the terminal having taken them in
//
//   node bench/web_bench.mjs [BUILD]   the build folder, build by default
//
// Each time is the median of several runs on fresh pages.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, serve, settled} from '../console/web/browser.mjs';

const build = path.resolve(process.argv[2] || 'build');
// The editions' pages and the test editions' (T12K's), side by side.
const root = fs.mkdtempSync(path.join(build, 'web-bench-'));
fs.symlinkSync(path.join(build, 'web', 'kolt'), path.join(root, 'kolt'));
fs.symlinkSync(path.join(build, 'test-editions', 'web', 't12k'), path.join(root, 't12k'));
const server = await serve(root);
const browser = await launch();

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

async function open(word) {
  const page = await browser.newPage();
  server.served.clear();
  await page.goto(server.url + word + '/');
  await settled(page);
  return page;
}

async function size(word) {
  const page = await open(word);
  await page.close();
  let raw = 0;
  let gzipped = 0;
  const files = [];
  for (const [url, bytes] of server.served) {
    const body = fs.readFileSync(path.join(root, url.endsWith('/') ? url + 'index.html' : url));
    const packed = zlib.gzipSync(body, {level: 9}).length;
    raw += bytes;
    gzipped += packed;
    files.push(`${url.endsWith('/') ? 'index.html' : path.basename(url)} ${bytes}`);
  }
  const program = fs.statSync(path.join(root, word, word + '.js')).size;
  console.log(`size ${word}: ${raw} bytes loaded (${gzipped} gzipped); ` +
              `program and listing ${program} bytes; ${files.join(', ')}`);
}

async function startup(word, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const page = await open(word);
    // Settled shows the prompt drawn; its time since the navigation began.
    times.push(await page.evaluate(() => window.session.lastdrawn));
    await page.close();
  }
  console.log(`start-up ${word}: ${median(times).toFixed(1)} ms to the prompt ` +
              `(median of ${runs})`);
}

async function miss(word, runs) {
  const page = await open(word);
  const search = [];
  const drawn = [];
  for (let i = 0; i < runs; i++) {
    await page.keyboard.type('QQQQQ');
    await settled(page);
    await page.evaluate(() => window.term.textarea.addEventListener('keydown', (e) => {
      window.session.keytime = e.timeStamp;
    }, {once: true, capture: true}));
    await page.keyboard.press('Enter');
    await settled(page);
    const t = await page.evaluate(() => window.session);
    search.push(t.lastoutput - t.keytime);
    drawn.push(t.lastdrawn - t.keytime);
  }
  await page.close();
  console.log(`miss ${word}: ${median(search).toFixed(2)} ms from the key to the foot ` +
              `written, ${median(drawn).toFixed(2)} ms to the foot in the terminal ` +
              `(median of ${runs})`);
}

try {
  await size('kolt');
  await size('t12k');
  await startup('kolt', 15);
  await startup('t12k', 15);
  await miss('t12k', 30);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(root, {recursive: true, force: true});
}
