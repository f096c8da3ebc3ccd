// The page: it loads and draws on a phone, keeps a portrait box on a landscape screen, says
// plainly when WebGL 2 is missing, and never zooms, scrolls or opens a menu under a finger.
//
// RINGRUN_DOCS_SHOTS=1 writes the screenshots into docs/ (the README shows them); otherwise
// they go beside the site, in build/<preset>/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { PNG } from './png.mjs';
import { buildDir, finger, frames, open, phone, repo, start, waitFrames, waitInteractive } from './support.mjs';

const shots = process.env.RINGRUN_DOCS_SHOTS === '1' ? join(repo, 'docs') : join(buildDir, 'screenshots');
let run;

before(async () => {
  mkdirSync(shots, { recursive: true });
  run = await start();
});
after(() => run.close());

// How many distinct colours a screenshot has, roughly: a drawn frame has many, a blank one few.
function colours(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 97) seen.add((png.data[i] >> 4) << 8 | (png.data[i + 1] >> 4) << 4 | (png.data[i + 2] >> 4));
  return seen.size;
}

test('a phone-sized page loads with no console error and draws the level', async () => {
  const context = await run.browser.newContext(phone);
  const page = await open(context, run.url);
  await waitInteractive(page);
  await waitFrames(page, 30);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, loadingHidden: document.getElementById('loading').hidden };
  });
  // 390 x 844 CSS pixels at the capped ratio of 2.
  assert.deepEqual(canvas, { width: 780, height: 1688, loadingHidden: true });
  const file = join(shots, 'web-phone.png');
  await page.screenshot({ path: file });
  const png = PNG.read(file);
  assert.equal(png.width, 390 * 3);
  assert.ok(colours(png) > 40, `the screenshot looks blank (${colours(png)} colours)`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a landscape screen shows the game in a portrait box in the middle', async () => {
  const context = await run.browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  const page = await open(context, run.url);
  await waitInteractive(page);
  await waitFrames(page, 30);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, width: r.width, height: r.height };
  });
  assert.equal(box.height, 390);
  assert.ok(Math.abs(box.width - (390 * 9) / 16) < 1, `width ${box.width}`);
  assert.ok(Math.abs(box.left - (844 - box.width) / 2) < 1, `left ${box.left}`);
  await page.screenshot({ path: join(shots, 'web-landscape.png') });
  // Turning the phone upright again gives the whole screen back.
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 5);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]),
    [780, 1688]);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a browser without WebGL 2 gets a plain message', async () => {
  const context = await run.browser.newContext(phone);
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const page = await open(context, run.url);
  await page.waitForFunction(() => window.ringrun && window.ringrun.status.message);
  const message = await page.evaluate(() => window.ringrun.status.message);
  assert.match(message, /needs WebGL 2/);
  assert.equal(await page.isVisible('#message'), true);
  await context.close();
});

test('a double tap, a long press, a pinch and a drag neither zoom nor scroll nor open a menu', async () => {
  const context = await run.browser.newContext(phone);
  const page = await open(context, run.url);
  await waitInteractive(page);
  await page.evaluate(() => {
    window.menus = 0;
    document.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) ++window.menus; });
  });
  const touch = await finger(page);
  for (let i = 0; i < 2; ++i) {
    await touch.down(200, 500);
    await touch.up();
  }
  await frames(page, 10);
  await touch.down(200, 600);
  await page.waitForTimeout(1200);
  await touch.up();
  // Two fingers spreading apart (a plain page zooms in), then a long drag up.
  await touch.send('touchStart', [[150, 400, 0], [240, 400, 1]]);
  for (let i = 1; i <= 10; ++i) await touch.send('touchMove', [[150 - i * 10, 400, 0], [240 + i * 10, 400, 1]]);
  await touch.up();
  await touch.drag(200, 800, 200, 100, 10);
  await touch.up();
  await frames(page, 10);
  const view = await page.evaluate(() => ({
    scale: window.visualViewport.scale,
    scrollX: window.scrollX,
    scrollY: window.scrollY,
    menus: window.menus,
    selection: String(window.getSelection()),
  }));
  assert.deepEqual(view, { scale: 1, scrollX: 0, scrollY: 0, menus: 0, selection: '' });
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('on a phone with a notch the game keeps inside the safe area', async () => {
  const context = await run.browser.newContext({ ...phone, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  await page.goto(run.url);
  await waitFrames(page, 10);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, height: c.height };
  });
  // The HUD is laid out on the canvas: it starts below the notch and ends above the home bar.
  assert.deepEqual(box, { top: 47, bottom: 844 - 34, height: 844 - 47 - 34 });
  assert.deepEqual(page.problems, []);
  await context.close();
});
