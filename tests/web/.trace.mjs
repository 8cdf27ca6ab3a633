// temporary: a trace of the throttled page (not committed)
import fs from 'node:fs';
import { PHONE, launch, newContext, openPage, sleep, waitForGame, waitForState } from './browser.mjs';
const [url, query, out] = process.argv.slice(2);
const browser = await launch();
const context = await newContext(browser, PHONE);
const page = await openPage(context);
await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
await page.goto(new URL(`?start-level=1&script=replays/level1_win.jsonl&fps=60${query}`, url).href);
await waitForGame(page, 120000);
await waitForState(page, (s) => s.frame >= 400, { timeout: 900000 });
await browser.startTracing(page, { path: out, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'blink', 'cc', 'viz', 'gpu'] });
await sleep(3000);
await browser.stopTracing();
await browser.close();
