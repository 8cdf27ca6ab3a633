// The browser build in Debian's chromium, against scripts/web --serve (tests/web/run starts it):
// a player's first visits by touch at a phone's and a desktop's screen (the story, then the
// tutorial and level 1 won by their shipped replays fed through the address, progress kept over
// reloads), the page upright, installable and offline.
// Screenshots go to URGECAT_WEB_SHOTS (default build/web-test).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  BASE_URL, DESKTOP, PHONE, PORTRAIT, launch, newContext, openGame, openPage, panel, playThroughStory,
  colourAt, recordNetwork, sleep, state, touchControl, waitForGame, waitForOfflineCache, waitForState,
} from './browser.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SHOTS = process.env.URGECAT_WEB_SHOTS || path.join(ROOT, 'build/web-test');
// The built page that BASE_URL serves (a copy of it is served and rebuilt by the update test).
const PAGE_DIR = process.env.URGECAT_WEB_DIR || path.join(ROOT, 'build/web');
fs.mkdirSync(SHOTS, { recursive: true });
const LEVELS = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/SceneInfos.json'), 'utf8'));
const level = (id) => LEVELS.find((l) => l.Id === id);
// The game shows its texts in Chinese or, where the browser asks for it, in a translation.
const TRANSLATIONS = fs.readdirSync(path.join(ROOT, 'assets/text')).filter((f) => f.endsWith('.json'))
  .map((f) => JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/text', f), 'utf8')).texts || {});
const anyLanguage = (text) => [text, ...TRANSLATIONS.map((t) => t[text]).filter(Boolean)];

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function shot(page, name) {
  await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

// The canvas fills the viewport and has a pixel per device pixel.
async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { cssWidth: r.width, cssHeight: r.height, left: r.left, top: r.top, width: c.width, height: c.height };
  });
}

// Waits for the resize the page asked of SDL to reach the canvas.
async function settledCanvas(page, want) {
  await page.waitForFunction(([w, h]) => {
    const c = document.getElementById('canvas');
    return c.width === w && c.height === h;
  }, [want.width, want.height], { timeout: 10000 }).catch(() => {});
  return canvasSize(page);
}

const replay = (id) => `?start-level=${id}&script=replays/level${id}_win.jsonl&fps=60`;

// A level's shipped replay, fed through the address, wins it in the page.
async function winByReplay(page, id) {
  await openGame(page, replay(id));
  await waitForWin(page, id);
}

// The replay playing in `page` wins level `id`, and the save that follows is stored.
async function waitForWin(page, id) {
  const s = await waitForState(page, (st) => panel(st, 'GameOverPanel') === 'shown' || (st.player && st.player.IsDead),
    { timeout: 180000, what: `the end of level ${id}` });
  assert.equal(panel(s, 'GameOverPanel'), 'shown', 'the result view');
  assert.ok(anyLanguage(level(id).WinDp).includes(s.texts.txtOverDp), `the win view, not the failure one: ${s.texts.txtOverDp}`);
  await sleep(1500);  // the save's flush to the browser's storage
  await page.evaluate(() => Module.urgecatSaves.idle());
}

// The progress the browser keeps, as the game stored it.
function storedProgress(page) {
  return page.evaluate(() => JSON.parse(Module.FS.readFile(Module.urgecatSaves.folder + '/PlayerData.json', { encoding: 'utf8' })));
}

// A reload opens on the menu (the story was seen); its level list shows what is unlocked.
async function reloadToLevelList(page) {
  await openGame(page);
  await waitForState(page, (st) => panel(st, 'MenuPanel') === 'shown', { what: 'the menu' });
  await touchControl(page, 'btnChooseLevel');
  await waitForState(page, (st) => panel(st, 'LevelChoosePanel') === 'shown', { what: 'the level list' });
  await sleep(400);
}

