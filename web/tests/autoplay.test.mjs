// The same run on the same seed gives the same records in the page as in a headless run of the
// program: the autoplay player plays three levels at the fixed time step in both.
//
// RINGRUN_NATIVE: the native program (default build/debug/app/ringrun).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { open, repo, report, start } from './support.mjs';

const native = process.env.RINGRUN_NATIVE || join(repo, 'build/debug/app/ringrun');
const scratch = mkdtempSync(join(tmpdir(), 'ringrun-web-autoplay-'));
let run;

before(async () => {
  run = await start();
});
after(async () => {
  await run.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The parts of a report that depend on the game alone (not on the clock of the machine).
const records = (r) => ({
  frames: r.frames,
  game_seconds: r.game_seconds,
  levels: r.levels,
  events: r.events,
  prefs: r.prefs,
  state_hash: r.state_hash,
});

test('autoplay of three levels in the page matches the headless run with the same seed', { skip: !existsSync(native) && `no ${native}` }, async () => {
  const file = join(scratch, 'report.json');
  // The page shows no developer's tools; a debug build does unless told not to.
  execFileSync(native, ['--headless', '--autoplay', '--levels', '3', '--seed', '1', '--size', '360x640', '--no-dev',
    '--data-dir', join(scratch, 'data'), '--report', file], { stdio: 'pipe' });
  const headless = JSON.parse(readFileSync(file, 'utf8'));

  // 360 x 640 CSS pixels at a ratio of 1: the same screen as --size 360x640. Ten frames run per
  // animation frame (the last one drawn), each at the fixed time step.
  const context = await run.browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await open(context, run.url + '?autoplay=1&levels=3&seed=1&steps=10');
  await page.waitForFunction(() => window.ringrun && (window.ringrun.status.stopped || window.ringrun.status.message),
    null, { timeout: 240000, polling: 500 });
  const web = await report(page);
  assert.equal(web.levels.filter((l) => l.outcome === 'win').length, 3);
  assert.deepEqual(records(web), records(headless));
  // What the page saved is what it reported.
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('ringrun.prefs')));
  assert.deepEqual(stored, headless.prefs);
  assert.deepEqual(page.problems, []);
  await context.close();
});
