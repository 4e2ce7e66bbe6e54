// What the web page's tests and benchmarks share: a static file server on
// 127.0.0.1, headless Chromium or Firefox driven by puppeteer-core (Firefox
// over WebDriver BiDi), the page's screen as text, and a scripted session
// that keeps every byte the program writes, for pages that must write the
// same.

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The copies of a file that compress.mjs leaves beside it, best first.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// Serves the files under root at http://127.0.0.1:<port>/, a free port.
// With compress, a file that has a .br or .gz copy beside it is sent as
// that copy to a browser that takes it, as a static host set up as
// doc/web.md says does.  Extra headers go with every response (the
// benchmark's make the page cross-origin isolated, where the browser's
// clock is finer).  Every response's size is counted in served, by path.
// close() ends the connections still open too: the site is gone, as with
// no network.
export async function serve(root, {compress = false, headers: extra = {}} = {}) {
  const served = new Map();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
    if (file.endsWith('/')) file += 'index.html';
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
      'Vary': 'Accept-Encoding',
      ...extra,
    };
    const accepted = compress ? request.headers['accept-encoding'] || '' : '';
    let body = null;
    for (const [encoding, suffix] of encodings) {
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        body = fs.readFileSync(file + suffix);
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    body ??= fs.readFileSync(file);
    served.set(url.pathname, body.length);
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// A browser that its name finds: the environment's CHROMIUM or FIREFOX, or
// the program on PATH; puppeteer-core never downloads one.
export function browserpath(kind) {
  const variable = kind === 'firefox' ? 'FIREFOX' : 'CHROMIUM';
  if (process.env[variable]) return process.env[variable];
  const names = kind === 'firefox' ? ['firefox-esr', 'firefox'] : ['chromium', 'chromium-browser'];
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  return kind === 'firefox' ? '/usr/bin/firefox-esr' : '/usr/bin/chromium';
}

// Headless Chromium (or Firefox, kind 'firefox') with a profile of its own,
// that talks to nothing but the pages it is sent to.  Chromium's sandbox
// cannot run as root.
export async function launch(kind = 'chromium') {
  if (kind === 'firefox') {
    // puppeteer-core's own profile, made and removed by it, already turns
    // off updates, telemetry and the other calls home.
    return puppeteer.launch({browser: 'firefox', executablePath: browserpath(kind),
                             headless: true});
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tickerlookup-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: browserpath(kind),
    headless: true,
    args,
    userDataDir: profile,  // a new, empty --user-data-dir
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Waits until the program waits for a key with all its output drawn.
export async function settled(page) {
  await page.waitForFunction(() => window.session && window.session.settled(),
      {polling: 'raf', timeout: 30000});
}

// Every line of a terminal's buffer, scrollback included, without trailing
// blanks, and where its cursor is.  Runs in the page as it is in node.
export function screenof(term) {
  const buffer = term.buffer.active;
  const lines = [];
  for (let i = 0; i < buffer.length; i++) lines.push(buffer.getLine(i).translateToString(true));
  return {lines, cursor: [buffer.cursorX, buffer.baseY + buffer.cursorY]};
}

export async function pagescreen(page) {
  return page.evaluate(`(${screenof})(window.term)`);
}

// A hit, its rows one key at a time, Esc, a miss, and Enter alone.
const session = [['inc', 'Enter'], [' '], [' '], ['Escape'], ['xqzxqz', 'Enter'], ['Enter']];

// Every byte the program writes to the terminal, kept in window.written as
// page.js hands it over.  Run in the page before its scripts.
function keepwritten() {
  let term;
  window.written = [];
  Object.defineProperty(window, 'term', {
    configurable: true,
    get: () => term,
    set(t) {
      term = t;
      const write = t.write.bind(t);
      t.write = (data, done) => {
        window.written.push(...(typeof data === 'string' ? new TextEncoder().encode(data) : data));
        return write(data, done);
      };
    },
  });
}

// The session typed at the page at url in a new tab: every byte written
// (a latin1 string), the screen it leaves, the page's edition line, its
// errors, and what it asked for beside itself.
export async function sessionat(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const requests = [];
  page.on('request', (r) => {
    if (r.url() !== url && !r.url().startsWith('data:')) requests.push(r.url());
  });
  await page.evaluateOnNewDocument(keepwritten);
  await page.goto(url);
  await settled(page);
  for (const step of session) {
    for (const key of step) {
      if (key === 'Enter' || key === 'Escape') await page.keyboard.press(key);
      else await page.keyboard.type(key);
    }
    await settled(page);
  }
  const result = {
    written: Buffer.from(await page.evaluate(() => window.written)).toString('latin1'),
    screen: await pagescreen(page),
    edition: await page.$eval('#edition', (p) => p.textContent),
    errors,
    requests,
  };
  await page.close();
  return result;
}
