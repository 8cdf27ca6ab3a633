// The pixel ratio the page draws at (web/render_scale.js), in Debian's chromium against
// scripts/web --serve (tests/web/run starts it): frames over budget on a phone whose CPU is
// slowed draw at a lower ratio, the canvas still filling the screen and the game drawing at its
// new size with touch landing where it shows; with room again it steps back up, out of a level's
// play; the next visit starts where it settled; an address can pin the ratio.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { PHONE, launch, newContext, openGame, openPage, sleep, waitForState } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The canvas's CSS box and pixels, the game's output size and where its jump button is.
function drawn(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const raw = JSON.parse(Module.ccall('urgecat_control', 'string', ['string', 'number'], ['btnJump', 0]));
    return {
      ratio: Module.urgecatRenderScale().ratio,
      css: [r.width, r.height],
      pixels: [c.width, c.height],
      output: raw ? [raw.outputWidth, raw.outputHeight] : null,
      jump: Module.urgecatControl('btnJump'),
    };
  });
}

// The game's output is known where its jump button is (in a level); elsewhere the canvas's size.
async function waitForRatio(page, check, what, { timeout = 60000, inLevel = true } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await drawn(page);
    if (check(last.ratio) && (!inLevel || (last.output && last.output[0] === last.pixels[0]))) return last;
    await sleep(250);
  }
  throw new Error(`timed out waiting for ${what}: ${JSON.stringify(last)}`);
}

const LEVEL = '?start-level=1&script=replays/level1_win.jsonl&fps=60';

describe('the drawn pixel ratio', () => {
  test('over budget it steps down, the game drawn whole at the new size; with room it steps back up out of play', async () => {
    const context = await newContext(browser, PHONE);
    try {
      const page = await openPage(context);
      await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      await openGame(page, LEVEL);
      await waitForState(page, (s) => s.levelId === 1, { what: 'level 1' });
      const low = await waitForRatio(page, (r) => r < PHONE.deviceScaleFactor, 'a lower ratio');
      assert.deepEqual(low.css, [PHONE.width, PHONE.height], 'the canvas still fills the screen');
      assert.deepEqual(low.pixels, [Math.floor(PHONE.width * low.ratio), Math.floor(PHONE.height * low.ratio)]);
      assert.deepEqual(low.output, low.pixels, 'the game draws at the canvas\'s new size');
      assert.ok(low.jump && low.jump.x > 0 && low.jump.x < PHONE.width && low.jump.y > 0 && low.jump.y < PHONE.height,
        `the jump button is on screen in CSS pixels: ${JSON.stringify(low.jump)}`);
      const { changes } = await page.evaluate(() => Module.urgecatRenderScale());
      assert.ok(changes.length >= 1 && changes[0].from === PHONE.deviceScaleFactor, JSON.stringify(changes));

      // The same level at full speed: room again, but a step up waits for a moment out of play,
      // where its slow second goes unseen: the next visit, which starts at the ratio this one
      // settled at, steps up on its opening story.
      await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await sleep(6000);
      const first = await page.evaluate(() => Module.urgecatRenderScale());
      await openGame(page);
      const next = await page.evaluate(() => Module.urgecatRenderScale());
      assert.equal(next.start, first.ratio, JSON.stringify(next));
      const up = await waitForRatio(page, (r) => r > first.ratio, `a step up from ${first.ratio} on the story`, { inLevel: false });
      assert.deepEqual(up.pixels, [Math.floor(PHONE.width * up.ratio), Math.floor(PHONE.height * up.ratio)]);
      const ups = [...first.changes, ...(await page.evaluate(() => Module.urgecatRenderScale())).changes].filter((c) => c.to > c.from);
      assert.ok(ups.length >= 1 && ups.every((c) => !c.inPlay), `no step up while a level plays: ${JSON.stringify(ups)}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  test('?pixel-ratio pins it', async () => {
    const context = await newContext(browser, PHONE);
    try {
      const page = await openPage(context);
      await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      await openGame(page, `${LEVEL}&pixel-ratio=2`);
      await waitForState(page, (s) => s.levelId === 1, { what: 'level 1' });
      await sleep(4000);
      const d = await waitForRatio(page, (r) => r === 2, 'ratio 2 with the game\'s controls on screen');
      assert.deepEqual(d.pixels, [PHONE.width * 2, PHONE.height * 2]);
      assert.deepEqual((await page.evaluate(() => Module.urgecatRenderScale())).changes, [], 'never changed');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });
});