// The picture reaches every corner of the canvas (the menu's sky and grass are nowhere black):
// a frame drawn at the wrong size would leave a corner empty.
async function assertDrawnToTheCorners(page) {
  const c = await canvasSize(page);
  const m = 12;
  for (const [x, y] of [[m, m], [c.cssWidth - 2 * m, m], [m, c.cssHeight - 2 * m], [c.cssWidth - 2 * m, c.cssHeight - 2 * m]]) {
    const [r, g, b] = await colourAt(page, c.left + x, c.top + y);
    assert.ok(r + g + b > 60, `the picture is drawn at ${x},${y} (colour ${[r, g, b].map(Math.round)})`);
  }
}

const unlocked = (page, id) => page.evaluate((label) => Module.urgecatControl(label, true) !== null, String(id));

for (const [name, screen, tag] of [['phone 2340x1080 at pixel ratio 3', PHONE, 'phone'], ['desktop 1280x720', DESKTOP, 'desktop']]) {
  describe(`a player's first visits by touch, ${name}`, () => {
    let context, page;
    before(async () => {
      context = await newContext(browser, screen);
      page = await openPage(context);
    });
    after(async () => {
      await context?.close();
    });

    test('the page opens on the story, drawn at the device pixel ratio', async () => {
      await openGame(page);
      const pixels = { width: screen.width * screen.deviceScaleFactor, height: screen.height * screen.deviceScaleFactor };
      const c = await settledCanvas(page, pixels);
      assert.deepEqual({ w: c.cssWidth, h: c.cssHeight, x: c.left, y: c.top }, { w: screen.width, h: screen.height, x: 0, y: 0 },
        'the canvas fills the viewport');
      assert.deepEqual({ width: c.width, height: c.height }, pixels, 'one canvas pixel per device pixel');
      const [content, shown] = await page.evaluate(() => [document.scrollingElement.scrollHeight, innerHeight]);
      assert.ok(content <= shown, 'nothing to scroll');
      assert.equal(panel(await state(page), 'PlotShowStartPanel'), 'shown');
      await sleep(500);
      await shot(page, `${tag}-story`);
    });

    test('taps hurry the story through into the tutorial', async () => {
      await playThroughStory(page);
      await waitForState(page, (st) => st.levelId === 0 && panel(st, 'GamePanel') === 'shown', { what: 'the tutorial' });
      await sleep(300);
      await shot(page, `${tag}-tutorial`);
    });

    test('the tutorial\'s replay wins it, and after a reload touch opens the level list and starts level 1', async () => {
      await winByReplay(page, 0);
      await shot(page, `${tag}-tutorial-won`);
      await reloadToLevelList(page);
      await shot(page, `${tag}-levels`);
      await assertDrawnToTheCorners(page);
      assert.ok(await unlocked(page, 1), 'level 1 is open');
      assert.ok(!(await unlocked(page, 2)), 'level 2 is not yet');
      await touchControl(page, '1', { byLabel: true });
      const s = await waitForState(page, (st) => st.levelId === 1 && panel(st, 'GamePanel') === 'shown', { what: 'level 1 with its controls' });
      assert.ok(s.player, 'the cat is in the level');
      await sleep(300);
      await shot(page, `${tag}-level1`);
    });

    if (screen === PHONE) {
      test('level 1\'s replay wins it; after a reload level 2 is unlocked', async () => {
        await winByReplay(page, 1);
        await shot(page, `${tag}-level1-won`);
        await reloadToLevelList(page);
        assert.ok(await unlocked(page, 2), 'level 2 shows its number, not the lock');
        await shot(page, `${tag}-levels-after-level1`);
      });
    }

    test('no console error', () => {
      assert.deepEqual(page.errors, []);
    });
  });
}

