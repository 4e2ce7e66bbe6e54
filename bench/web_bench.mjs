// The web pages' size and speed (doc/web.md) in headless Chromium against
// the plain JavaScript page (bench/plainlookup.js in the same page), side
// by side in one run, for KOLT and the 12,000-record T12K (the test edition
// the build makes):
//
//   size      every byte the page loads, as served (no compression) and as
//             gzip -9 would send it
//   start-up  from the start of loading to the first prompt drawn, waiting
//             for keys
//   miss      a query that finds nothing in T12K: from Enter's key event to
//             the table's foot and the next prompt written (the search),
//             and to the terminal having drawn them
//
//   node bench/web_bench.mjs [BUILD [MEASURE...]]
//
// BUILD is the build folder, build by default; MEASURE one of size,
// start-up and miss, all three by default.
//
// The runs of the two pages alternate.  Each line gives both pages' min and
// median and the ratios of those, the program's page over the plain one.
// Before timing, the two pages' screens after the same session are compared.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, pagescreen, serve, settled} from '../console/web/browser.mjs';

const build = path.resolve(process.argv[2] || 'build');
const measures = process.argv.length > 3 ? process.argv.slice(3) : ['size', 'start-up', 'miss'];
const root = fs.mkdtempSync(path.join(build, 'web-bench-'));
const pages = {
  'kolt': path.join(build, 'web', 'kolt'),
  't12k': path.join(build, 'test-editions', 'web', 't12k'),
  'plain-kolt': path.join(build, 'bench', 'web', 'kolt'),
  'plain-t12k': path.join(build, 'bench', 'web', 't12k'),
};
for (const [name, dir] of Object.entries(pages)) fs.symlinkSync(dir, path.join(root, name));
// Cross-origin isolated, the page's clock counts in 5 us steps, not 100 us.
const server = await serve(root, {headers: {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
}});
const browser = await launch();

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

// One line of figures: the program's and the plain page's min and median,
// and their ratios.
function report(what, unit, digits, program, plain) {
  const f = (x) => x.toFixed(digits);
  const pmin = Math.min(...program);
  const qmin = Math.min(...plain);
  const pmed = median(program);
  const qmed = median(plain);
  console.log(`${what}: program ${f(pmin)} / ${f(pmed)} ${unit}, plain ${f(qmin)} / ` +
              `${f(qmed)} ${unit} (min / median of ${program.length}); ` +
              `ratio ${(pmin / qmin).toFixed(2)}x / ${(pmed / qmed).toFixed(2)}x`);
}

// Each load is a first visit's: the pages' service workers are bypassed,
// so that every file comes from the server.
async function open(name) {
  const page = await browser.newPage();
  await page.setBypassServiceWorker(true);
  server.served.clear();
  await page.goto(server.url + name + '/');
  await settled(page);
  return page;
}

async function size(word) {
  const total = {};
  for (const name of [word, 'plain-' + word]) {
    const page = await open(name);
    await page.close();
    let raw = 0;
    let gzipped = 0;
    const files = [];
    for (const [url, bytes] of server.served) {
      const file = path.join(root, url.endsWith('/') ? url + 'index.html' : url);
      gzipped += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
      raw += bytes;
      files.push(`${path.basename(file)} ${bytes}`);
    }
    total[name] = {raw, gzipped};
    console.log(`size ${name}: ${raw} bytes loaded (${gzipped} gzipped); ${files.join(', ')}`);
  }
  const [program, plain] = Object.values(total);
  console.log(`size ${word}: ratio ${(program.raw / plain.raw).toFixed(2)}x as served, ` +
              `${(program.gzipped / plain.gzipped).toFixed(2)}x gzipped`);
}

async function startup(word, runs) {
  const times = {[word]: [], ['plain-' + word]: []};
  for (let i = 0; i < runs; i++) {
    for (const name of Object.keys(times)) {
      const page = await open(name);
      // Settled shows the prompt drawn; its time since the navigation began.
      times[name].push(await page.evaluate(() => window.session.lastdrawn));
      await page.close();
    }
  }
  report(`start-up ${word}`, 'ms', 1, ...Object.values(times));
}

// Types a query and Enter, and gives the times from Enter's key event to the
// last output written and to it drawn.
async function query(page, text) {
  await page.keyboard.type(text);
  await settled(page);
  await page.evaluate(() => window.term.textarea.addEventListener('keydown', (e) => {
    window.session.keytime = e.timeStamp;
  }, {once: true, capture: true}));
  await page.keyboard.press('Enter');
  await settled(page);
  const t = await page.evaluate(() => window.session);
  return [t.lastoutput - t.keytime, t.lastdrawn - t.keytime];
}

async function miss(word, runs) {
  const names = [word, 'plain-' + word];
  const open2 = await Promise.all(names.map(open));
  const written = [[], []];
  const drawn = [[], []];
  for (let i = 0; i < runs; i++) {
    for (let j = 0; j < 2; j++) {
      const [w, d] = await query(open2[j], 'QQQQQ');
      written[j].push(w);
      drawn[j].push(d);
    }
  }
  for (const page of open2) await page.close();
  report(`miss ${word}, the foot written`, 'ms', 3, ...written);
  report(`miss ${word}, the foot drawn`, 'ms', 3, ...drawn);
}

// The same keys on both pages, a listing paged through and a miss, must
// leave the same screen: for T12K too, whose listing goes far past KOLT's.
async function samescreens(word) {
  const screens = [];
  for (const name of [word, 'plain-' + word]) {
    const page = await open(name);
    await query(page, 'ac');
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('Space');
      await settled(page);
    }
    await page.keyboard.press('Escape');
    await settled(page);
    await query(page, 'QQQQQ');
    screens.push(JSON.stringify(await pagescreen(page)));
    await page.close();
  }
  if (screens[0] !== screens[1]) throw new Error(`the plain ${word} page shows another screen`);
}

try {
  await samescreens('kolt');
  await samescreens('t12k');
  if (measures.includes('size')) {
    await size('kolt');
    await size('t12k');
  }
  if (measures.includes('start-up')) {
    await startup('kolt', 21);
    await startup('t12k', 21);
  }
  if (measures.includes('miss')) await miss('t12k', 41);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(root, {recursive: true, force: true});
}
