// What the browser tests share: the built site served on 127.0.0.1, Debian's Chromium driven
// through playwright-core (SwiftShader for WebGL 2), phone-shaped pages, and touch through the
// DevTools protocol (the same path a finger takes).
//
// RINGRUN_WEB_SITE: the site folder (default build/web/site); RINGRUN_CHROMIUM: the browser.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = resolve(process.env.RINGRUN_WEB_SITE || join(repo, 'build/web/site'));
export const buildDir = dirname(site);

const chromiumPath = process.env.RINGRUN_CHROMIUM || '/usr/bin/chromium';
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'];

// A phone held upright: 390 x 844 CSS pixels.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Starts the server and the browser for one test file; close() ends both.
export async function start() {
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(`${site} has no page: build it first (cmake --preset web && cmake --build --preset web)`);
  }
  const { server, url } = await serve(site);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// Opens `address` in a new page of `context`; the page's console errors and uncaught
// exceptions are gathered in page.problems.
export async function open(context, address) {
  const page = await context.newPage();
  page.problems = [];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') page.problems.push(m.text());
  });
  page.on('pageerror', (e) => page.problems.push(`uncaught: ${e.message}`));
  await page.goto(address);
  return page;
}

// Waits until the game has run `frames` frames (or shown a message, which fails the wait).
export async function waitFrames(page, frames, timeout = 30000) {
  await page.waitForFunction((n) => window.ringrun && (window.ringrun.status.frames >= n || window.ringrun.status.message),
    frames, { timeout });
  const message = await page.evaluate(() => window.ringrun.status.message);
  if (message) throw new Error('the page shows: ' + message);
}

// Waits until the level waits for the player's swipe.
export async function waitInteractive(page, timeout = 30000) {
  await page.waitForFunction(() => window.ringrun && (window.ringrun.status.interactiveMs !== null || window.ringrun.status.message),
    null, { timeout });
  const message = await page.evaluate(() => window.ringrun.status.message);
  if (message) throw new Error('the page shows: ' + message);
}

export const state = (page) => page.evaluate(() => window.ringrun.state());
export const report = (page) => page.evaluate(() => window.ringrun.report());

// Lets `frames` animation frames pass in the page.
export function frames(page, count) {
  return page.evaluate((n) => new Promise((done) => {
    const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// A finger on the page, through the DevTools protocol: CSS pixels of the viewport.
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y, id = 0]) => ({ x, y, id, radiusX: 2, radiusY: 2, force: 1 })),
  });
  return {
    down: (x, y) => send('touchStart', [[x, y]]),
    move: (x, y) => send('touchMove', [[x, y]]),
    up: () => send('touchEnd', []),
    send,
    // A drag from (x0, y0) to (x1, y1) in `steps` moves, one animation frame apart.
    async drag(x0, y0, x1, y1, steps = 10) {
      await send('touchStart', [[x0, y0]]);
      await frames(page, 1);
      for (let i = 1; i <= steps; ++i) {
        await send('touchMove', [[x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps]]);
        await frames(page, 1);
      }
    },
  };
}
