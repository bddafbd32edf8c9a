// Measures the browser build in headless Chromium (software WebGL):
//   node tests/web/measure.mjs [BUILD_WEB_FOLDER]
// the first visit's download (as served, and gzip-compressed as a server
// could send it), the time to the first frame (the splash) on a first visit
// and from a warm cache, and the cost of frames while a finger drags through
// the catalogue's largest puzzle. Figures vary with the machine; this is no test.
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, startServer} from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const runs = 3;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const median = (values) => quantile(values, 0.5);
const mb = (bytes) => (bytes / 1e6).toFixed(2);

// Every file the service worker keeps is what a first visit downloads.
const worker = readFileSync(join(root, 'service-worker.js'), 'utf8');
const files = JSON.parse(worker.match(/var FILES = (\[.*\]);/)[1]).map((name) => (name === './' ? 'index.html' : name));
let raw = 0, compressed = 0;
for (const name of new Set(files)) {
  const bytes = readFileSync(join(root, name));
  raw += bytes.length;
  compressed += gzipSync(bytes, {level: 9}).length;
}
console.log(`download: ${mb(raw)} MB as served, ${mb(compressed)} MB gzip-compressed (${new Set(files).size} files)`);

const firstFrame = (page) => page.waitFor('window.dotsPage && dotsPage.timing.firstFrame', 60000, 'the first frame');
const cold = [], warm = [];
for (let run = 0; run < runs; ++run) {
  const browser = await launch();
  const server = await startServer(root);
  const page = await browser.page();
  await page.goto(`${server.url}?test`);
  cold.push(await firstFrame(page));
  // Warm: every file kept by the service worker.
  await page.waitFor(`caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c =>
      c.match("dots.data"))))).then(found => found.some(Boolean))`, 30000, 'the files kept');
  await page.reload();
  warm.push(await firstFrame(page));
  await browser.close();
  await server.stop();
}
console.log(`first frame (the splash), first visit: median ${median(cold).toFixed(0)} ms of ${cold.map(Math.round)}`);
console.log(`first frame (the splash), warm cache:  median ${median(warm).toFixed(0)} ms of ${warm.map(Math.round)}`);

// The largest puzzle, a finger dragging through it: each frame draws anew.
const browser = await launch();
const server = await startServer(root);
const page = await browser.page();
await page.goto(`${server.url}?test&splash=0&category=sea&puzzle=octopus`);
await firstFrame(page);
const ready = await page.waitFor('(s => s.time > 4 && s.dots.length > 2 && s)(dotsTest.state())', 30000, 'the puzzle');
const dots = ready.dots;
const before = ready.frames;
await page.evaluate(`window.rafIntervals = []; (function tick(last) { requestAnimationFrame(now => {
  if (last) rafIntervals.push(now - last); tick(now); }); })()`);
await page.touch('touchStart', [dots[0]]);
let at = dots[0];
for (const dot of dots.slice(1, -1)) {
  for (let i = 1; i <= 8; ++i) {
    await page.touch('touchMove', [{x: at.x + (dot.x - at.x) * i / 8, y: at.y + (dot.y - at.y) * i / 8}]);
    await sleep(16);
  }
  at = dot;
}
const state = await page.evaluate('dotsTest.state()');
const intervals = await page.evaluate('rafIntervals');
await page.touch('touchEnd', []);
const drawn = state.frameMs.slice(-(state.frames - before));
console.log(`a ${dots.length}-dot puzzle (sea/octopus, the largest) in progress, ${drawn.length} frames: ` +
            `the game's frame ${median(drawn).toFixed(2)} ms median, ${quantile(drawn, 0.9).toFixed(2)} ms at the 90th percentile, ` +
            `${Math.max(...drawn).toFixed(2)} ms at most; ` +
            `animation frames every ${median(intervals).toFixed(1)} ms (median)`);
await browser.close();
await server.stop();
