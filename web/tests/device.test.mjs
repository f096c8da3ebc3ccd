// What a phone does to a page: it goes offline, it loses the GPU context, it vibrates.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { finger, frames, open, start, state, waitFrames, waitInteractive } from './support.mjs';

let run;
before(async () => {
  run = await start();
});
after(() => run.close());

const small = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

test('after the first visit the game starts offline', async () => {
  const context = await run.browser.newContext(small);
  const page = await open(context, run.url);
  await waitInteractive(page);
  // The service worker has every file of the site once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('ringrun-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
  });
  for (const file of ['/', '/index.html', '/ringrun.js', '/ringrun.wasm', '/ringrun.data', '/ringrun-data.js', '/manifest.webmanifest'])
    assert.ok(cached.includes(file), `${file} is not cached (${cached.join(', ')})`);

  await context.setOffline(true);
  await page.reload();
  await waitInteractive(page);
  await waitFrames(page, 10);
  // The page's options come with it, offline too.
  await page.goto(run.url + '?seed=4');
  await waitInteractive(page);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a lost WebGL context pauses the game, and it draws again once the context is back', async () => {
  const context = await run.browser.newContext(small);
  const page = await open(context, run.url);
  await waitInteractive(page);
  await waitFrames(page, 10);
  await page.evaluate(() => {
    window.loser = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loser.loseContext();
  });
  await page.waitForFunction(() => window.ringrun.state().paused);
  const lost = await state(page);
  await frames(page, 10);
  assert.equal((await state(page)).game_seconds, lost.game_seconds);

  await page.evaluate(() => window.loser.restoreContext());
  await page.waitForFunction(() => !window.ringrun.state().paused);
  await waitFrames(page, lost.frames + 10);
  // The game draws again, behind its pause screen, and goes on at a tap.
  assert.equal((await state(page)).game_seconds, lost.game_seconds);
  const touch = await finger(page);
  await touch.down(180, 320);
  await frames(page, 2);
  await touch.up();
  await frames(page, 10);
  assert.ok((await state(page)).game_seconds > lost.game_seconds);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The vibration calls the page makes, recorded (a desktop browser has no motor).
async function recordVibration(context) {
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (ms) => (window.vibrations.push(ms), true) });
  });
}

// (The rule that nothing vibrates before the player's first touch cannot be seen from here:
// the driver's every call into the page counts as a gesture.)
test('pickups vibrate only while vibration is on', async () => {
  const counts = {};
  for (const [name, vibration, touch] of [['on', true, true], ['off', false, true]]) {
    const context = await run.browser.newContext(small);
    await recordVibration(context);
    if (!vibration) {
      await context.addInitScript(() => localStorage.setItem('ringrun.prefs', JSON.stringify({
        Data: JSON.stringify({ Game: { Level: { Value: 0 }, Coins: { Value: 0 }, TutorialShown: { Value: false } },
          Settings: { SoundEnabled: { Value: true }, VibrationEnabled: { Value: false } }, TutorialData: { Passed: { Value: [] } } }),
      })));
    }
    const page = await open(context, run.url + '?autoplay=1&levels=1&seed=2&steps=4');
    if (touch) {
      // A tap in a corner: a gesture for the browser, no swipe for the game.
      const f = await finger(page);
      await f.down(20, 320);
      await f.up();
    }
    await page.waitForFunction(() => window.ringrun.status.stopped, null, { timeout: 120000, polling: 250 });
    counts[name] = await page.evaluate(() => window.vibrations.length);
    await context.close();
  }
  assert.ok(counts.on > 0, JSON.stringify(counts));
  assert.equal(counts.off, 0);
});

test('the ad app key comes from the page and is never written to the console', async () => {
  const key = 'page-key-7f3a';
  const context = await run.browser.newContext(small);
  await context.route((url) => url.pathname === '/' || url.pathname === '/index.html', async (route) => {
    const response = await route.fetch();
    const page = (await response.text()).replace('"adAppKey": ""', `"adAppKey": "${key}"`);
    await route.fulfill({ response, body: page });
  });
  const page = await open(context, run.url);
  await waitInteractive(page);
  await waitFrames(page, 60);
  assert.ok(!page.lines.some((l) => /without an application key/.test(l)), 'the key was not taken');
  assert.ok(!page.lines.some((l) => l.includes(key)), 'the key was logged');
  assert.ok(!(await page.evaluate(() => JSON.stringify(localStorage))).includes(key), 'the key was stored');
  assert.deepEqual(page.problems, []);
  await context.close();
});
