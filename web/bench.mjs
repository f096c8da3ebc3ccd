// The browser build's benchmarks (scripts/bench --web): what the page downloads, raw and with
// brotli; how long from the page's start to its first frame and to the level waiting for the
// player, in headless Chromium; and the frames per second of a running level at 390 x 844,
// DPR 2, in SwiftShader.
//
//   node web/bench.mjs [--site build/web/site] [--loads 5] [--seconds 10]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { constants, brotliCompressSync, gzipSync } from 'node:zlib';

import { site, start } from './tests/support.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const loads = option('--loads', 5);
const seconds = option('--seconds', 10);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(8) + ' KB';

const run = await start();
try {
  // What a first visit fetches (the page's own requests, before the service worker's copy).
  const fetched = new Set();
  const timings = [];
  for (let i = 0; i < loads; ++i) {
    const context = await run.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    page.on('request', (r) => {
      if (!r.serviceWorker()) fetched.add(new URL(r.url()).pathname.replace(/^\/$/, '/index.html'));
    });
    await page.goto(run.url);
    await page.waitForFunction(() => window.ringrun && window.ringrun.status.interactiveMs !== null, null, { timeout: 60000 });
    timings.push(await page.evaluate(() => ({ first: window.ringrun.status.firstFrameMs, interactive: window.ringrun.status.interactiveMs })));
    await context.close();
  }

  console.log('Download (every file the page fetches on a first visit):');
  let raw = 0, brotli = 0, gzip = 0;
  for (const path of [...fetched].sort()) {
    const bytes = readFileSync(join(site, path));
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    const g = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    brotli += b;
    gzip += g;
    console.log(`  ${path.padEnd(24)} ${kb(bytes.length)} raw ${kb(b)} brotli ${kb(g)} gzip`);
  }
  console.log(`  ${'total'.padEnd(24)} ${kb(raw)} raw ${kb(brotli)} brotli ${kb(gzip)} gzip`);
  // The service worker then keeps a copy of every file of the site for offline play.
  let allRaw = 0, allBrotli = 0;
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    allRaw += bytes.length;
    allBrotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  console.log(`  ${'with the offline copy'.padEnd(24)} ${kb(allRaw)} raw ${kb(allBrotli)} brotli (every file of the site)`);

  console.log(`\nStart (median of ${loads} first visits, 390x844 DPR 3, ms from navigation):`);
  console.log(`  first frame  ${median(timings.map((t) => t.first)).toFixed(0)} ms   (each: ${timings.map((t) => t.first.toFixed(0)).join(', ')})`);
  console.log(`  interactive  ${median(timings.map((t) => t.interactive)).toFixed(0)} ms   (each: ${timings.map((t) => t.interactive.toFixed(0)).join(', ')})`);

  // A level being played (the autoplay player, one frame per animation frame).
  const context = await run.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(run.url + '?autoplay=1&levels=20&seed=1');
  await page.waitForFunction(() => window.ringrun && window.ringrun.status.frames > 120, null, { timeout: 60000 });
  const fps = await page.evaluate((s) => new Promise((done) => {
    const begin = { t: performance.now(), frames: window.ringrun.status.frames };
    setTimeout(() => done((window.ringrun.status.frames - begin.frames) / ((performance.now() - begin.t) / 1000)), s * 1000);
  }), seconds);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  console.log(`\nFrames per second, a level being played at 390x844 DPR 2 (canvas ${canvas.join('x')}), SwiftShader, ${seconds} s: ${fps.toFixed(1)}`);
  await context.close();
} finally {
  await run.close();
}
