// The KOLT web page audited as a phone and a desktop would load it, served
// with compression (its .br and .gz copies, as doc/web.md sets a static host
// up): Lighthouse's scores (performance, accessibility, best practices, SEO)
// for its mobile and desktop profiles, with the mobile one's first paint of
// content and largest paint, and axe-core's violations before and after a
// query.  Debian's chromium, driven by puppeteer-core, with no network but
// the page's own server on 127.0.0.1.  For doc/web.md; a benchmark, not a
// test: the scores move a point or two from run to run on a busy machine.
//
//   node bench/web_audit.mjs [BUILD] [RUNS] [plain]
//       BUILD the build folder (build by default), RUNS Lighthouse runs of
//       each profile (3); plain serves the files as they are, uncompressed,
//       for a comparison

import {createRequire} from 'node:module';
import path from 'node:path';
import {launch, serve, settled} from '../console/web/browser.mjs';

// The audit tools are the page's npm packages, in console/web/node_modules.
const modules = createRequire(new URL('../console/web/package.json', import.meta.url));
const {default: lighthouse, desktopConfig} = await import(modules.resolve('lighthouse'));
const {AxePuppeteer} = await import(modules.resolve('@axe-core/puppeteer'));

const build = path.resolve(process.argv[2] || 'build');
const runs = Number(process.argv[3] || 3);
const compress = process.argv[4] !== 'plain';
const server = await serve(path.join(build, 'web'), {compress});
console.log(`KOLT page served ${compress ? 'with' : 'without'} compression`);
const page = server.url + 'kolt/';
const browser = await launch();
const port = Number(new URL(browser.wsEndpoint()).port);

function range(values) {
  const low = Math.min(...values);
  const high = Math.max(...values);
  return low === high ? `${low}` : `${low} to ${high}`;
}

async function audit(profile) {
  const scores = {performance: [], accessibility: [], 'best-practices': [], seo: []};
  const metrics = {fcp: [], lcp: [], si: [], tbt: [], cls: []};
  const failed = new Set();
  for (let i = 0; i < runs; i++) {
    const result = await lighthouse(page, {port, output: 'json', logLevel: 'error'},
                                    profile === 'desktop' ? desktopConfig : undefined);
    const {categories, audits} = result.lhr;
    for (const name of Object.keys(scores)) {
      scores[name].push(Math.round(categories[name].score * 100));
    }
    const seconds = (id) => Number((audits[id].numericValue / 1000).toFixed(1));
    metrics.fcp.push(seconds('first-contentful-paint'));
    metrics.lcp.push(seconds('largest-contentful-paint'));
    metrics.si.push(seconds('speed-index'));
    metrics.tbt.push(Math.round(audits['total-blocking-time'].numericValue));
    metrics.cls.push(Number(audits['cumulative-layout-shift'].numericValue.toFixed(3)));
    for (const category of ['accessibility', 'best-practices', 'seo']) {
      for (const ref of categories[category].auditRefs) {
        const a = audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) failed.add(`${ref.id}: ${a.title}`);
      }
    }
  }
  const line = Object.entries(scores).map(([name, v]) => `${name} ${range(v)}`).join(', ');
  console.log(`lighthouse ${profile} (${runs} runs): ${line}; first contentful paint ` +
              `${range(metrics.fcp)} s, largest ${range(metrics.lcp)} s, speed index ` +
              `${range(metrics.si)} s, total blocking time ${range(metrics.tbt)} ms, ` +
              `layout shift ${range(metrics.cls)}`);
  for (const f of failed) console.log(`  not passed: ${f}`);
}

async function axe() {
  const tab = await browser.newPage();
  await tab.setViewport({width: 412, height: 915, isMobile: true, hasTouch: true});
  await tab.goto(page);
  await settled(tab);
  const before = await new AxePuppeteer(tab).analyze();
  await tab.keyboard.type('zenith');
  await tab.keyboard.press('Enter');
  await settled(tab);
  const after = await new AxePuppeteer(tab).analyze();
  await tab.close();
  for (const [when, result] of [['before a query', before], ['after a query', after]]) {
    console.log(`axe-core ${result.testEngine.version} ${when}: ${result.violations.length} ` +
                `violations, ${result.passes.length} rules passed`);
    for (const v of result.violations) {
      console.log(`  ${v.id} (${v.impact}): ${v.help}; ${v.nodes.map((n) => n.target).join(' ')}`);
    }
  }
}

try {
  await audit('mobile');
  await audit('desktop');
  await axe();
} finally {
  await browser.close();
  await server.close();
}
