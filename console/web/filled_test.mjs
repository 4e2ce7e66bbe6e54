// Pages made without a compiler against the pages the build compiles: for a
// listing file of each format, webfill fills the web page stub from the
// same file the build compiled a test edition's page from (TWINS,
// WORD:FILE,...), and a scripted session must write the same bytes to the
// terminal in both, and leave the same screen.  The page as one .html file
// does the same opened alone, as a file:// with nothing beside it.
//
//   node --test filled_test.mjs    with CHROMIUM, FIREFOX (or empty),
//                                  WEBFILL, WEB_STUB, TWINS, TWIN_DIR and
//                                  WORK_DIR set (CTest sets them)

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {launch, serve, sessionat} from './browser.mjs';

const {WEBFILL, WEB_STUB, TWINS, TWIN_DIR, WORK_DIR} = process.env;
for (const name of ['WEBFILL', 'WEB_STUB', 'TWINS', 'TWIN_DIR', 'WORK_DIR']) {
  if (!process.env[name]) throw new Error(`filled_test.mjs needs ${name} set (CTest sets it)`);
}
const FIREFOX = process.env.FIREFOX || '';
const browsers = FIREFOX ? ['chromium', 'firefox'] : ['chromium'];

// The twins' pages give the origin of a source the build made.
const origin = 'made up for the tests by the build';
const twins = TWINS.split(',').map((twin) => {
  const [word, file] = twin.split(/:(.*)/);
  const program = word.toLowerCase();
  const dir = path.join(WORK_DIR, program);
  fs.rmSync(dir, {recursive: true, force: true});
  execFileSync(WEBFILL, [WEB_STUB, file, word, dir, dir + '.html', origin]);
  return {word, program, single: dir + '.html'};
});

for (const kind of browsers) {
  describe(kind, () => {
    let browser;
    let compiled;
    let filled;

    before(async () => {
      compiled = await serve(TWIN_DIR);
      filled = await serve(WORK_DIR);
      browser = await launch(kind);
    });

    after(async () => {
      await browser?.close();
      await compiled?.close();
      await filled?.close();
    });

    for (const twin of twins) {
      test(`${twin.word}: the filled page writes the compiled page's bytes`, async () => {
        const want = await sessionat(browser, `${compiled.url}${twin.program}/`);
        const got = await sessionat(browser, `${filled.url}${twin.program}/`);
        assert.ok(want.written.includes('Good bye.'), want.written);
        assert.equal(got.written, want.written);
        assert.deepEqual(got.screen, want.screen);
        assert.deepEqual([got.errors, want.errors], [[], []]);
        assert.match(got.edition, new RegExp(`^${twin.word} edition, [0-9,]+ records; ` +
                                             `listing: ${origin}$`));
      });

      test(`${twin.word}: the page as one file, opened alone`, async () => {
        const alone = fs.mkdtempSync(path.join(WORK_DIR, 'alone-'));
        const file = path.join(alone, path.basename(twin.single));
        fs.copyFileSync(twin.single, file);
        try {
          const want = await sessionat(browser, `${compiled.url}${twin.program}/`);
          const got = await sessionat(browser, pathToFileURL(file).href);
          assert.equal(got.written, want.written);
          assert.deepEqual(got.screen, want.screen);
          assert.deepEqual(got.errors, []);
          assert.deepEqual(got.requests, [], 'nothing read but the page');
        } finally {
          fs.rmSync(alone, {recursive: true, force: true});
        }
      });
    }
  });
}
