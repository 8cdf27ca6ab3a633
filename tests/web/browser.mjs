// Debian's chromium driven through playwright-core (never a downloaded browser), and the ways
// the browser test and the benchmark play the page: read the game's state through the page's
// probes, touch its controls with DevTools touch events, as a finger would.
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

export const BASE_URL = process.env.URGECAT_WEB_URL || 'http://127.0.0.1:8080/';
const EXECUTABLE = process.env.URGECAT_CHROMIUM || '/usr/bin/chromium';

// No network here: nothing of the browser's own may try to reach one.
const ARGS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-gpu',
  '--enable-unsafe-swiftshader',
  '--autoplay-policy=user-gesture-required',
];

export function launch() {
  return chromium.launch({ executablePath: EXECUTABLE, args: ARGS });
}

export const PHONE = { width: 780, height: 360, deviceScaleFactor: 3, mobile: true };  // 2340x1080 pixels
export const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false };
export const PORTRAIT = { width: 360, height: 780, deviceScaleFactor: 3, mobile: true };

export async function newContext(browser, screen, options = {}) {
  return browser.newContext({
    ...options,
    viewport: { width: screen.width, height: screen.height },
    screen: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.deviceScaleFactor,
    isMobile: screen.mobile,
    hasTouch: true,
  });
}

// A page of the game in `context` whose console errors and uncaught exceptions are collected.
export async function openPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.errors.push(`page: ${e.message}`));
  page.cdp = await context.newCDPSession(page);
  return page;
}

// What crosses the network for a page and for the service workers it starts, from DevTools'
// Network events: per response its address, who asked (the page or its worker), the status
// the server sent (none when a cache answered without asking it) and the bytes received for it
// as served (gzip where the browser takes it). Call before the page opens.
export async function recordNetwork(page) {
  const rows = new Map();
  const row = (key) => rows.get(key) || rows.set(key, { bytes: 0, status: null }).get(key);
  const track = (who, on) => {
    on('Network.requestWillBeSent', (p) => Object.assign(row(who + p.requestId), { who, url: p.request.url }));
    // Sent only for what the server answered: its own status, 304 for a revalidation.
    on('Network.responseReceivedExtraInfo', (p) => { row(who + p.requestId).status = p.statusCode; });
    on('Network.loadingFinished', (p) => { row(who + p.requestId).bytes = p.encodedDataLength; });
  };
  track('page', (event, handler) => page.cdp.on(event, handler));
  await page.cdp.send('Network.enable');
  // Workers are reached through the page's session (not flattened: playwright's session has
  // no child sessions), held at their start until their Network events are on.
  let id = 0;
  const listeners = new Map();
  page.cdp.on('Target.receivedMessageFromTarget', ({ sessionId, message }) => {
    const m = JSON.parse(message);
    const handler = m.method && listeners.get(sessionId + m.method);
    if (handler) handler(m.params);
  });
  page.cdp.on('Target.attachedToTarget', async ({ sessionId, targetInfo }) => {
    const send = (method, params = {}) =>
      page.cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id: ++id, method, params }) });
    track(targetInfo.type, (event, handler) => listeners.set(sessionId + event, handler));
    await send('Network.enable').catch(() => {});
    await send('Runtime.runIfWaitingForDebugger').catch(() => {});
  });
  await page.cdp.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });
  return {
    responses: () => [...rows.values()].filter((r) => r.url),
    // How often the server sent the file at `path` of the page (200s; revalidations are not sends).
    sent: (path) => [...rows.values()].filter((r) => r.url && new URL(r.url).pathname.endsWith('/' + path) && r.status === 200).length,
  };
}

// Waits until the offline cache's worker controls the page, which it does once it has cached
// the whole build.
export async function waitForOfflineCache(page, timeout = 60000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const ready = await page.evaluate(async () => navigator.serviceWorker.controller !== null &&
      (await caches.keys()).some((n) => /^urgecat-[0-9a-f]+$/.test(n)));
    if (ready) return;
    await sleep(200);
  }
  throw new Error('the offline cache did not take over the page');
}

// Opens the game at `query` ('?start-level=1...') and waits for its first frame.
export async function openGame(page, query = '') {
  await page.goto(new URL(query, BASE_URL).href);
  await waitForGame(page);
}

export async function waitForGame(page, timeout = 30000) {
  await page.waitForFunction(() => {
    try {
      return typeof Module._urgecat_state === 'function' && Module.urgecatState().frame > 0;
    } catch {
      return false;
    }
  }, null, { timeout, polling: 50 });
}

export function state(page) {
  return page.evaluate(() => Module.urgecatState());
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls the game's state until `check(state)` holds; the last state comes back either way.
export async function waitForState(page, check, { timeout = 30000, what = 'the game state' } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (check(last)) return last;
    await sleep(100);
  }
  const panels = last ? JSON.stringify(last.panels) : 'no state';
  throw new Error(`timed out waiting for ${what}; scene ${last && last.scene}, panels ${panels}`);
}

export const panel = (s, name) => (s.panels || {})[name];

// One finger down and up at a point of the page (CSS pixels), a few frames apart.
export async function touchAt(page, x, y) {
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(120);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(60);
}

// Touches the control named `key` (or labelled `key`, with byLabel) where it is on screen.
export async function touchControl(page, key, { byLabel = false } = {}) {
  const at = await page.evaluate(([k, b]) => Module.urgecatControl(k, b), [key, byLabel]);
  if (!at) throw new Error(`no control ${byLabel ? 'labelled' : 'named'} "${key}" on screen`);
  await touchAt(page, at.x, at.y);
  return at;
}

export async function touchCentre(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await touchAt(page, box.x, box.y);
}

// A first launch opens with the story: taps speed it up to its fastest, and once its hint
// changes (it has played to its end) a tap leaves it (for the tutorial).
export async function playThroughStory(page) {
  const s = await waitForState(page, (st) => panel(st, 'PlotShowStartPanel') === 'shown', { what: 'the opening story' });
  const speed = (st) => Number(((st.texts.txtSp || '').match(/(\d+)\s*x/) || [])[1] || 1);
  const firstTip = s.texts.txtTip;
  for (let i = 0; i < 6; i++) {
    const now = await state(page);
    if (speed(now) >= 3) break;
    await touchCentre(page);
    await sleep(1300);  // the story takes one speed-up per 1.2 s of touching
  }
  await waitForState(page, (st) => st.texts.txtTip !== firstTip, { timeout: 60000, what: 'the end of the story' });
  await touchCentre(page);
  await waitForState(page, (st) => panel(st, 'PlotShowStartPanel') !== 'shown', { what: 'the story to close' });
}

// The colour of a small square of what the page shows (CSS pixels), from a screenshot: the
// average of its pixels as [r, g, b].
export async function colourAt(page, x, y, size = 8) {
  const png = await page.screenshot({ clip: { x, y, width: size, height: size } });
  const { width, height, channels, rows } = decodePng(png);
  const sum = [0, 0, 0];
  for (const row of rows) for (let i = 0; i < width; i++) for (let c = 0; c < 3; c++) sum[c] += row[i * channels + c];
  return sum.map((v) => v / (width * height));
}

// Enough of PNG for a screenshot: 8-bit RGB or RGBA, not interlaced.
function decodePng(buf) {
  let pos = 8;
  let width, height, colourType;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      colourType = data[9];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = [];
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 0xff;
    }
    rows.push(line);
    prev = line;
  }
  return { width, height, channels, rows };
}
