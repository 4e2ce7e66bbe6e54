// The web pages in real browsers: headless Chromium, and Firefox where
// FIREFOX names it, on the site that build/web/ holds, served from
// 127.0.0.1.  A session typed at the page
// must leave on its screen, line for line, what the same keys leave on an
// 80 by 25 UTF-8 terminal running the POSIX program (ptyscreen records that
// terminal's bytes; @xterm/headless draws them).
//
//   node --test web_test.mjs    with WEB_DIR, KOLT_PROGRAM, PTYSCREEN,
//                               SCREENSHOT (where the screenshot goes) and
//                               FIREFOX (or empty) set

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';
import xtermheadless from '@xterm/headless';
import {launch, pagescreen, screenof, serve, settled} from './browser.mjs';

const {WEB_DIR, KOLT_PROGRAM, PTYSCREEN, SCREENSHOT} = process.env;
for (const name of ['WEB_DIR', 'KOLT_PROGRAM', 'PTYSCREEN', 'SCREENSHOT']) {
  if (!process.env[name]) throw new Error(`web_test.mjs needs ${name} set (CTest sets it)`);
}

// A step is keys typed one after another, then a wait for the program.  A
// key is a name puppeteer knows, Control+ a letter, or text typed as it is;
// {chunk} arrives at the page as one piece of input (as a paste does), so
// that the program sees all of it waiting at once.
const bytes = {
  Enter: '\r', Space: ' ', Escape: '\x1b', Backspace: '\x7f',
  ArrowDown: '\x1b[B', ArrowUp: '\x1b[A', 'Control+U': '\x15', 'Control+D': '\x04',
  'Control+C': '\x03',
};
function keybytes(key) {
  if (typeof key === 'object') return key.chunk;
  return key in bytes ? bytes[key] : key;
}

const FIREFOX = process.env.FIREFOX || '';
const browsers = FIREFOX ? ['chromium', 'firefox'] : ['chromium'];
const phone = {width: 412, height: 915, isMobile: true, hasTouch: true, deviceScaleFactor: 2.625};

// Keys as the browser's driver names them: Firefox's WebDriver BiDi knows
// Space only as the character.
async function press(page, key) {
  await page.keyboard.press(key === 'Space' ? ' ' : key);
}

async function type(page, steps) {
  for (const step of steps) {
    for (const key of step) {
      if (typeof key === 'object') {
        await page.evaluate((data) => window.term.input(data), key.chunk);
      } else if (key.startsWith('Control+')) {
        await page.keyboard.down('Control');
        await page.keyboard.press(key.slice(8).toLowerCase());
        await page.keyboard.up('Control');
      } else if (key in bytes) {
        await press(page, key);
      } else {
        await page.keyboard.type(key);
      }
    }
    await settled(page);
  }
}

// What the POSIX program shows after the same steps, each step's keys
// written to its terminal at once.
async function posixscreen(steps) {
  const args = steps.map((step) => step.map(keybytes).join(''));
  const raw = execFileSync(PTYSCREEN, [KOLT_PROGRAM, ...args], {maxBuffer: 1 << 26});
  const term = new xtermheadless.Terminal({cols: 80, rows: 25, scrollback: 1000,
                                           allowProposedApi: true});
  await new Promise((resolve) => term.write(raw, resolve));
  return screenof(term);
}

async function expectsame(page, steps) {
  const want = await posixscreen(steps);
  const got = await pagescreen(page);
  assert.deepEqual(got.lines, want.lines);
  assert.deepEqual(got.cursor, want.cursor, 'the cursor');
}