describe('upright phone', () => {
  test('the game plays letterboxed, whole, and the page asks to turn the phone', async () => {
    const context = await newContext(browser, PORTRAIT);
    try {
      const page = await openPage(context);
      await openGame(page);
      const c = await canvasSize(page);
      assert.ok(c.left >= 0 && c.top >= 0 && c.left + c.cssWidth <= PORTRAIT.width + 0.5 && c.top + c.cssHeight <= PORTRAIT.height + 0.5,
        `the canvas is inside the screen: ${JSON.stringify(c)}`);
      assert.ok(c.cssWidth > c.cssHeight, 'the picture stays landscape');
      const asks = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      assert.ok(asks, 'the turn-the-phone message shows');
      await sleep(500);
      await shot(page, 'portrait');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('installable and offline', () => {
  test('the manifest opens the game full screen in landscape, with icons', async () => {
    const context = await newContext(browser, PHONE);
    try {
      const page = await openPage(context);
      const res = await page.request.get(new URL('manifest.webmanifest', BASE_URL).href);
      assert.equal(res.status(), 200);
      assert.match(res.headers()['content-type'], /application\/manifest\+json/);
      const manifest = await res.json();
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      const sizes = [];
      for (const icon of manifest.icons) {
        const r = await page.request.get(new URL(icon.src, BASE_URL).href);
        assert.equal(r.status(), 200, icon.src);
        const png = await r.body();
        assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
        sizes.push(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`);
      }
      assert.deepEqual(sizes.sort(), ['192x192', '512x512']);
      const wasm = await page.request.get(new URL('index.wasm', BASE_URL).href);
      assert.equal(wasm.headers()['content-type'], 'application/wasm');
    } finally {
      await context.close();
    }
  });

  describe('a first visit, then one with the network off', () => {
    let context, page, network;
    before(async () => {
      context = await newContext(browser, PHONE);
      page = await openPage(context);
      network = await recordNetwork(page);
    });
    after(async () => {
      await context?.close();
    });

    test('the first visit downloads each file once, the offline cache taking the page\'s own downloads', async (t) => {
      await openGame(page);
      await waitForOfflineCache(page);
      const responses = network.responses();
      const bytes = responses.reduce((sum, r) => sum + r.bytes, 0);
      t.diagnostic(`first visit: ${(bytes / 1e6).toFixed(2)} MB received in ${responses.length} responses`);
      assert.ok(responses.some((r) => r.who === 'service_worker'), 'the worker\'s own fetches are seen');
      for (const file of ['index.data', 'index.wasm']) assert.equal(network.sent(file), 1, `${file} crosses the network once`);
      const sent = responses.filter((r) => r.status === 200).map((r) => new URL(r.url).pathname);
      assert.deepEqual(sent.filter((p, i) => sent.indexOf(p) !== i), [], 'no file is downloaded twice');
      assert.ok(sent.includes('/index.data') && sent.includes('/'), `the page's files came from the server: ${sent.join(' ')}`);
    });

    test('a second visit works with the network off', async () => {
      await context.setOffline(true);
      await page.reload();
      await waitForGame(page);
      const s = await state(page);
      assert.ok(s.frame > 0, 'the game runs offline');
      assert.deepEqual(page.errors, []);
    });
  });
});

// A page served from a copy of the build on a free port, for a test that changes the build.
async function serveCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'urgecat-page-'));
  fs.cpSync(PAGE_DIR, dir, { recursive: true });
  const server = spawn('python3', [path.join(ROOT, 'web/serve.py'), dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = String(d).match(/at (http:\/\/\S+)/);
      if (m) resolve(m[1].replace('localhost', '127.0.0.1'));
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py stopped (${code})`)));
  });
  return { dir, url, close: () => { server.kill(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

describe('a new build', () => {
  test('replaces the old one in the offline cache, downloading only what changed', async () => {
    const copy = await serveCopy();
    const context = await newContext(browser, DESKTOP);
    try {
      const page = await openPage(context);
      // The game quits after a few frames: a page the game keeps busy may have its check for a
      // new build put off by the browser (headless chromium drawing on the CPU does).
      const open = async () => {
        await page.goto(new URL('?frames=20', copy.url).href);
        await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'), null, { timeout: 60000 });
      };
      await open();
      await waitForOfflineCache(page);
      const [old] = await page.evaluate(() => caches.keys());
      fs.appendFileSync(path.join(copy.dir, 'page.css'), '\n/* the next build */\n');
      execFileSync('python3', [path.join(ROOT, 'web/stamp_page.py'), path.join(ROOT, 'web'), copy.dir]);
      const network = await recordNetwork(page);
      await open();
      const end = Date.now() + 60000;
      let names = [old];
      while (Date.now() < end && (names.length !== 1 || names[0] === old)) {
        await sleep(250);
        names = await page.evaluate(() => caches.keys());
      }
      assert.ok(names.length === 1 && names[0] !== old, `the new build's cache replaced ${old}: ${names.join(' ')}`);
      assert.equal(network.sent('page.css'), 1, 'the changed file is downloaded');
      for (const file of ['index.data', 'index.wasm', 'index.js']) assert.equal(network.sent(file), 0, `${file} comes from the old cache`);
      await context.setOffline(true);
      await open();
      const css = await page.evaluate(async () => (await fetch('page.css')).text());
      assert.match(css, /the next build/, 'offline, the page is the new build');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      copy.close();
    }
  });
});

describe('two tabs at once', () => {
  test('an unlock won in either tab is kept: both survive a reload', async () => {
    const context = await newContext(browser, DESKTOP);
    try {
      const first = await openPage(context);
      const second = await openPage(context);
      // Both open on the same stored progress before either wins a level; a tab plays while
      // it is the one in front (a browser holds back the frames of the others).
      await openGame(first, replay(0));
      await openGame(second, replay(1));
      await first.bringToFront();
      await waitForWin(first, 0);
      await second.bringToFront();
      await waitForWin(second, 1);
      await second.close();
      await openGame(first);
      const unlocked = (await storedProgress(first)).UnLockLevel;
      assert.deepEqual({ 1: unlocked['1'], 2: unlocked['2'] }, { 1: true, 2: true },
        `the tutorial's unlock (first tab) and level 1's (second tab): ${JSON.stringify(unlocked)}`);
      assert.deepEqual(first.errors, []);
      assert.deepEqual(second.errors, []);
    } finally {
      await context.close();
    }
  });
});

// A file of the stored folder as IndexedDB holds it (the storage's own database, named after the
// folder), as text; null when it is not there.
function storedText(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const folder = Module.urgecatSaves.folder;
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`${folder}/${file}`);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }), name);
}

