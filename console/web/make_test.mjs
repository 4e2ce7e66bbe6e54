// The site's edition maker (build/web/make/) in real browsers, as a visitor
// uses it: a word typed, a listing file chosen, the downloads offered; the
// page downloaded, opened alone as a file:// and a session run in it, which
// must write the bytes the page the build compiles from the same file
// writes (TWINS, WORD:FILE,..., whose pages are in TWIN_DIR); each program
// downloaded must be, byte for byte, the one listing-edition
// (LISTING_EDITION) makes of the same file.  In Chromium,
// every listing fixture: the summary and the review must be listing-
// import's (IMPORT_PROGRAM), but for rows the maker names as spelled one
// character at a time; and a bad file or word fails as listing-import does.
//
//   node --test make_test.mjs    with CHROMIUM, FIREFOX (or empty), WEB_DIR,
//                                TWINS, TWIN_DIR, TESTDATA, IMPORT_PROGRAM,
//                                LISTING_EDITION and WORK_DIR set (CTest
//                                sets them)

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {launch, serve, sessionat} from './browser.mjs';

const {WEB_DIR, TWINS, TWIN_DIR, TESTDATA, IMPORT_PROGRAM, LISTING_EDITION, WORK_DIR} = process.env;
for (const name of ['WEB_DIR', 'TWINS', 'TWIN_DIR', 'TESTDATA', 'IMPORT_PROGRAM', 'LISTING_EDITION',
                    'WORK_DIR']) {
  if (!process.env[name]) throw new Error(`make_test.mjs needs ${name} set (CTest sets it)`);
}
const FIREFOX = process.env.FIREFOX || '';
const browsers = FIREFOX ? ['chromium', 'firefox'] : ['chromium'];
const twins = TWINS.split(',').map((twin) => {
  const [word, file] = twin.split(/:(.*)/);
  return {word, file};
});
fs.mkdirSync(WORK_DIR, {recursive: true});

// What listing-import makes of the file, run in its folder so that its
// messages name the file as the maker's do, by its name alone.
function natively(file, word, extra = []) {
  const review = path.join(WORK_DIR, 'native-review.tsv');
  fs.rmSync(review, {force: true});
  const r = spawnSync(IMPORT_PROGRAM, [path.basename(file), '--word', word, '-o',
                                       path.join(WORK_DIR, 'native.cc'), '--review', review,
                                       ...extra],
                      {cwd: path.dirname(file), encoding: 'utf8', timeout: 60000});
  return {status: r.status, out: r.stdout, err: r.stderr, reviewpath: review,
          review: r.status === 0 ? fs.readFileSync(review, 'utf8') : null};
}