// Waits until fn, run in the page, is true, across the page loading itself
// again; fails after ms.
async function until(page, fn, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    try {
      if (await page.evaluate(fn)) return;
    } catch {}  // the page went in the meantime
    if (Date.now() > end) throw new Error(`not within ${ms} ms: ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Where the keyboard focus is: 'terminal', 'none' (nowhere on the page), or
// the text of the control that has it.
async function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    if (e === window.term.textarea) return 'terminal';
    return !e || e === document.body ? 'none' : e.textContent;
  });
}

// The edition's service worker active and its page's, its files kept; and
// unless told otherwise the site's too.
async function keptoffline(page, site = true) {
  await until(page, `(async () => {
    const mine = await navigator.serviceWorker.getRegistration();
    const site = ${site} ? await navigator.serviceWorker.getRegistration('../') : null;
    return mine?.active?.state === 'activated' && navigator.serviceWorker.controller !== null &&
        (!${site} || (site?.active?.state === 'activated' && site !== mine));
  })()`);
}

// What the page's live region has said, a line each.
async function said(page) {
  return page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));
}

// Whether the table's left frame is drawn unbroken from its top to the
// fifth line under it: a screenshot of that column of cells, each row of
// its device pixels with some pixel of the line lit.
async function framejoins(page) {
  const clip = await page.evaluate(() => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')];
    const top = rows.findIndex((r) => r.textContent.startsWith('\u2554'));
    const first = rows[top].getBoundingClientRect();
    const last = rows[top + 5].getBoundingClientRect();
    return {x: first.left, y: first.top + first.height / 2, width: first.width / 80,
            height: last.top - first.top};
  });
  const png = await page.screenshot({clip, encoding: 'base64'});
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const dark = [];
    for (let y = 0; y < image.height; y++) {
      let lit = 0;
      for (let x = 0; x < image.width; x++) lit = Math.max(lit, pixels[(y * image.width + x) * 4]);
      if (lit < 100) dark.push(y);
    }
    return {height: image.height, dark};
  }, png);
}

const zenith = ['zenith', 'Enter'];
const sessions = [
  ['Enter alone says good bye', [['Enter']]],
  ['a query with matches, then any key through the rows',
   [zenith, ['Space'], ['x'], ['Enter'], ['Enter']]],
  ['Enter and an arrow show the next row',
   [zenith, ['ArrowDown'], ['Enter'], ['Enter'], ['Enter']]],
  ['Esc ends the listing', [zenith, ['Escape'], ['Enter']]],
  ['a query across the name into the ticker', [['insurancezNT', 'Enter'], ['Space']]],
  ['a miss', [['xxxxxx', 'Enter'], ['Enter']]],
  ['a blank lists the whole listing', [[' ', 'Enter'], [{chunk: ' '.repeat(2000)}], ['Enter']]],
  ['a fresh listing after an Esc', [zenith, ['Escape'], ['zen', 'Enter'], ['Escape']]],
  ['Backspace at the prompt', [['zenitx', 'Backspace', 'h', 'Enter'], ['Escape']]],
  ['Ctrl-U clears the line', [['xyz', 'Control+U', 'zenith', 'Enter'], ['Escape']]],
  ['Ctrl-D at an empty line ends the input', [['zen', 'Control+U', 'Control+D']]],
  ['~ is typed at the prompt', [['zen~', 'Enter'], ['Enter']]],
  ['keys during a listing are dropped', [zenith, [{chunk: ' \x1bzen'}], ['Enter']]],
  ['a line typed in one piece', [[{chunk: 'zenith\r'}], ['Escape']]],
];

for (const kind of browsers) {
  describe(kind, () => {
    let server;
    let browser;

    before(async () => {
      server = await serve(WEB_DIR);
      browser = await launch(kind);
    });

    after(async () => {
      await browser?.close();
      await server?.close();
    });

    async function openpage(where = 'kolt/', viewport = {width: 1024, height: 768}) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.errors = errors;
      await page.goto(where.includes(':') ? where : server.url + where);
      await settled(page);
      return page;
    }

    for (const [name, steps] of sessions) {
      test(`the screen equals the POSIX program's: ${name}`, async () => {
        const page = await openpage();
        await type(page, steps);
        await expectsame(page, steps);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }

    test('Ctrl-D in the middle of a line does nothing', async () => {
      const page = await openpage();
      await type(page, [['zen', 'Control+D', 'ith', 'Enter'], ['Escape']]);
      await expectsame(page, [zenith, ['Escape']]);
      await page.close();
    });

    test('keys during a listing never reach the next prompt', async () => {
      const page = await openpage();
      await type(page, [zenith, [{chunk: ' \x1bzen'}]]);
      const {lines, cursor} = await pagescreen(page);
      assert.equal(lines[cursor[1]], '   or <Enter> to exit program > ');
      await page.close();
    });

    // Firefox takes no clipboardData from a page's own paste event.
    test('a pasted line works as typed', {skip: kind === 'firefox'}, async () => {
      const page = await openpage();
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData('text/plain', 'zenith\n');
        document.activeElement.dispatchEvent(
            new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
      });
      await settled(page);
      await expectsame(page, [zenith]);
      await page.close();
    });

    test('the page has the keys at once, names itself and its keys, and says which edition it is',
         async () => {
      const page = await openpage();
      const state = await page.evaluate(() => {
        const input = window.term.textarea;
        return {
          focused: document.activeElement === input,
          heading: document.querySelector('h1').textContent,
          label: input.getAttribute('aria-label'),
          help: document.getElementById(input.getAttribute('aria-describedby')).textContent,
          ring: getComputedStyle(document.getElementById('scroller')).outlineStyle,
          edition: document.getElementById('edition').textContent,
          font: [...document.fonts].some((f) => f.family.includes('DejaVu Sans Mono') &&
                                             f.status === 'loaded'),
          columns: window.term.cols,
          description: document.querySelector('meta[name=description]').content,
          scheme: getComputedStyle(document.documentElement).colorScheme,
          small: [...document.querySelectorAll('a, button')].map((e) => e.getBoundingClientRect())
              .filter((r) => r.width > 0 && (r.width < 24 || r.height < 24)).length,
        };
      });
      assert.ok(state.focused, 'keyboard focus in the terminal');
      assert.equal(state.heading, 'KOLT ticker lookup');
      assert.match(state.label, /^KOLT ticker lookup/);
      assert.match(state.help, /Esc ends the listing.*Shift\+Tab takes the keyboard out/s);
      assert.equal(state.ring, 'solid', 'a ring around the focused terminal');
      assert.ok(state.font, "the page's own font is loaded");
      assert.match(state.edition, new RegExp('^KOLT edition, 1,516 records; listing: ' +
                                             'compiled by hand for this project; from general ' +
                                             'knowledge of the late-1980s listing'));
      assert.match(state.description, /KOLT.*1,516 records/);
      assert.equal(state.columns, 80);
      assert.equal(state.scheme, 'dark', 'dark scrollbars');
      assert.equal(state.small, 0, 'links and buttons of 24 by 24 px at least');
      // The icon the page names is there.
      const icon = await page.$eval('link[rel=icon]', (l) => l.href);
      assert.equal((await fetch(icon)).status, 200);
      await page.close();
    });

    test('the live region says the banner and prompt without their frame, each row, and a miss',
         async () => {
      const page = await openpage();
      const opening = await said(page);
      assert.equal(opening[0], '\u00abQuillmarden\u00bb');
      assert.equal(opening.at(-2), 'Enter a piece of the company name or ticker symbol');
      assert.equal(opening.at(-1), 'or <Enter> to exit program >');
      assert.ok(opening.every((line) => !/[\u2500-\u259f]/.test(line)), opening.join('\n'));
      await type(page, [['zen', 'Enter']]);
      assert.deepEqual((await said(page)).slice(opening.length), ['ZENITH ELECTRONICS CORP, ZE']);
      await type(page, [['Escape'], ['xxxxxx', 'Enter']]);
      assert.deepEqual((await said(page)).slice(opening.length + 1), [
        'end of list',
        'Enter a piece of the company name or ticker symbol', 'or <Enter> to exit program >',
        'no match',
        'Enter a piece of the company name or ticker symbol', 'or <Enter> to exit program >',
      ]);
      const attributes = await page.$eval('#spoken', (e) => [e.getAttribute('aria-live'),
                                                              e.getAttribute('role')]);
      assert.deepEqual(attributes, ['polite', 'log']);
      // A whole listing's rows: the region keeps its last hundred lines, and
      // says the end once.
      await type(page, [[' ', 'Enter'], [{chunk: ' '.repeat(2000)}]]);
      const all = await said(page);
      assert.equal(all.length, 100);
      assert.deepEqual(all.slice(-4), ['ZERO CORP-DEL, ZRO', 'end of list',
        'Enter a piece of the company name or ticker symbol', 'or <Enter> to exit program >']);
      assert.equal(all.filter((line) => line === 'end of list').length, 1);
      await page.close();
    });

    test('after good bye a key starts a fresh session, and so does a reload', async () => {
      const page = await openpage();
      const fresh = await pagescreen(page);
      await type(page, [zenith, ['Escape'], ['Enter']]);
      assert.ok(await page.$eval('#again', (b) => !b.hidden), 'the page offers to start again');
      assert.deepEqual((await said(page)).slice(-2), ['Good bye.', 'Start again (or press any key)']);
      assert.ok(await page.$eval('#again', (b) => b.getBoundingClientRect().height >= 24));
      await type(page, [['Space']]);
      assert.deepEqual(await pagescreen(page), fresh);
      assert.ok(await page.$eval('#again', (b) => b.hidden));

      await type(page, [zenith]);
      await page.reload();
      await settled(page);
      assert.deepEqual(await pagescreen(page), fresh);
      await type(page, [zenith, ['Escape']]);
      await expectsame(page, [zenith, ['Escape']]);
      await page.close();
    });

    test('?q= types the query at the first prompt, and other parameters are left alone',
         async () => {
      const page = await openpage('kolt/?q=zenith&x=1');
      await expectsame(page, [zenith]);
      await type(page, [['Escape'], ['Enter'], ['Space']]);
      // A new session after good bye starts at an empty prompt.
      await expectsame(page, []);
      await page.close();
      // DEL (which the program would take as Backspace) and C1 controls too.
      const other = await openpage('kolt/?x=zenith&q=%0Dzen%04%7Fi%C2%85t%C2%9Bh%0D');
      await expectsame(other, [zenith]);
      await other.close();
    });

    test('the site page names each edition with its records and links to its page', async () => {
      const page = await browser.newPage();
      await page.goto(server.url);
      const items = await page.$$eval('#editions li', (lis) => lis.map((li) => ({
        text: li.textContent, href: li.querySelector('a').href})));
      assert.deepEqual(items.map((i) => i.text.split(',')[0]), ['BRUV', 'KOLT']);
      assert.match(items[1].text, /^KOLT, 1,516 records; listing: compiled by hand/);
      assert.match(items[0].text, /^BRUV, 779 records; listing: /);
      const small = await page.$$eval('a', (links) => links.map((a) => a.getBoundingClientRect())
          .filter((r) => r.width < 24 || r.height < 24).length);
      assert.equal(small, 0, 'links of 24 by 24 px at least');
      for (const {href} of items) {
        await page.goto(href);
        await settled(page);
        const word = new URL(href).pathname.replaceAll('/', '').toUpperCase();
        assert.match(await page.$eval('#edition', (e) => e.textContent), new RegExp(`^${word} `));
        // Not goBack(): Firefox's driver never sees the end of a return to a
        // page its back-forward cache kept.
        await page.goto(server.url);
      }
      await page.close();
    });

    test('a page opened once comes up and works with no network', async () => {
      const own = await serve(WEB_DIR);
      const page = await browser.newPage();
      try {
        await page.goto(own.url + 'kolt/');
        await settled(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await own.close();
        await page.reload();
        await settled(page);
        await type(page, [zenith]);
        await expectsame(page, [zenith]);
        assert.match(await page.$eval('#edition', (e) => e.textContent), /^KOLT edition, 1,516/);
      } finally {
        await page.close();
        await own.close();
      }
    });

    test('Tab and Shift+Tab take the keyboard out of the terminal and back, and type nothing',
         async () => {
      const page = await openpage('kolt/', {width: 1366, height: 768});
      const fresh = await pagescreen(page);
      const shifttab = async () => {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      };
      // After good bye, Tab reaches Start again, and Enter there starts again.  (First:
      // headless Firefox clicks no button after the focus has left its page.)
      await type(page, [['Enter']]);
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'Start again (or press any key)');
      await page.keyboard.press('Enter');
      await until(page, () => window.session.state === 'running');
      await settled(page);
      assert.equal(await focused(page), 'terminal');
      assert.deepEqual(await pagescreen(page), fresh);
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'Every edition');
      await shifttab();
      assert.equal(await focused(page), 'terminal');
      await shifttab();
      assert.notEqual(await focused(page), 'terminal');
      // Out of the page's first control, and round to its last.
      for (let i = 0; i < 3 && await focused(page) !== 'Every edition'; i++) await shifttab();
      assert.equal(await focused(page), 'Every edition');
      await shifttab();
      assert.equal(await focused(page), 'terminal');
      await settled(page);
      assert.deepEqual(await pagescreen(page), fresh);
      await type(page, [zenith]);
      await expectsame(page, [zenith]);
      await page.close();
    });

    test('Ctrl-C at the prompt ends the session at once, without good bye; in a listing ' +
         'it is a key', async () => {
      const page = await openpage();
      const steps = [zenith, ['Control+C'], ['Escape'], ['Control+C']];
      await type(page, steps);
      await expectsame(page, steps);
      assert.equal(await page.evaluate(() => window.session.state), 'ended');
      assert.equal((await said(page)).at(-1), 'Start again (or press any key)');
      await page.click('#again');
      await settled(page);
      await type(page, [['zen', 'Control+C']]);
      const {lines, cursor} = await pagescreen(page);
      assert.equal(lines[cursor[1]], '   or <Enter> to exit program > zen^C');
      assert.ok(await page.$eval('#again', (b) => !b.hidden), 'the page offers to start again');
      await page.close();
    });

    test('the focus ring is the terminal\'s size at every width', async () => {
      for (const width of [1366, 1024, 800, 412, 360]) {
        const page = await openpage('kolt/', {width, height: 768});
        // Within it, that is: a scrollbar of the sideways scroll is inside too.
        const {ring, screen, room} = await page.evaluate(() => ({
          ring: {width: document.getElementById('scroller').getBoundingClientRect().width,
                 height: document.getElementById('scroller').clientHeight},
          screen: document.querySelector('.xterm-screen').getBoundingClientRect().toJSON(),
          room: document.querySelector('main').clientWidth - 16,
        }));
        assert.ok(Math.abs(ring.width - Math.min(screen.width, room)) < 1,
                  `at ${width} px the ring is ${ring.width} px wide, the terminal ${screen.width}`);
        assert.ok(Math.abs(ring.height - screen.height) < 1, `at ${width} px, its height`);
        await page.close();
      }
    });

    test('a returning visitor gets a rebuilt page, from a host whose files may be kept ' +
         'ten minutes', async () => {
      // The site copied, so that it can be built anew: its heading changed,
      // and the page's service worker stamped by the build's own step.
      const site = fs.mkdtempSync(path.join(os.tmpdir(), 'tickerlookup-site-'));
      fs.cpSync(WEB_DIR, site, {recursive: true});
      const rebuild = (heading) => {
        const index = path.join(site, 'kolt/index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
            .replace(/<h1>[^<]*<\/h1>/, `<h1>${heading}</h1>`));
        const worker = path.join(site, 'kolt/sw.js');
        execFileSync(process.execPath, [fileURLToPath(new URL('sw_version.mjs', import.meta.url)),
                                        worker, worker]);
      };
      const heading = (text) => `document.querySelector('h1')?.textContent === '${text}'`;
      const own = await serve(site, {headers: {'Cache-Control': 'max-age=600'}});
      const page = await browser.newPage();
      try {
        await page.goto(own.url + 'kolt/');
        await settled(page);
        await keptoffline(page, false);
        // Back after a rebuild, with nothing typed: the new page, at once.
        rebuild('KOLT ticker lookup, rebuilt');
        await page.goto(own.url + 'kolt/');
        await until(page, heading('KOLT ticker lookup, rebuilt'));
        await settled(page);
        // In the middle of a session when the browser finds another build:
        // told so, the session left alone, and the new page a button away.
        await type(page, [zenith]);
        rebuild('KOLT ticker lookup, built again');
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await until(page, () => !document.getElementById('newer').hidden);
        assert.equal((await said(page)).at(-1), 'A new version of this page is ready: load it');
        await expectsame(page, [zenith]);
        await page.click('#newer');
        await until(page, heading('KOLT ticker lookup, built again'));
        await settled(page);
        await type(page, [zenith]);
        await expectsame(page, [zenith]);
      } finally {
        await page.close();
        await own.close();
        fs.rmSync(site, {recursive: true, force: true});
      }
    });

    test('once an edition\'s page has been opened, the site page and that edition come up ' +
         'with no network, and an edition never opened says it needs the network', async () => {
      const own = await serve(WEB_DIR);
      const page = await browser.newPage();
      try {
        await page.goto(own.url + 'kolt/');
        await settled(page);
        await keptoffline(page);
        await own.close();
        await page.goto(own.url);
        assert.deepEqual(await page.$$eval('#editions a', (as) => as.map((a) => a.textContent)),
                         ['BRUV', 'KOLT']);
        await page.goto(own.url + 'kolt/?q=zenith');
        await settled(page);
        await expectsame(page, [zenith]);
        await page.goto(own.url + 'bruv/');
        assert.equal(await page.$eval('h1', (h) => h.textContent),
                     'This page needs the network once');
        await page.click('a');
        await page.waitForSelector('#editions', {timeout: 10000});
      } finally {
        await page.close();
        await own.close();
      }
      // The site page opened alone (on another origin, so with nothing kept).
      const other = await serve(WEB_DIR);
      const site = await browser.newPage();
      try {
        await site.goto(other.url);
        await until(site, () => navigator.serviceWorker.controller !== null);
        await other.close();
        await site.reload();
        assert.equal(await site.$$eval('#editions li', (lis) => lis.length), 2);
        await site.goto(other.url + 'kolt/');
        assert.equal(await site.$eval('h1', (h) => h.textContent),
                     'This page needs the network once');
      } finally {
        await site.close();
        await other.close();
      }
    });

    test('the folder works opened as a file, with no server', async () => {
      const page = await openpage(pathToFileURL(WEB_DIR + '/kolt/index.html').href);
      await type(page, [zenith, ['Space']]);
      await expectsame(page, [zenith, ['Space']]);
      assert.ok(await page.evaluate(() => document.fonts.check('16px "DejaVu Sans Mono"') &&
          [...document.fonts].some((f) => f.status === 'loaded')), 'the font loads from a file');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test("the table's lines join on a phone's screen and a desktop's", async () => {
      for (const viewport of [{width: 412, height: 915, deviceScaleFactor: 2.625},
                              {width: 1024, height: 768, deviceScaleFactor: 1},
                              {width: 1024, height: 768, deviceScaleFactor: 1.5}]) {
        const page = await openpage('kolt/', viewport);
        await type(page, [zenith, ['Space']]);
        const {height, dark} = await framejoins(page);
        assert.ok(height > 50);
        assert.deepEqual(dark, [], `pixel rows of no line at ${JSON.stringify(viewport)}`);
        await page.close();
      }
    });

    test('at a phone\'s width the text stays readable and scrolls sideways, and grows with ' +
         'the text size', async () => {
      const cue = (page) => page.evaluate(() => ['::before', '::after'].map((side) =>
          getComputedStyle(document.getElementById('scroller'), side).visibility));
      // A shade at the edge that has more, once the terminal scrolls sideways.
      const narrow = await openpage('kolt/', {width: 360, height: 640});
      assert.deepEqual(await cue(narrow), ['hidden', 'visible']);
      await narrow.$eval('#scroller', (e) => { e.scrollLeft = e.scrollWidth; });
      await until(narrow, () => document.getElementById('scroller').classList.contains('more-left'));
      assert.deepEqual(await cue(narrow), ['visible', 'hidden']);
      await narrow.close();
      const page = await openpage('kolt/', {width: 412, height: 915});
      const measure = () => page.evaluate(() => {
        const scroller = document.getElementById('scroller');
        const row = document.querySelector('.xterm-rows > div span');
        return {font: parseFloat(getComputedStyle(row).fontSize),
                scrolls: scroller.scrollWidth > scroller.clientWidth,
                page: document.documentElement.scrollWidth <= window.innerWidth};
      });
      assert.deepEqual(await measure(), {font: 12, scrolls: true, page: true});
      const wide = await openpage('kolt/', {width: 1366, height: 768});
      assert.deepEqual(await cue(wide), ['hidden', 'hidden']);
      await wide.close();
      // A larger text size, as a reader sets it in the browser.
      await page.evaluate(() => { document.documentElement.style.fontSize = '150%'; });
      await page.waitForFunction(() => window.term.options.fontSize === 18, {timeout: 5000});
      assert.deepEqual(await measure(), {font: 18, scrolls: true, page: true});
      await type(page, [zenith]);
      await expectsame(page, [zenith]);
      await page.close();
    });

    test('every edition page runs: BRUV', async () => {
      const page = await openpage('bruv/');
      const {lines} = await pagescreen(page);
      assert.match(lines[3], /of a company on the BRUV, enter/);
      assert.match(await page.$eval('#edition', (e) => e.textContent),
                   /^BRUV edition, 779 records/);
      await page.close();
    });
  });
}