async function waitForStored(page, name, want) {
  const end = Date.now() + 20000;
  let text = await storedText(page, name);
  while (text !== want && Date.now() < end) {
    await sleep(100);
    text = await storedText(page, name);
  }
  return text;
}

describe('a save queued behind one still being stored', () => {
  const leave = {
    hidden: () => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    },
    closed: () => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })),
  };
  for (const [when, how] of Object.entries(leave)) {
    test(`is stored at once when the tab is ${when}`, async () => {
      const context = await newContext(browser, DESKTOP);
      try {
        const page = await openPage(context);
        await openGame(page);
        await page.evaluate(() => Module.urgecatSaves.idle());
        // The first store writes, but never reports back (a slow store the browser may not
        // let finish): a save after it waits in the queue.
        await page.evaluate(() => {
          const syncfs = Module.FS.syncfs;
          let stalled = false;
          Module.FS.syncfs = (populate, done) => {
            if (!populate && !stalled) {
              stalled = true;
              return syncfs(populate, () => {});
            }
            return syncfs(populate, done);
          };
          Module.FS.writeFile(`${Module.urgecatSaves.folder}/queued.txt`, 'first');
          Module.urgecatSaves.flush();
        });
        assert.equal(await waitForStored(page, 'queued.txt', 'first'), 'first', 'the first save is stored');
        await page.evaluate(() => {
          Module.FS.writeFile(`${Module.urgecatSaves.folder}/queued.txt`, 'second');
          Module.urgecatSaves.flush();
        });
        await sleep(500);
        assert.equal(await storedText(page, 'queued.txt'), 'first', 'the second save waits behind the first');
        await page.evaluate(`(${how})()`);
        assert.equal(await waitForStored(page, 'queued.txt', 'second'), 'second');
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe('two tabs saving before either hears of the other', () => {
  test('neither stores over the other\'s progress', async () => {
    const context = await newContext(browser, DESKTOP);
    try {
      const first = await openPage(context);
      const second = await openPage(context);
      // The second tab never hears that the first stored (as when both save within the
      // moment the message takes).
      await second.addInitScript(() => {
        Object.defineProperty(BroadcastChannel.prototype, 'onmessage', { configurable: true, get: () => null, set: () => {} });
      });
      await openGame(second);
      await openGame(first, replay(0));
      await first.bringToFront();
      await waitForWin(first, 0);
      // The second tab's next save: through the story, which it has open since before the win.
      await second.bringToFront();
      await playThroughStory(second);
      await second.evaluate(() => Module.urgecatSaves.idle());
      await first.close();
      await second.close();
      const page = await openPage(context);
      await openGame(page);
      const stored = await storedProgress(page);
      assert.equal(stored.UnLockLevel['1'], true, `the first tab's unlock is kept: ${JSON.stringify(stored.UnLockLevel)}`);
      assert.equal(stored.IsFirst, false, 'the second tab\'s story seen is kept');
      for (const p of [first, second, page]) assert.deepEqual(p.errors, []);
    } finally {
      await context.close();
    }
  });
});

// Headless chromium speaks en-US, where the game shows its English texts: a Chinese browser sees
// the game's own texts, in the subset font.
describe('a Chinese browser (zh-CN)', () => {
  let context, page;
  before(async () => {
    context = await newContext(browser, PHONE, { locale: 'zh-CN' });
    page = await openPage(context);
  });
  after(async () => {
    await context?.close();
  });

  // Every text on screen is drawn with glyphs of the font, none as its empty box.
  async function assertDrawable(what, { chinese = true } = {}) {
    const s = await state(page);
    const texts = [...Object.values(s.texts || {}), ...(s.controls || []).filter((c) => c.active && c.text).map((c) => c.text)]
      .filter((text) => typeof text === 'string' && text.trim() !== '');
    if (chinese) assert.ok(texts.some((text) => /[\u4e00-\u9fff]/.test(text)), `${what} is in Chinese: ${texts.join(' | ')}`);
    const missing = await page.evaluate((all) => Module.urgecatMissingGlyphs(all.join('\n')), texts);
    assert.equal(missing, '', `${what}: characters the font has no glyph for`);
  }

  // Waits for the view `what` (`check` holds on the state), then screenshots it and checks its texts.
  async function look(what, check, name, { settle = 300, chinese = true } = {}) {
    await waitForState(page, check, { what });
    await sleep(settle);
    await shot(page, name);
    await assertDrawable(what, { chinese });
  }

  test('the story and the tutorial', async () => {
    await openGame(page);
    await look('the story', (st) => panel(st, 'PlotShowStartPanel') === 'shown', 'zh-story', { settle: 1500 });
    await playThroughStory(page);
    await look('the tutorial', (st) => st.levelId === 0 && panel(st, 'GamePanel') === 'shown', 'zh-tutorial', { chinese: false });
  });

  test('the menu, the level list and level 1', async () => {
    await openGame(page);
    await look('the menu', (st) => panel(st, 'MenuPanel') === 'shown', 'zh-menu');
    await touchControl(page, 'btnChooseLevel');
    await look('the level list', (st) => panel(st, 'LevelChoosePanel') === 'shown', 'zh-levels', { settle: 400 });
    await openGame(page, '?start-level=1');
    await look('level 1', (st) => st.levelId === 1 && panel(st, 'GamePanel') === 'shown', 'zh-level1', { chinese: false });
    await touchControl(page, 'btnTemp');
    await look('the pause view', (st) => panel(st, 'GamePausePanel') === 'shown', 'zh-level1-paused', { settle: 400 });
    assert.deepEqual(page.errors, []);
  });
});
