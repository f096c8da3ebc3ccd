// Saves in the browser and the page's lifecycle: a reload keeps the level and the coins,
// storage that throws never stops the game, unreadable saves are kept aside, and a hidden page
// stops game time and writes what is pending.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { frames, open, report, start, state, waitFrames, waitInteractive } from './support.mjs';

let run;
before(async () => {
  run = await start();
});
after(() => run.close());

// A small phone at a ratio of 1: these tests look at the game, not at its pixels.
const small = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('ringrun.prefs')));

async function autoplayOneLevel(page) {
  await page.waitForFunction(() => window.ringrun && (window.ringrun.status.stopped || window.ringrun.status.message),
    null, { timeout: 120000, polling: 250 });
  assert.equal(await page.evaluate(() => window.ringrun.status.message), null);
}

// Makes the page look hidden (or shown) to the game, as a switch to another tab would.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a reload keeps the level and the coins', async () => {
  const context = await run.browser.newContext(small);
  const page = await open(context, run.url + '?autoplay=1&levels=1&seed=3&steps=10');
  await autoplayOneLevel(page);
  const won = await report(page);
  assert.equal(won.levels[0].outcome, 'win');
  const coins = won.levels[0].coins_after;
  assert.ok(coins > 0);

  // A new visit (no autoplay) starts at the next level with the coins won.
  await page.goto(run.url + '?seed=3');
  await waitInteractive(page);
  const again = await report(page);
  assert.equal(again.events.find((e) => e.event === 'level_start').level, 1);
  assert.equal(JSON.parse(again.prefs.Data).Game.Coins.Value, coins);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// Storage that refuses: every call throws (storage turned off), or only writes do (full, or
// a private window of some browsers).
const refusals = [
  {
    name: 'every call throws',
    script: () => Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get: () => {
        throw new DOMException('storage is disabled', 'SecurityError');
      },
    }),
    said: /preferences could not be read.*storage is disabled/,
  },
  {
    name: 'every write throws',
    script: () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
      };
    },
    said: /preferences could not be saved.*QuotaExceededError/,
  },
];
for (const refusal of refusals) {
  test(`storage where ${refusal.name} still lets the game play, and the log says why`, async () => {
    const context = await run.browser.newContext(small);
    await context.addInitScript(refusal.script);
    const page = await open(context, run.url + '?autoplay=1&levels=1&seed=3&steps=10');
    await autoplayOneLevel(page);
    const r = await report(page);
    assert.equal(r.levels[0].outcome, 'win');
    assert.ok(r.levels[0].coins_after > 0);
    assert.ok(page.lines.some((l) => refusal.said.test(l)), page.lines.join('\n'));
    assert.deepEqual(page.problems.filter((p) => p.startsWith('uncaught')), []);
    await context.close();
  });
}

test('an unreadable save is kept aside and the game starts afresh', async () => {
  const context = await run.browser.newContext(small);
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('ringrun.prefs', '{"Data": "half a sa');
    }
  });
  const page = await open(context, run.url + '?seed=3');
  await waitInteractive(page);
  await waitFrames(page, 10);
  const keys = await page.evaluate(() => Object.keys(localStorage));
  const aside = keys.filter((k) => k.startsWith('ringrun.prefs.unreadable-'));
  assert.equal(aside.length, 1, keys.join(', '));
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), '{"Data": "half a sa');
  assert.equal((await report(page)).events.find((e) => e.event === 'level_start').level, 0);
  await context.close();
});

// Waits for a moment when the game holds a change it has not written yet (saves wait a
// second after the last one).
function pendingSave(page) {
  return page.waitForFunction(() => {
    const s = window.ringrun && window.ringrun.state();
    const text = localStorage.getItem('ringrun.prefs');
    return s && s.record && text && JSON.parse(text).Data !== s.record;
  }, null, { timeout: 120000, polling: 'raf' });
}

test('a hidden page stops game time and writes the pending save; shown again it goes on', async () => {
  const context = await run.browser.newContext(small);
  const page = await open(context, run.url + '?autoplay=1&levels=2&seed=3&steps=2');
  await pendingSave(page);
  await setHidden(page, true);
  const hidden = await state(page);
  assert.equal(hidden.paused, true);
  assert.equal((await stored(page)).Data, hidden.record);

  await frames(page, 30);
  const later = await state(page);
  assert.equal(later.game_seconds, hidden.game_seconds);
  assert.equal(later.frames, hidden.frames);

  await setHidden(page, false);
  await frames(page, 30);
  const shown = await state(page);
  assert.equal(shown.paused, false);
  assert.ok(shown.game_seconds > hidden.game_seconds);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('pagehide writes the pending save', async () => {
  const context = await run.browser.newContext(small);
  const page = await open(context, run.url + '?autoplay=1&levels=2&seed=3&steps=2');
  await pendingSave(page);
  const record = await page.evaluate(() => {
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
    return window.ringrun.state().record;
  });
  assert.equal((await stored(page)).Data, record);
  await context.close();
});