// Touch, as a phone's browser has it: Chromium's emulation of a touch
// screen, which also makes the pointer coarse (Firefox's driver has none);
// and the screenshot.
describe('chromium, by touch', () => {
  let server;
  let browser;

  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch('chromium');
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function openphone(where = 'kolt/', viewport = phone) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(server.url + where);
    await settled(page);
    return page;
  }

  async function tap(page, key) {
    await page.tap(`#keys [data-key=${key}]`);
    await settled(page);
  }

  // The line the cursor is on, as the page shows it.
  async function cursorline(page) {
    const {lines, cursor} = await pagescreen(page);
    return lines[cursor[1]];
  }

  test('a tap brings the keyboard, and Esc and the next row are keys to tap', async () => {
    const page = await openphone();
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen');
    assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea),
              'a tap focuses the terminal');
    const keys = await page.$$eval('#keys button', (buttons) => buttons.map((b) => ({
      shown: b.getBoundingClientRect().height >= 44, name: b.getAttribute('aria-label')})));
    assert.deepEqual(keys, [{shown: true, name: 'Esc: end the listing'},
                            {shown: true, name: 'Next row'}, {shown: true, name: 'Enter'}]);
    const american = ['american', 'Enter'];
    await type(page, [american]);
    await page.tap('#keys [data-key=Space]');
    await settled(page);
    await page.tap('#keys [data-key=Space]');
    await settled(page);
    await page.tap('#keys [data-key=Escape]');
    await settled(page);
    await expectsame(page, [american, ['Space'], ['Space'], ['Escape']]);
    assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea),
              'the keys leave the focus in the terminal');
    await type(page, [['zen']]);
    await page.tap('#keys [data-key=Enter]');
    await settled(page);
    await expectsame(page, [american, ['Space'], ['Space'], ['Escape'], ['zen', 'Enter']]);
    await page.close();
  });

  test('at the prompt the key row\'s Esc and Next row type nothing, and those left from a ' +
       'listing stay dropped', async () => {
    const page = await openphone('kolt/?q=zenith');
    const prompt = '   or <Enter> to exit program > ';
    let rows = 0;
    for (; rows < 20 && await cursorline(page) !== prompt; rows++) await tap(page, 'Space');
    await tap(page, 'Space');
    await tap(page, 'Escape');
    await type(page, [['zenith']]);
    await tap(page, 'Enter');
    const space = Array(rows).fill(['Space']);
    await expectsame(page, [zenith, ...space, zenith]);
    // Taps faster than the rows come: those past the listing's end are
    // dropped, as a keyboard's are.
    await page.evaluate(() => {
      for (let i = 0; i < 12; i++) document.querySelector('#keys [data-key=Space]').click();
    });
    await settled(page);
    await type(page, [['zen']]);
    await tap(page, 'Enter');
    await expectsame(page, [zenith, ...space, zenith, [{chunk: ' '.repeat(12)}], ['zen', 'Enter']]);
    await page.close();
  });

  test('the key row leaves the focus where it is, and a mouse press does not take it',
       async () => {
    const page = await openphone('kolt/?q=american');
    await page.focus('a');
    await tap(page, 'Space');
    assert.equal(await focused(page), 'Every edition');
    await page.click('#keys [data-key=Space]');
    await settled(page);
    assert.equal(await focused(page), 'Every edition');
    await expectsame(page, [['american', 'Enter'], ['Space'], ['Space']]);
    await page.close();
  });

  // Upright and sideways, and each with the keyboard up, which resizes the
  // page to what it leaves: the prompt line and the key row in view, and
  // the terminal no taller than the screen where it has the room.
  const views = [
    ['upright', phone, true],
    ['sideways', {...phone, width: 915, height: 412}, true],
    ['upright with the keyboard up', {...phone, height: 300}, false],
    ['sideways with the keyboard up', {...phone, width: 915, height: 180}, false],
  ];
  for (const [name, viewport, whole] of views) {
    test(`${name} (${viewport.width} by ${viewport.height}), the prompt line and the key row ` +
         'are in view', async () => {
      const page = await openphone('kolt/', {...phone, width: viewport.width});
      await page.setViewport(viewport);
      const inview = () => {
        const buffer = window.term.buffer.active;
        const row = document.querySelectorAll('.xterm-rows > div')[buffer.cursorY];
        const r = row.getBoundingClientRect();
        const keys = document.getElementById('keys').getBoundingClientRect();
        return r.top >= -0.5 && r.bottom <= keys.top + 0.5 && keys.top >= 0 &&
            keys.bottom <= window.innerHeight + 0.5;
      };
      await until(page, inview, 5000);
      await page.tap('#screen');
      await type(page, [['american', 'Enter'], ['Escape'], ['zenith', 'Enter'], ['Escape']]);
      await until(page, inview, 5000);
      if (whole) {
        const tall = await page.$eval('.xterm-screen', (e) => e.getBoundingClientRect().height);
        assert.ok(tall <= viewport.height, `the terminal is ${tall} px tall`);
      }
      await page.close();
    });
  }

  test('a finger dragged up or down the terminal scrolls its earlier rows', async () => {
    const page = await openphone();
    await type(page, [[' ', 'Enter'], [{chunk: ' '.repeat(40)}]]);
    const where = () => page.evaluate(() => {
      const buffer = window.term.buffer.active;
      return {top: buffer.viewportY, end: buffer.baseY};
    });
    const before = await where();
    assert.ok(before.end > 20 && before.top === before.end);
    const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
    const drag = async (from, to) => {
      const x = box.left + 100;
      await page.touchscreen.touchStart(x, from);
      for (let i = 1; i <= 10; i++) await page.touchscreen.touchMove(x, from + (to - from) * i / 10);
      await page.touchscreen.touchEnd();
    };
    await drag(box.top + 50, box.top + 250);
    const back = await where();
    assert.ok(back.top < before.end - 5, `${JSON.stringify(back)}: earlier rows in view`);
    await drag(box.top + 300, box.top + 20);
    assert.equal((await where()).top, before.end);
    await page.close();
  });

  test('a screenshot after a query', async () => {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 560});
    await page.goto(server.url + 'kolt/');
    await settled(page);
    await type(page, [zenith, ['Space'], ['Space'], ['Space']]);
    const png = await page.screenshot({path: SCREENSHOT});
    // A PNG's header gives its width and height.
    assert.equal(png.readUInt32BE(16), 800);
    assert.equal(png.readUInt32BE(20), 560);
    assert.ok(png.length > 20000, `${png.length} bytes: the screen drawn`);
    assert.ok(fs.existsSync(SCREENSHOT));
    await page.close();
  });
});