for (const kind of browsers) {
  describe(kind, () => {
    let browser;
    let site;
    let compiled;

    before(async () => {
      site = await serve(WEB_DIR);
      compiled = await serve(TWIN_DIR);
      browser = await launch(kind);
    });

    after(async () => {
      await browser?.close();
      await site?.close();
      await compiled?.close();
    });

    // The maker with the word typed and the file chosen, once it has made
    // the edition or failed.
    async function make(file, word, options = {}) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(site.url + 'make/');
      await page.waitForFunction(() => window.maker?.state === 'ready', {timeout: 30000});
      await page.type('#word', word);
      if (options.exchange) {
        await page.click('details summary');
        await page.type('#exchange', options.exchange);
      }
      // Nothing goes out once the file is chosen: no request at all.
      const sent = [];
      page.on('request', (r) => {
        if (!r.url().startsWith('blob:')) sent.push(r.method() + ' ' + r.url());
      });
      page.sent = sent;
      const input = await page.$('#listing');
      await input.uploadFile(file);
      await page.waitForFunction(() => ['made', 'failed'].includes(window.maker.state),
                                 {timeout: 60000});
      page.errors = errors;
      return page;
    }

    // A download's bytes, as the visitor's browser would save them.
    async function download(page, name) {
      const base64 = await page.$eval(`#downloads a[download="${name}"]`, async (a) => {
        const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
        let s = '';
        for (let i = 0; i < bytes.length; i += 8192) {
          s += String.fromCharCode(...bytes.subarray(i, i + 8192));
        }
        return btoa(s);
      });
      return Buffer.from(base64, 'base64');
    }

    test('the site page links to the maker, whose file input is "Your listing file"', async () => {
      const page = await browser.newPage();
      await page.goto(site.url);
      const steps = await page.$$eval('#today li', (lis) => lis.map((li) => li.textContent));
      assert.equal(steps.length, 3);
      await Promise.all([page.waitForNavigation({timeout: 30000}),
                         page.click('#today a[href="make/"]')]);
      assert.equal(new URL(page.url()).pathname, '/make/');
      const label = await page.$eval('#listing', (input) =>
        [...input.labels].map((l) => l.textContent).join());
      assert.equal(label, 'Your listing file');
      assert.equal(await page.$eval('#listing', (input) => input.type), 'file');
      await page.close();
    });

    test('once opened, the maker comes up and makes an edition with no network, and so does ' +
         'the site page', async () => {
      // A server of its own, on another origin, so that nothing was kept before.
      const own = await serve(WEB_DIR);
      const page = await browser.newPage();
      try {
        await page.goto(own.url + 'make/');
        await page.waitForFunction(() => window.maker?.state === 'ready', {timeout: 30000});
        await page.waitForFunction(() =>
          navigator.serviceWorker.controller?.scriptURL.endsWith('/make/sw.js'),
        {timeout: 30000});
        await page.waitForFunction(async () =>
          (await navigator.serviceWorker.getRegistration('../'))?.active?.state === 'activated',
        {timeout: 30000});
        await own.close();
        await page.reload();
        await page.waitForFunction(() => window.maker?.state === 'ready', {timeout: 30000});
        const [twin] = twins;
        await page.type('#word', twin.word.toLowerCase());
        await (await page.$('#listing')).uploadFile(twin.file);
        await page.waitForFunction(() => ['made', 'failed'].includes(window.maker.state),
                                   {timeout: 60000});
        assert.match(await page.$eval('#status', (p) => p.textContent),
                     new RegExp(`The ${twin.word} edition is made`));
        await page.goto(own.url);
        assert.equal(await page.$$eval('#editions li', (lis) => lis.length), 2);
      } finally {
        await page.close();
        await own.close();
      }
    });

    for (const twin of kind === 'firefox' ? twins.slice(0, 1) : twins) {
      test(`${twin.word}: the page downloaded and opened alone is the compiled page, ` +
           'the programs listing-edition\'s', async () => {
        const page = await make(twin.file, twin.word.toLowerCase());
        const program = twin.word.toLowerCase();
        const offered = await page.$$eval('#downloads a', (as) => as.map((a) => a.download));
        // listing-edition's programs of the same file, in its folder.
        const native = path.join(WORK_DIR, `native-${program}`);
        fs.rmSync(native, {recursive: true, force: true});
        const made = spawnSync(LISTING_EDITION, [twin.word, twin.file, '-o', native],
                               {encoding: 'utf8', timeout: 60000});
        assert.equal(made.status, 0, made.stderr);
        const programs = fs.readdirSync(native).filter((f) =>
          f === program || f === `${program}.exe` || /^[A-Z0-9]{4}\.(COM|EXE)$/.test(f));
        assert.ok(programs.includes(program), programs.join());
        assert.deepEqual([...offered].sort(),
                         [`${program}.html`, `${program}-review.tsv`, ...programs].sort());
        for (const name of [...programs, `${program}-review.tsv`]) {
          assert.ok((await download(page, name)).equals(fs.readFileSync(path.join(native, name))),
                    `${name} is listing-edition's`);
        }
        assert.match(await page.$eval('#status', (p) => p.textContent),
                     new RegExp(`The ${twin.word} edition is made`));
        const alone = fs.mkdtempSync(path.join(WORK_DIR, 'alone-'));
        const file = path.join(alone, `${program}.html`);
        fs.writeFileSync(file, await download(page, `${program}.html`));
        assert.deepEqual(page.errors, []);
        assert.deepEqual(page.sent, [], 'nothing sent or fetched once the file was chosen');
        await page.close();
        try {
          const want = await sessionat(browser, `${compiled.url}${program}/`);
          const got = await sessionat(browser, pathToFileURL(file).href);
          assert.ok(want.written.includes('Good bye.'), want.written);
          assert.equal(got.written, want.written);
          assert.deepEqual(got.screen, want.screen);
          assert.deepEqual([got.errors, got.requests], [[], []], 'nothing read but the page');
        } finally {
          fs.rmSync(alone, {recursive: true, force: true});
        }
      });
    }

    if (kind !== 'chromium') return;

    const fixtures = fs.readdirSync(TESTDATA).filter((f) => /\.(txt|json|csv|tsv)$/.test(f) &&
                                                        f !== 'securities.txt');
    for (const name of fixtures) {
      test(`${name}: listing-import's summary and review`, async () => {
        const file = path.join(TESTDATA, name);
        const want = natively(file, 'TEST');
        const page = await make(file, 'TEST');
        const made = await page.evaluate(() => window.maker.state);
        if (want.status !== 0) {
          assert.equal(made, 'failed');
          assert.equal(await page.$eval('#error', (p) => p.textContent),
                       `${want.err.trimEnd()} (exit status ${want.status})`);
          await page.close();
          return;
        }
        assert.equal(made, 'made', await page.$eval('#error', (p) => p.textContent));
        // The review named as the page offers it, where listing-import names
        // the file it wrote.
        assert.equal(await page.evaluate(() => window.maker.summary),
                     want.out.replace(want.reviewpath, 'test-review.tsv'));
        const review = (await download(page, 'test-review.tsv')).toString('utf8');
        const flagged = new Set((await page.$eval('#contextrows', (p) => p.textContent))
            .split('\n').filter(Boolean).map((line) => line.split('\t')[0]));
        const got = review.split('\n');
        const wanted = want.review.split('\n');
        assert.equal(got.length, wanted.length);
        for (let i = 0; i < got.length; i++) {
          if (got[i] !== wanted[i]) {
            assert.ok(flagged.has(wanted[i].split('\t')[0]),
                      `an unnamed row spelled otherwise:\n${got[i]}\n${wanted[i]}`);
          }
        }
        await page.close();
      });
    }

    test('a file or word the import refuses fails as listing-import does', async () => {
      const broken = path.join(WORK_DIR, 'broken.json');
      fs.writeFileSync(broken, '{"0": {"ticker": "AAPL", "title": "Apple Inc."');
      const empty = path.join(WORK_DIR, 'empty.txt');
      fs.writeFileSync(empty, '');
      const symbols = path.join(TESTDATA, 'symbols.txt');
      for (const [file, word, options, extra] of [
        [broken, 'TEST', {}, []],
        [empty, 'TEST', {}, []],
        [symbols, 'TEST', {exchange: 'Z'}, ['--exchange', 'Z']],
        [symbols, 'TE-T', {}, []],
      ]) {
        const want = natively(file, word, extra);
        assert.notEqual(want.status, 0, want.err);
        const page = await make(file, word, options);
        assert.equal(await page.evaluate(() => window.maker.state), 'failed');
        assert.equal(await page.$eval('#error', (p) => p.textContent),
                     `${want.err.trimEnd()} (exit status ${want.status})`);
        assert.equal(await page.$$eval('#downloads a', (as) => as.length), 0);
        await page.close();
      }
    });
  });
}
