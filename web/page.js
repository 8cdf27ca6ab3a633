// The page around the game: command-line options from the address, loading progress, touch
// hygiene, full screen and sound on the first tap, the offline cache, and the probes the
// browser test and benchmark read. Runs before the game's own script.
'use strict';

// Address parameters the game may take from a link: ?start-level=1&script=replays/level1_win.jsonl
// becomes --start-level 1 --script replays/level1_win.jsonl. Options that write files or choose
// folders stay out, so no link can point the game at the saves.
const URGECAT_ADDRESS_OPTIONS = new Set(['start-level', 'script', 'fps', 'seed', 'frames', 'log-level']);
const URGECAT_PAGE_OPTIONS = new Set(['renderer', 'pixel-ratio']);
// The sizes of the game's big files, for the loading bar (filled in by the build).
const URGECAT_FILE_SIZES = /* @FILE_SIZES@ */ {};

function urgecatArguments(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    if (URGECAT_PAGE_OPTIONS.has(key)) continue;
    if (!URGECAT_ADDRESS_OPTIONS.has(key)) {
      console.warn(`urgecat: address parameter "${key}" is not a game option; ignored`);
      continue;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  return args;
}

// The renderer SDL is asked for: ?renderer=software|opengles2 picks one (for measuring); else
// a WebGL whose driver draws on the CPU (SwiftShader, llvmpipe: a browser without a usable GPU)
// gives way to SDL's software renderer, which costs a fraction of it there.
function urgecatRenderer(search) {
  const asked = new URLSearchParams(search).get('renderer');
  if (asked === 'software' || asked === 'opengles2') return asked;
  try {
    const gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return null;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 'software' : null;
  } catch {
    return null;
  }
}

var Module = (function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  let failed = false;

  function showFailure(text) {
    failed = true;
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = '出错了，请刷新页面重试 — ' + text;
  }

  // SDL sizes the canvas's pixels from its CSS size on the window's resize event. Some browsers
  // fire that event before an orientation change or full screen has settled: send another one
  // once the new layout stands.
  function settleSize() {
    requestAnimationFrame(() => requestAnimationFrame(() => window.dispatchEvent(new Event('resize'))));
  }
  window.addEventListener('orientationchange', settleSize);
  document.addEventListener('fullscreenchange', settleSize);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', settleSize);

  // Nothing under a finger scrolls, zooms, selects or opens a menu.
  const stop = (e) => e.preventDefault();
  document.addEventListener('contextmenu', stop);
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('dblclick', stop);

  // Browsers keep sound off until a gesture: resume every audio context the game made.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function unlockAudio() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }

  // The first tap of a finger enters full screen (landscape where the browser can lock it);
  // a mouse click does not, a desktop player has F11.
  let fullscreenTried = false;
  function enterFullscreen() {
    if (fullscreenTried) return;
    fullscreenTried = true;
    const root = document.documentElement;
    const standalone = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (standalone || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  }
  const gesture = (e) => {
    unlockAudio();
    if (e.type === 'touchend' || (e.type === 'pointerup' && e.pointerType === 'touch')) enterFullscreen();
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) document.addEventListener(type, gesture, true);

  // A second visit works without the network (sw.js). Registered once the game runs and the
  // page's own downloads are staged, so the worker's install takes those instead of
  // downloading the game again.
  //
  // A new build: a visit the worker controls asks for one at once, while the page still waits
  // on its files (a browser may put the check off while the game keeps the page busy). Its
  // worker installs beside the old one and takes over only when told, once this page has all
  // of its files: a page never loads half of one build and half of the next. The next visit
  // runs the new build.
  const controlled = 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null;
  if (controlled && navigator.onLine) {
    navigator.serviceWorker.getRegistration()
      .then((registration) => registration && registration.update())
      .catch((e) => console.warn('urgecat: no check for a new build: ' + e));
  }
  function registerOfflineCache() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    // A new build's worker, once installed, is told to take over.
    const watch = (worker) => {
      if (!worker) return;
      const installed = () => worker.state === 'installed' && (worker.postMessage('take over'), true);
      if (!installed()) worker.addEventListener('statechange', installed);
    };
    Promise.all(stagingWrites)
      .then(() => navigator.serviceWorker.register('sw.js'))
      .then((registration) => {
        watch(registration.waiting);
        watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
      })
      .catch((e) => console.warn('urgecat: no offline cache: ' + e));
  }

  // The game's big files (its packed data and its wasm) are fetched here, not by the game's
  // script: on a first visit a copy of each response goes into the cache "urgecat-staging",
  // where the offline cache's worker finds it; the HTTP cache alone would not keep files this
  // large everywhere (a private window keeps its cache in a little memory). Visits the worker
  // controls get them from its cache. The game's script runs once the data is in, since the
  // file packager asks for it synchronously (Module.getPreloadedPackage).
  const gameScript = document.getElementById('game-script').content.querySelector('script');
  const base = gameScript.getAttribute('src').replace(/\.js$/, '');
  const stagingWrites = [];
  const staging = 'caches' in window && window.isSecureContext && 'serviceWorker' in navigator && !controlled
    ? caches.open('urgecat-staging').catch(() => null)
    : Promise.resolve(null);
  const received = {};
  function showProgress() {
    let got = 0;
    let total = 0;
    for (const name of Object.keys(URGECAT_FILE_SIZES)) {
      got += Math.min(received[name] || 0, URGECAT_FILE_SIZES[name]);
      total += URGECAT_FILE_SIZES[name];
    }
    if (total > 0 && !failed) progress.style.width = (100 * got) / total + '%';
  }
  // The response of `name`, its body counted into the progress bar as it arrives.
  function download(name) {
    return fetch(name, { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const copy = response.clone();
      stagingWrites.push(staging.then((cache) => cache && cache.put(name, copy)).catch(() => {}));
      if (!response.body || typeof TransformStream === 'undefined') return response;
      const counter = new TransformStream({
        transform(chunk, controller) {
          received[name] = (received[name] || 0) + chunk.byteLength;
          showProgress();
          controller.enqueue(chunk);
        },
      });
      return new Response(response.body.pipeThrough(counter), { status: response.status, headers: response.headers });
    });
  }
  const wasmResponse = download(base + '.wasm');
  let packedData = null;
  download(base + '.data')
    .then((response) => response.arrayBuffer())
    .then((buffer) => {
      packedData = buffer;
      const script = document.createElement('script');
      script.src = gameScript.getAttribute('src');
      script.onerror = () => showFailure(script.src + ' did not load');
      document.body.appendChild(script);
    })
    .catch((e) => showFailure(String(e.message || e)));
  function instantiateWasm(imports, receive) {
    wasmResponse
      .then((response) => (/^application\/wasm/.test(response.headers.get('Content-Type') || '') && WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports))))
      .then((result) => receive(result.instance, result.module))
      .catch((e) => showFailure(String(e.message || e)));
    return {};  // the exports come through `receive`
  }

  window.addEventListener('error', (e) => showFailure(String(e.message || e)));

  const module = {
    canvas,
    arguments: urgecatArguments(location.search),
    preRun: [() => {
      const renderer = urgecatRenderer(location.search);
      if (renderer) ENV.SDL_RENDER_DRIVER = renderer;  // SDL reads its hints from the environment
    }],
    instantiateWasm,
    getPreloadedPackage: () => {
      const buffer = packedData;
      packedData = null;  // the game's file system holds it from now on
      return buffer;
    },
    print: (text) => console.log(text),
    // The game's log goes to stderr; only its error lines are console errors.
    printErr: (text) => (text.startsWith('[error]') ? console.error(text) : console.warn(text)),
    onAbort: (what) => showFailure(String(what)),
    onRuntimeInitialized: () => {
      progress.style.width = '100%';
      status.textContent = '准备中…';
      // The game starts once the stored saves are read; the loading screen stays until it has
      // drawn its first frame.
      const waitForFirstFrame = () => {
        if (failed) return;
        if (module._urgecat_frame() < 1) {
          requestAnimationFrame(waitForFirstFrame);
          return;
        }
        loading.classList.add('done');
        registerOfflineCache();
      };
      requestAnimationFrame(waitForFirstFrame);
    },
    // The game stopped by itself: a failure says why; a quit (a replay's end) leaves its last frame.
    onGameExit: (code) => {
      if (code !== 0) showFailure('urgecat exit ' + code);
    },
    // The browser test and the benchmark read the game through these.
    urgecatState: () => JSON.parse(module.UTF8ToString(module._urgecat_state())),
    // The characters of `text` the game's font has no glyph for ('' when it has them all).
    urgecatMissingGlyphs: (text) => module.ccall('urgecat_missing_glyphs', 'string', ['string'], [text]),
    // Where the control named `key` (or, with byLabel, labelled `key`) is, in CSS pixels of
    // the page, for a finger to touch it; null when it is not on screen.
    urgecatControl: (key, byLabel = false) => {
      const text = module.ccall('urgecat_control', 'string', ['string', 'number'], [key, byLabel ? 1 : 0]);
      const c = JSON.parse(text);
      if (!c) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / c.outputWidth;
      const sy = box.height / c.outputHeight;
      return {
        x: box.left + (c.x + c.w / 2) * sx,
        y: box.top + (c.y + c.h / 2) * sy,
        width: c.w * sx,
        height: c.h * sy,
      };
    },
  };
  return module;
})();
