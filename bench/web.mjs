// The browser build measured in headless chromium (bench/web runs it): a phone's screen
// (2340x1080 pixels at ratio 3) with the CPU throttled 4x; frames per second held and the main
// thread's milliseconds per frame over 10 s of a level's shipped replay; time from opening the
// page to the first menu frame, cold and warm; bytes of the first visit.
//   node bench/web.mjs URL [--seconds S] [--throttle R] [--levels 1,8] [--warm-frames N]
//     [--query '&renderer=software'] [--no-startup] [--profile PREFIX]
// --query adds to each level's address; --profile writes PREFIX-levelN.cpuprofile (DevTools'
// sampling profile of the measured seconds) and prints the functions that took the most time.
// The first visit's bytes are what DevTools' Network events of the page and of its service
// worker saw arrive from the server (headers and bodies as sent, gzip where taken), so a file
// the page fetches itself and one the worker caches both count, and a cache's answer does not.
import fs from 'node:fs';

import { PHONE, launch, newContext, openPage, playThroughStory, recordNetwork, sleep, state, waitForGame, waitForState }
  from '../tests/web/browser.mjs';

const [url, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
  const i = rest.indexOf(name);
  return i >= 0 ? rest[i + 1] : fallback;
};
const SECONDS = Number(option('--seconds', 10));
const THROTTLE = Number(option('--throttle', 4));
const LEVELS = option('--levels', '1,8').split(',').map(Number);
const QUERY = option('--query', '');
const PROFILE = option('--profile', '');
const STARTUP = !rest.includes('--no-startup');
const WARM_FRAMES = Number(option('--warm-frames', 300));  // past the title card and the opening camera flight, as bench/window_cpu

