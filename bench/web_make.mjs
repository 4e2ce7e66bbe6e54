// The site's edition maker against the native tool, side by side in one
// run: the edition made from the regulator's company-ticker JSON of 10,000
// companies (testing/bigfixture.h, written by bigfixture --json), in
// headless Chromium from the file chosen to the downloads offered (the
// import compiled to WebAssembly and the stubs filled, build/web/make/),
// and natively with listing-edition (the same import with ICU, and the
// same fillers), from its start to its end.
//
// The maker's own loading, from the page's start to its import ready to
// take a file, is given too.
//
//   node bench/web_make.mjs [BUILD [RUNS]]
//
// BUILD is the build folder, build by default; RUNS 10 by default.  Each
// line gives the min and median of both and their ratio, the browser's
// over the native tool's.  Before timing, the browser's page is checked to
// hold the native one's records.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {launch, serve} from '../console/web/browser.mjs';

const build = path.resolve(process.argv[2] || 'build');
const runs = Number(process.argv[3] || 10);
const work = fs.mkdtempSync(path.join(build, 'web-make-bench-'));
const listing = path.join(work, 'company_tickers.json');
execFileSync(path.join(build, 'bigfixture'), ['10000', listing, '--json']);

const server = await serve(path.join(build, 'web'));
const browser = await launch('chromium');

function stats(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return {min: sorted[0], median: sorted[Math.floor(sorted.length / 2)]};
}

async function inbrowser() {
  const page = await browser.newPage();
  await page.goto(server.url + 'make/');
  await page.waitForFunction(() => window.maker?.state === 'ready', {timeout: 30000});
  await page.type('#word', 'SECT');
  await (await page.$('#listing')).uploadFile(listing);
  await page.waitForFunction(() => ['made', 'failed'].includes(window.maker.state),
                             {timeout: 60000});
  const made = await page.evaluate(() => ({state: window.maker.state,
                                           ms: window.maker.offered - window.maker.chosen,
                                           ready: window.maker.ready}));
  const html = made.state === 'made' ? await page.$eval('#downloads a', async (a) =>
    (await fetch(a.href)).text()) : null;
  await page.close();
  if (made.state !== 'made') throw new Error('the maker failed');
  return {ms: made.ms, ready: made.ready, html};
}

function natively() {
  const dir = path.join(work, 'native');
  fs.rmSync(dir, {recursive: true, force: true});
  const start = performance.now();
  execFileSync(path.join(build, 'listing-edition'), ['SECT', listing, '-o', dir]);
  return {ms: performance.now() - start,
          js: fs.readFileSync(path.join(dir, 'web', 'sect', 'sect.js'), 'utf8')};
}

try {
  const first = await inbrowser();
  const native = natively();
  const records = (text) => text.match(/var tickerlookupedition = "([^"]*)"/)[1];
  if (records(first.html) !== records(native.js)) throw new Error('the records differ');
  const browsertimes = [];
  const readytimes = [];
  const nativetimes = [];
  for (let i = 0; i < runs; i++) {
    const made = await inbrowser();
    browsertimes.push(made.ms);
    readytimes.push(made.ready);
    nativetimes.push(natively().ms);
  }
  const r = stats(readytimes);
  const b = stats(browsertimes);
  const n = stats(nativetimes);
  const rows = records(native.js).length / 30;
  console.log(`10,000 companies' JSON (${fs.statSync(listing).size} bytes, ${Math.floor(rows)} ` +
              `records), ${runs} runs each`);
  console.log(`  browser, file chosen to downloads offered: min ${b.min.toFixed(0)} ms, ` +
              `median ${b.median.toFixed(0)} ms`);
  console.log(`  browser, the maker's loading to ready:    min ${r.min.toFixed(0)} ms, ` +
              `median ${r.median.toFixed(0)} ms`);
  console.log(`  native listing-edition, whole run:        min ${n.min.toFixed(0)} ms, ` +
              `median ${n.median.toFixed(0)} ms`);
  console.log(`  browser / native: min ${(b.min / n.min).toFixed(2)}, median ` +
              `${(b.median / n.median).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
