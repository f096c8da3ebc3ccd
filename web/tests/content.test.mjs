// A level file that is wrong is refused with its message on the page; the page does not crash.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { buildDir, open, start } from './support.mjs';

let run;
before(async () => {
  run = await start();
});
after(() => run.close());

test('a broken level file in the package is refused with its message on the page', async () => {
  const context = await run.browser.newContext({ viewport: { width: 360, height: 640 } });
  // The same data package with one level file that is wrong (built beside the site).
  const fixture = join(buildDir, 'fixtures/broken-level');
  await context.route(/\/ringrun-data\.js$/, (route) => route.fulfill({ path: join(fixture, 'ringrun-data.js') }));
  await context.route(/\/ringrun\.data$/, (route) => route.fulfill({ path: join(fixture, 'ringrun.data') }));
  const page = await open(context, run.url);
  await page.waitForFunction(() => window.ringrun && window.ringrun.status.message, null, { timeout: 30000 });
  const message = await page.evaluate(() => window.ringrun.status.message);
  assert.match(message, /levels have errors/);
  assert.match(message, /99_broken\.json/);
  assert.match(message, /length/);
  assert.equal(await page.isVisible('#message'), true);
  // Refused, not crashed: no uncaught error, the runtime is alive and nothing ran.
  assert.deepEqual(page.problems.filter((p) => p.startsWith('uncaught')), []);
  assert.ok(page.problems.some((p) => p.includes('99_broken.json')), 'the console names the file');
  assert.equal(await page.evaluate(() => window.ringrun.status.frames), 0);
  await context.close();
});

test('an address the game cannot follow is refused with a message that says why', async () => {
  const context = await run.browser.newContext({ viewport: { width: 360, height: 640 } });
  const cases = [
    // [query, what the message says]
    ['?levels=none', /--levels needs a whole number/],
    ['?colour=red', /unknown option '--colour'/],
    ['?screenshot=shot.png', /screenshot, which only the ringrun program offers/],
    ['?steps=0', /steps, which needs a whole number from 1 to 100/],
  ];
  for (const [query, said] of cases) {
    const page = await open(context, run.url + query);
    await page.waitForFunction(() => window.ringrun && window.ringrun.status.message, null, { timeout: 30000 });
    assert.match(await page.evaluate(() => window.ringrun.status.message), said, query);
    assert.deepEqual(page.problems.filter((p) => p.startsWith('uncaught')), [], query);
    await page.close();
  }
  await context.close();
});
