// Touch: a swipe starts the run, a drag steers, and only the first finger counts.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { finger, frames, open, phone, report, start, state, waitInteractive } from './support.mjs';

let run;
before(async () => {
  run = await start();
});
after(() => run.close());

const eventNames = (r) => r.events.map((e) => e.event);

test('a swipe starts the run and a drag steers the character', async () => {
  const context = await run.browser.newContext(phone);
  const page = await open(context, run.url + '?seed=7');
  await waitInteractive(page);
  await frames(page, 5);
  const touch = await finger(page);

  // A flick up: the release is the swipe.
  await touch.drag(195, 640, 195, 520, 4);
  await touch.up();
  await frames(page, 10);
  const started = await report(page);
  assert.deepEqual(eventNames(started).slice(0, 4), ['init_complete', 'level_start', 'level_loaded', 'first_swipe']);
  assert.equal(started.events[1].level, 0);

  // Hold and drag right: the character moves to its right (+x), and walks on (+z).
  const before = await state(page);
  await touch.drag(150, 600, 290, 600, 12);
  await frames(page, 10);
  const right = await state(page);
  await touch.up();
  assert.ok(right.player[0] > before.player[0] + 0.3, `x ${before.player[0]} -> ${right.player[0]}`);
  assert.ok(right.player[2] > before.player[2], `z ${before.player[2]} -> ${right.player[2]}`);

  // And back to the left.
  await touch.drag(290, 600, 120, 600, 12);
  await frames(page, 10);
  const left = await state(page);
  await touch.up();
  assert.ok(left.player[0] < right.player[0] - 0.3, `x ${right.player[0]} -> ${left.player[0]}`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a second finger is ignored until the first lifts', async () => {
  const context = await run.browser.newContext(phone);
  const page = await open(context, run.url + '?seed=7');
  await waitInteractive(page);
  const touch = await finger(page);
  await touch.drag(195, 640, 195, 520, 4);
  await touch.up();
  await frames(page, 10);

  // The first finger holds still on the left while a second one sweeps right: no steering.
  await touch.send('touchStart', [[150, 600, 1]]);
  await frames(page, 2);
  const held = await state(page);
  for (let i = 1; i <= 10; ++i) {
    await touch.send('touchMove', [[150, 600, 1], [150 + i * 15, 650, 2]]);
    await frames(page, 1);
  }
  await frames(page, 5);
  const after = await state(page);
  assert.ok(Math.abs(after.player[0] - held.player[0]) < 0.05, `x ${held.player[0]} -> ${after.player[0]}`);
  await touch.up();
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('on a desktop browser the mouse is the finger', async () => {
  const context = await run.browser.newContext({ viewport: { width: 480, height: 800 } });
  const page = await open(context, run.url + '?seed=7');
  await waitInteractive(page);
  await frames(page, 5);
  // A flick up starts the run; a drag to the right steers.
  await page.mouse.move(240, 640);
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i) {
    await page.mouse.move(240, 640 - i * 30);
    await frames(page, 1);
  }
  await page.mouse.up();
  await frames(page, 10);
  assert.ok(eventNames(await report(page)).includes('first_swipe'));
  const before = await state(page);
  await page.mouse.move(180, 600);
  await page.mouse.down();
  for (let i = 1; i <= 12; ++i) {
    await page.mouse.move(180 + i * 15, 600);
    await frames(page, 1);
  }
  await frames(page, 5);
  await page.mouse.up();
  const after = await state(page);
  assert.ok(after.player[0] > before.player[0] + 0.3, `x ${before.player[0]} -> ${after.player[0]}`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the QA console raises the phone keyboard, and what is typed there reaches its field once', async () => {
  const context = await run.browser.newContext(phone);
  const page = await open(context, run.url + '?seed=7');
  await waitInteractive(page);
  await page.keyboard.press('`');
  await frames(page, 3);
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'ringrun-keyboard');
  await page.keyboard.type('12');
  await frames(page, 3);
  assert.equal((await state(page)).typing, '12');
  await page.keyboard.press('`');
  await frames(page, 3);
  assert.equal((await state(page)).typing, undefined);
  assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'ringrun-keyboard');
  assert.deepEqual(page.problems, []);
  await context.close();
});
