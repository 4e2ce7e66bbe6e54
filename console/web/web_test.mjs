// The web page in a real browser: headless Chromium on the pages that
// build/web/ holds, served from 127.0.0.1.  A session typed at the page
// must leave on its screen, line for line, what the same keys leave on an
// 80 by 25 UTF-8 terminal running the POSIX program (ptyscreen records that
// terminal's bytes; @xterm/headless draws them).
//
//   node --test web_test.mjs    with WEB_DIR, KOLT_PROGRAM, PTYSCREEN and
//                               SCREENSHOT (where the screenshot goes) set

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';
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
};
function keybytes(key) {
  if (typeof key === 'object') return key.chunk;
  return key in bytes ? bytes[key] : key;
}

let server;
let browser;

before(async () => {
  server = await serve(WEB_DIR);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openpage(word = 'kolt', viewport = {width: 1024, height: 768}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(server.url + word + '/');
  await settled(page);
  return page;
}

async function type(page, steps) {
  for (const step of steps) {
    for (const key of step) {
      if (typeof key === 'object') {
        await page.evaluate((data) => window.term.input(data), key.chunk);
      } else if (key.startsWith('Control+')) {
        await page.keyboard.down('Control');
        await page.keyboard.press('Key' + key.slice(8));
        await page.keyboard.up('Control');
      } else if (key in bytes) {
        await page.keyboard.press(key);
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

const zenith = ['zenith', 'Enter'];
const sessions = [
  ['Enter alone says good bye', [['Enter']]],
  ['a query with matches, then any key through the rows',
   [zenith, ['Space'], ['x'], ['Enter'], ['Enter']]],
  ['Enter and an arrow show the next row', [zenith, ['ArrowDown'], ['Enter'], ['Enter'], ['Enter']]],
  ['Esc ends the listing', [zenith, ['Escape'], ['Enter']]],
  ['a query across the name into the ticker', [['insurancezNT', 'Enter'], ['Space']]],
  ['a miss', [['xxxxxx', 'Enter'], ['Enter']]],
  ['a blank lists the whole listing', [[' ', 'Enter'], [{chunk: ' '.repeat(2000)}], ['Enter']]],
  ['a fresh listing after an Esc', [zenith, ['Escape'], ['zen', 'Enter'], ['Escape']]],
  ['Backspace at the prompt', [['zenitx', 'Backspace', 'h', 'Enter'], ['Escape']]],
  ['Ctrl-U clears the line', [['xyz', 'Control+U', 'zenith', 'Enter'], ['Escape']]],
  ['Ctrl-D at an empty line ends the input', [['zen', 'Control+U', 'Control+D']]],
  ['keys during a listing are dropped', [zenith, [{chunk: ' \x1bzen'}], ['Enter']]],
  ['a line typed in one piece', [[{chunk: 'zenith\r'}], ['Escape']]],
];

for (const [name, steps] of sessions) {
  test(`the screen equals the POSIX program's: ${name}`, async () => {
    const page = await openpage();
    await type(page, steps);
    await expectsame(page, steps);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('keys during a listing never reach the next prompt', async () => {
  const page = await openpage();
  await type(page, [zenith, [{chunk: ' \x1bzen'}]]);
  const {lines, cursor} = await pagescreen(page);
  assert.equal(lines[cursor[1]], '   or <Enter> to exit program > ');
  await page.close();
});

test('a pasted line works as typed', async () => {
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

test('the page has the keys at once, says which edition it is, and reads out its text',
     async () => {
  const page = await openpage();
  const state = await page.evaluate(() => ({
    focused: document.activeElement === window.term.textarea,
    edition: document.getElementById('edition').textContent,
    font: [...document.fonts].some((f) => f.family.includes('DejaVu Sans Mono') &&
                                         f.status === 'loaded'),
    columns: window.term.cols,
  }));
  assert.ok(state.focused, 'keyboard focus in the terminal');
  assert.ok(state.font, "the page's own font is loaded");
  assert.match(state.edition, new RegExp('^KOLT edition, 1,516 records; listing: ' +
                                         'compiled by hand for this project; from general ' +
                                         'knowledge of the late-1980s listing'));
  // The screen reader's copy of the screen follows within a second.
  await page.waitForFunction(() => /Enter a piece of the company name/.test(
      document.querySelector('.xterm-accessibility-tree').textContent), {timeout: 5000});
  assert.equal(state.columns, 80);
  await page.close();
});

test('after good bye a key starts a fresh session, and so does a reload', async () => {
  const page = await openpage();
  const fresh = await pagescreen(page);
  await type(page, [zenith, ['Escape'], ['Enter']]);
  assert.ok(await page.$eval('#again', (b) => !b.hidden), 'the page offers to start again');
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

test('on a phone the terminal fits the width and a tap brings the keyboard', async () => {
  const page = await openpage('kolt',
      {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await page.evaluate(() => document.activeElement.blur());
  await page.tap('#screen');
  const state = await page.evaluate(() => ({
    focused: document.activeElement === window.term.textarea,
    width: document.querySelector('.xterm-screen').getBoundingClientRect().right,
    page: document.documentElement.clientWidth,
  }));
  assert.ok(state.focused, 'a tap focuses the terminal');
  assert.ok(state.width <= state.page, `terminal ${state.width} px wide in ${state.page}`);
  await type(page, [zenith]);
  await expectsame(page, [zenith]);
  await page.close();
});

test('the folder works opened as a file, with no server', async () => {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.goto(pathToFileURL(WEB_DIR + '/kolt/index.html').href);
  await settled(page);
  await type(page, [zenith, ['Space']]);
  await expectsame(page, [zenith, ['Space']]);
  assert.ok(await page.evaluate(() => document.fonts.check('16px "DejaVu Sans Mono"') &&
      [...document.fonts].some((f) => f.status === 'loaded')), 'the font loads from a file');
  await page.close();
});

test('every edition page runs: BRUV', async () => {
  const page = await openpage('bruv');
  const {lines} = await pagescreen(page);
  assert.match(lines[3], /of a company on the BRUV, enter/);
  assert.match(await page.$eval('#edition', (e) => e.textContent), /^BRUV edition, 779 records/);
  await page.close();
});

test('a screenshot after a query', async () => {
  const page = await openpage('kolt', {width: 800, height: 560});
  await type(page, [zenith, ['Space'], ['Space'], ['Space']]);
  const png = await page.screenshot({path: SCREENSHOT});
  // A PNG's header gives its width and height.
  assert.equal(png.readUInt32BE(16), 800);
  assert.equal(png.readUInt32BE(20), 560);
  assert.ok(png.length > 20000, `${png.length} bytes: the screen drawn`);
  assert.ok(fs.existsSync(SCREENSHOT));
  await page.close();
});