async function metrics(page) {
  const { metrics } = await page.cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

const frameAt = (page) => page.evaluate(() => ({ frame: Module.urgecatState().frame, at: performance.now() }));

// S seconds of a level's replay: game frames per wall second, and main-thread busy time
// (every task the renderer's main thread ran: script, style, layout, paint) per game frame.
async function playLevel(browser, level) {
  const context = await newContext(browser, PHONE);
  const page = await openPage(context);
  await page.cdp.send('Performance.enable');
  await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  await page.goto(new URL(`?start-level=${level}&script=replays/level${level}_win.jsonl&fps=60${QUERY}`, url).href);
  await waitForGame(page, 120000);
  // The seconds before the measured ones too: the drawn ratio settles there, and each of its
  // steps costs a slow second while the large pictures are rasterised again.
  const startAt = await page.evaluate(() => performance.now());
  let early = Infinity;
  for (let last = await frameAt(page); ; ) {
    await sleep(1000);
    const now = await frameAt(page);
    if (now.at - last.at >= 900 && now.at - startAt > 6000) early = Math.min(early, ((now.frame - last.frame) * 1000) / (now.at - last.at));
    last = now;
    if (now.frame >= WARM_FRAMES) break;
  }
  if (PROFILE) {
    await page.cdp.send('Profiler.enable');
    await page.cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await page.cdp.send('Profiler.start');
  }
  const s0 = await state(page);
  const p0 = await page.evaluate(() => performance.now());
  const m0 = await metrics(page);
  const t0 = Date.now();
  // Frames in each second too: the slowest second says what rate was held.
  let slowest = Infinity;
  let last = { frame: s0.frame, at: t0 };
  while (Date.now() - t0 < SECONDS * 1000) {
    await sleep(Math.min(1000, SECONDS * 1000 - (Date.now() - t0)));
    const now = { frame: (await state(page)).frame, at: Date.now() };
    if (now.at - last.at >= 900) slowest = Math.min(slowest, ((now.frame - last.frame) * 1000) / (now.at - last.at));
    last = now;
  }
  const s1 = await state(page);
  const m1 = await metrics(page);
  const wall = (Date.now() - t0) / 1000;
  const frames = s1.frame - s0.frame;
  const outputSize = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
  // The pixel ratio drawn at (web/render_scale.js) and its changes while measured.
  const scale = await page.evaluate(() => (Module.urgecatRenderScale ? Module.urgecatRenderScale() : null));
  const ratios = scale ? `, pixel ratio ${scale.ratio} of ${scale.device}` +
    `${scale.adaptive ? ` (adaptive; ${scale.changes.filter((c) => c.at >= p0).length} changes while measured)` : ' (pinned)'}` : '';
  const steps = scale && scale.adaptive ? scale.changes.map((c) => `${((c.at - startAt) / 1000).toFixed(1)} s ${c.from}->${c.to}${c.inPlay ? ' in play' : ''}`).join(', ') : '';
  let top = [];
  if (PROFILE) {
    const { profile } = await page.cdp.send('Profiler.stop');
    fs.writeFileSync(`${PROFILE}-level${level}.cpuprofile`, JSON.stringify(profile));
    top = selfTimes(profile);
  }
  await context.close();
  return {
    outputSize,
    ratios,
    steps,
    early,
    slowest,
    top,
    fps: frames / wall,
    mainMsPerFrame: ((m1.TaskDuration - m0.TaskDuration) * 1000) / frames,
    scriptMsPerFrame: ((m1.ScriptDuration - m0.ScriptDuration) * 1000) / frames,
    errors: page.errors,
  };
}

// The functions a sampling profile spent the most time in (their own time, not their callees').
function selfTimes(profile, count = 25) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const hits = new Map();
  const dt = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; i++) {
    const f = byId.get(profile.samples[i]).callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? f.url.split('/').pop() : ''}`.trim();
    hits.set(name, (hits.get(name) || 0) + (dt[i + 1] || 0));
  }
  const total = [...hits.values()].reduce((a, b) => a + b, 0);
  return [...hits.entries()].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([name, us]) => `${((100 * us) / total).toFixed(1).padStart(5)}%  ${name}`);
}

// Milliseconds from the start of navigation to the first frame of the menu.
async function menuFrameMs(page) {
  await page.goto(url);
  await page.waitForFunction(() => {
    try {
      const s = Module.urgecatState();
      return s.scene === 'MenuScene' && s.panels.MenuPanel === 'shown';
    } catch {
      return false;
    }
  }, null, { timeout: 60000, polling: 'raf' }).catch(async (e) => {
    const s = await page.evaluate(() => { try { return Module.urgecatState(); } catch { return null; } });
    throw new Error(`${e.message}; scene ${s && s.scene}, panels ${s && JSON.stringify(s.panels)}`);
  });
  return page.evaluate(() => performance.now());
}

// The responses the server sent (a status of its own; a cache's answer has none), by who asked.
function bytesFromServer(network) {
  const sent = network.responses().filter((r) => r.status !== null);
  const by = (who) => sent.filter((r) => r.who === who).reduce((a, r) => a + r.bytes, 0);
  const files = new Map();
  for (const r of sent.filter((r) => r.status === 200)) {
    const path = new URL(r.url).pathname;
    files.set(path, (files.get(path) || 0) + 1);
  }
  return {
    bytes: sent.reduce((a, r) => a + r.bytes, 0),
    requests: sent.length,
    page: by('page'),
    worker: sent.filter((r) => r.who !== 'page').reduce((a, r) => a + r.bytes, 0),
    twice: [...files.entries()].filter(([, n]) => n > 1).map(([path, n]) => `${path} x${n}`),
    largest: sent.sort((a, b) => b.bytes - a.bytes).slice(0, 4)
      .map((r) => `${new URL(r.url).pathname.split('/').pop() || '/'} ${(r.bytes / 1e6).toFixed(2)} MB (${r.who})`),
  };
}

async function startup(browser) {
  const context = await newContext(browser, PHONE);
  const page = await openPage(context);
  // First visit: empty caches. It shows the opening story; once through it the menu follows.
  const network = await recordNetwork(page);
  await page.goto(url);
  await waitForGame(page, 60000);
  const firstFrame = await page.evaluate(() => performance.now());
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).some((n) => n.startsWith('urgecat-')), null, { timeout: 60000 });
  await sleep(2000);  // the worker's fill of its cache
  const firstVisit = bytesFromServer(network);
  await playThroughStory(page);
  await sleep(500);
  await page.evaluate(() => Module.urgecatSaves && Module.urgecatSaves.idle());  // the save is stored

  // Cold: no HTTP cache, no offline cache (the saves stay, so the menu is the first screen).
  await page.cdp.send('Network.clearBrowserCache');
  const origin = new URL(url).origin;
  await page.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'cache_storage,service_workers' });
  await page.goto('about:blank');
  const cold = await menuFrameMs(page);
  // Warm: the worker and its cache in place.
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(2000);
  await page.goto('about:blank');
  const warm = await menuFrameMs(page);
  await context.close();
  return { firstFrame, firstVisit, cold, warm, errors: page.errors };
}

const browser = await launch();
try {
  const s = STARTUP ? await startup(browser) : null;
  if (s) {
  const v = s.firstVisit;
  console.log(`first visit: ${(v.bytes / 1e6).toFixed(2)} MB from the server in ${v.requests} responses ` +
    `(page ${(v.page / 1e6).toFixed(2)} MB, service worker ${(v.worker / 1e6).toFixed(2)} MB; gzip where the client takes it); ` +
    `${v.twice.length ? `sent more than once: ${v.twice.join(', ')}` : 'each file sent once'}`);
  console.log(`  largest: ${v.largest.join(', ')}`);
  console.log(`first frame (opening story) of a first visit: ${s.firstFrame.toFixed(0)} ms`);
  console.log(`first menu frame, cold (no HTTP or offline cache): ${s.cold.toFixed(0)} ms; warm (offline cache): ${s.warm.toFixed(0)} ms`);
  }
  for (const level of LEVELS) {
    const r = await playLevel(browser, level);
    console.log(`level ${level}, phone 2340x1080 (drawn at ${r.outputSize}${r.ratios}), CPU throttled ${THROTTLE}x, ${SECONDS} s: ` +
      `${r.fps.toFixed(1)} frames/s (slowest second ${r.slowest.toFixed(1)}), main thread ${r.mainMsPerFrame.toFixed(2)} ms/frame (script ${r.scriptMsPerFrame.toFixed(2)})`);
    if (r.steps) console.log(`  ratio steps since the level opened: ${r.steps}; slowest second before the measured ones (after the first 6 s): ${r.early.toFixed(1)}`);
    for (const line of r.top) console.log(`    ${line}`);
    if (r.errors.length) console.log(`  console errors: ${r.errors.join(' | ')}`);
  }
  if (s && s.errors.length) console.log(`console errors: ${s.errors.join(' | ')}`);
} finally {
  await browser.close();
}
