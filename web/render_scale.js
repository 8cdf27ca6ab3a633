// The pixel ratio the game draws at (emcc --pre-js; web/pixel_ratio_library.js hands it to SDL).
// Crisp at the device's own ratio while the device keeps up; when frames run over their budget
// the backing store is drawn at a lower ratio and the browser scales the canvas up, and it
// steps back up once there is room again. A later visit on the same screen starts at the ratio
// the last one settled at. ?pixel-ratio=R pins it (R=device: the device's own).
(function () {
  const device = () => window.devicePixelRatio || 1;
  // Steps below the device's ratio; each one costs about half the pixels of the one above.
  const STEPS = [3, 2.5, 2, 1.5, 1.25, 1, 0.75];
  const BUDGET_MS = 1000 / 60;
  const WINDOW = 30;           // frames judged together (their median, so one slow frame is no verdict)
  const WINDOW_MS = 1000;      // or fewer, at least MIN_FRAMES, once this long has passed
  const MIN_FRAMES = 5;
  const OVER_MS = 0.8 * BUDGET_MS;  // the game's share of a frame above which it steps down
  const UNDER_MS = 0.7 * BUDGET_MS; // the share the next step up is expected to fit under
  // Part of a frame's work is the game's own (physics, logic, the draw list) and does not
  // shrink with the pixels; the rest goes with the pixel count. Once two ratios were measured
  // (in the last seconds) the two parts come from them, so a step lands where it fits instead
  // of feeling its way there (each step rasterises the large pictures again: a slow second);
  // until then about half is taken as fixed.
  const FIXED_SHARE = 0.5;
  const measured = new Map();  // ratio -> { w: the median work last measured there, at }
  const FIT_WITHIN_MS = 15000;  // older measurements may be of another load (throttling, other apps)
  let judgedAt = 0;
  const predict = (w, from, to) => {
    let other = null;
    measured.forEach((m, r) => {  // (no destructuring: emcc's minifier drops it)
      if (Math.abs(r - from) > 1e-6 && judgedAt - m.at < FIT_WITHIN_MS) other = { r, w: m.w };
    });
    if (other) {
      const perPixel = (w - other.w) / (from ** 2 - other.r ** 2);
      if (!(perPixel > 0)) return w;  // no cheaper with fewer pixels (noise, or all fixed)
      return Math.max(0, w - perPixel * from ** 2) + perPixel * to ** 2;
    }
    return w * (FIXED_SHARE + (1 - FIXED_SHARE) * (to / from) ** 2);
  };
  const SLOW_INTERVAL_MS = 1000 / 50;  // frames further apart than this: the page is behind,
  const SLOW_SHARE_MS = 0.35 * BUDGET_MS; // our doing if the game takes at least this much
  const PAUSE_MS = 250;        // idle this long between frames: no verdict across it
  const UP_AFTER_MS = 3000;    // room must last this long before stepping up
  const BACKOFF_MS = 20000;    // after a step up had to be taken back, wait at least this long
  const GRACE_MS = 5000;       // the first seconds (loading, first rasters) are no verdict

  // The ratio settled at, kept for the next visit on a screen of this size and density.
  const screenKey = `urgecat-pixel-ratio:${device()}:${Math.max(screen.width, screen.height)}x${Math.min(screen.width, screen.height)}`;
  const remembered = () => {
    try {
      const r = Number(localStorage.getItem(screenKey));
      return r > 0 && r < device() && STEPS.includes(r) ? r : device();
    } catch (e) {
      return device();  // no storage (a sandboxed frame): the device's own
    }
  };
  const remember = (r) => {
    try {
      localStorage.setItem(screenKey, String(r));
    } catch (e) {
      // not kept: the next visit finds its ratio again
    }
  };

  const pinned = new URLSearchParams(location.search).get('pixel-ratio');
  const adaptive = !pinned;
  let ratio = adaptive ? remembered() : device();
  if (pinned && pinned !== 'device' && Number(pinned) > 0) ratio = Number(pinned);
  const startRatio = ratio;

  const work = [];
  const intervals = [];
  let started = 0;
  let windowStart = 0;
  let lastStart = 0;
  let lastEnd = 0;
  let firstAt = 0;
  let roomSince = 0;
  let lastUp = { at: -Infinity, to: 0 };
  let backoff = BACKOFF_MS;
  let blockedUntil = 0;
  const changes = [];

  const median = (a) => {
    const s = a.slice().sort((x, y) => x - y);
    return s[s.length >> 1];
  };
  const steps = () => {
    const top = device();
    return [top, ...STEPS.filter((s) => s < top)];
  };

  function restart() {
    work.length = 0;
    intervals.length = 0;
    windowStart = 0;
  }

  function apply(next, now, why) {
    if (next === ratio) return;
    changes.push({ at: Math.round(now), from: ratio, to: next, why, inPlay: !outOfPlay() });
    ratio = next;
    remember(next);
    restart();
    roomSince = 0;
    // SDL sizes the canvas's pixels and its frame on the window's resize event.
    window.dispatchEvent(new Event('resize'));
  }

  // Out of a level's play: a menu or the story, or a level's result, pause or title card.
  const QUIET_PANELS = ['GameOverPanel', 'GamePausePanel', 'LevelShowPanel'];
  function outOfPlay() {
    let s = null;
    try {
      s = Module.urgecatState ? Module.urgecatState() : null;
    } catch (e) {
      return true;  // no game state yet
    }
    if (!s || !/^Level/.test(s.scene || '')) return true;
    return QUIET_PANELS.some((p) => (s.panels || {})[p] === 'shown');
  }

  function judge(now) {
    if (!windowStart) windowStart = now;
    if (work.length < WINDOW && !(work.length >= MIN_FRAMES && now - windowStart >= WINDOW_MS)) return;
    const list = steps();
    let i = list.findIndex((s) => s <= ratio + 1e-6);
    if (i < 0) i = 0;
    const w = median(work);
    const gap = intervals.length ? median(intervals) : 0;
    restart();
    judgedAt = now;
    measured.delete(ratio);
    measured.set(ratio, { w, at: now });
    if ((w > OVER_MS || (gap > SLOW_INTERVAL_MS && w > SLOW_SHARE_MS)) && i + 1 < list.length) {
      // A step up taken back soon after: that ratio is out of reach for a while, longer each time.
      if (now - lastUp.at < UP_AFTER_MS * 2 && lastUp.to === ratio) {
        blockedUntil = now + backoff;
        backoff *= 2;
      }
      // Far over: jump by the pixels it would take to fit.
      let j = i + 1;
      while (j + 1 < list.length && predict(w, ratio, list[j]) > OVER_MS) j++;
      apply(list[j], now, `${w.toFixed(1)} ms a frame, ${gap.toFixed(1)} ms apart`);
      return;
    }
    if (i > 0 && now >= blockedUntil && predict(w, ratio, list[i - 1]) < UNDER_MS) {
      if (!roomSince) roomSince = now;
      // A step up is never urgent: it waits for a moment out of play, where the slow second
      // of rasterising again goes unseen.
      if (now - roomSince >= UP_AFTER_MS && outOfPlay()) {
        // As high as is expected to fit, in one step.
        let j = i - 1;
        while (j > 0 && predict(w, ratio, list[j - 1]) < UNDER_MS) j--;
        lastUp = { at: now, to: list[j] };
        apply(list[j], now, `${w.toFixed(1)} ms a frame`);
      }
    } else {
      roomSince = 0;
    }
  }

  Module.preMainLoop = () => {
    const now = performance.now();
    // Idle that long between two frames: a hidden tab or a stall, not the game's cost.
    if (lastEnd && now - lastEnd > PAUSE_MS) {
      restart();
      roomSince = 0;
    } else if (lastStart) {
      intervals.push(now - lastStart);
    }
    lastStart = now;
    started = now;
  };
  Module.postMainLoop = () => {
    const now = performance.now();
    lastEnd = now;
    if (!firstAt) firstAt = now;
    if (!adaptive || !started || now - firstAt < GRACE_MS) return;
    work.push(now - started);
    judge(now);
  };
  document.addEventListener('visibilitychange', () => {
    lastStart = 0;
    lastEnd = 0;
    restart();
  });
  // Read by the pixel-ratio library (SDL) and by the benchmark.
  Module.urgecatPixelRatio = () => (pinned === 'device' ? device() : ratio);
  Module.urgecatRenderScale = () => ({ ratio, device: device(), adaptive, start: startRatio, changes });
})();
