// The browser build in headless Chromium, played as a child and a parent
// would: node tests/web/game.test.mjs BUILD_WEB_FOLDER [OUTPUT_FOLDER]
// Each test serves the build on a port of its own, so each is a site of its
// own, with its own storage and service worker.
import assert from 'node:assert/strict';
import {mkdirSync, writeFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, startServer} from './browser.mjs';
import {decodePng, meanColour} from './png.mjs';

const root = resolve(process.argv[2] || 'build-web');
const output = resolve(process.argv[3] || `${root}/test-output`);
mkdirSync(output, {recursive: true});
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let browser;
const servers = [];  // stopped at the end too, should a test fail before it stops its own
before(async () => { browser = await launch(); });
after(async () => {
  await browser?.close();
  await Promise.all(servers.map((server) => server.stop()));
});

async function serve() {
  const server = await startServer(root);
  servers.push(server);
  return server;
}

// A page of a fresh site, with the game started and its first frame drawn.
async function openGame(query = '', {width = 1280, height = 800, scale = 1, prepare} = {}) {
  const server = await serve();
  const page = await browser.page({width, height, scale});
  if (prepare) await prepare(page);
  await page.goto(`${server.url}?test${query}`);
  await page.waitFor('window.dotsPage && (dotsPage.timing.firstFrame || dotsPage.failure)', 60000, 'the first frame');
  assert.equal(await page.evaluate('dotsPage.failure || ""'), '');
  return {server, page};
}

const state = (page) => page.evaluate('dotsTest.state()');
// Launched straight into a puzzle, as `--puzzle animals/cat` does.
const atPuzzle = '&category=animals&puzzle=cat';

// Until the page `name` is shown, its transition over (and a first visit's notices closed by the back key).
async function shown(page, name) {
  await page.waitFor(`dotsTest.state().page === ${JSON.stringify(name)}`, 30000, name);
  for (let i = 0; i < 3 && (await state(page)).popups > 0; ++i) {
    await page.evaluate('history.back()');
    await sleep(1000);
  }
  return state(page);
}

// A child's tap on a point of the page.
async function tap(page, point) {
  await page.touch('touchStart', [point]);
  await sleep(100);
  await page.touch('touchEnd', []);
}

// Once the splash has gone, the puzzle takes touches.
async function puzzleReady(page) {
  await page.waitFor('(s => s.time > 4 && s.dots.length > 2)(dotsTest.state())', 30000, 'the puzzle');
  return state(page);
}

// A finger from dot to dot, at a child's pace, as the touch screen reports it.
async function connect(page, dots) {
  await page.touch('touchStart', [dots[0]]);
  let at = dots[0];
  for (const dot of dots.slice(1)) {
    const steps = Math.max(1, Math.ceil(Math.hypot(dot.x - at.x, dot.y - at.y) / 25));
    for (let i = 1; i <= steps; ++i) {
      await page.touch('touchMove', [{x: at.x + (dot.x - at.x) * i / steps, y: at.y + (dot.y - at.y) * i / steps}]);
      await sleep(16);
    }
    at = dot;
    await sleep(50);
  }
  await page.touch('touchEnd', []);
}

function bounds(dots) {
  const xs = dots.map((d) => d.x), ys = dots.map((d) => d.y);
  const x = Math.min(...xs), y = Math.min(...ys);
  return {x, y, width: Math.max(...xs) - x, height: Math.max(...ys) - y};
}

const errors = (s) => s.log.filter((line) => line.level === 'error');

test('a puzzle is connected by touch, voiced through Web Audio, and its picture revealed', async () => {
  const {server, page} = await openGame();
  // The splash first: the game's title screen is not the puzzle.
  const splash = decodePng(await page.screenshot());
  let s = await shown(page, 'Menu Page');
  assert.equal(s.webAudio, null, 'Web Audio waits for the first gesture');
  // Browsers start sound at a gesture: the first tap, on the play button, does.
  await tap(page, s.targets['Play Button']);
  await page.waitFor('dotsTest.state().webAudio', 5000, 'Web Audio to start');
  s = await shown(page, 'Categories Page');
  await tap(page, s.targets['category:animals']);
  await shown(page, 'Puzzle Page');
  s = await puzzleReady(page);
  const dots = s.dots;
  const area = bounds(dots);
  const before = decodePng(await page.screenshot());
  writeFileSync(`${output}/puzzle-before.png`, await page.screenshot());
  assert.notDeepEqual(meanColour(splash, area), meanColour(before, area), 'the splash is not the puzzle');
  await connect(page, dots);
  await page.waitFor('dotsTest.state().audio.some(e => e.clip.startsWith("Sounds/Things/") && e.event === "start")',
                     15000, "the picture's name");
  await sleep(1500);  // the picture fades in
  s = await state(page);
  const starts = s.audio.filter((e) => e.event === 'start').map((e) => e.clip);
  const voices = starts.filter((clip) => clip.startsWith('Sounds/Dots/'));
  assert.deepEqual(voices, dots.map((d) => `Sounds/Dots/n${d.caption}`), 'each dot voiced once, in order');
  const correct = starts.findIndex((clip) => clip.startsWith('Sounds/Corrects/'));
  assert.ok(correct > starts.lastIndexOf(voices.at(-1)), 'the correct sound after the last dot');
  assert.ok(s.webAudio.framesPlayed > 48000, `Web Audio played ${s.webAudio.framesPlayed} frames`);
  assert.ok(s.webAudio.peak > 0.05, `the sound reached the page (peak ${s.webAudio.peak})`);
  assert.deepEqual(errors(s), []);

  const shot = await page.screenshot();
  writeFileSync(`${output}/puzzle-revealed.png`, shot);
  const difference = meanColour(decodePng(shot), area).map((c, i) => Math.abs(c - meanColour(before, area)[i]));
  assert.ok(difference.reduce((a, b) => a + b) > 40, `the picture shows where the dots were (${difference})`);
  await page.close();
  await server.stop();
});

test('a setting changed in one visit is there in the next, and the launches are counted', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle);
  let s = await puzzleReady(page);
  assert.equal(s.launchCount, 1);
  assert.match(s.dots[0].caption, /^\d+$/);
  assert.ok(await page.evaluate('dotsTest.setCaptionMode(0)'), 'upper-case letters chosen');
  await page.reload();
  await page.waitFor('window.dotsTest && dotsPage.timing.firstFrame', 60000, 'the game again');
  s = await puzzleReady(page);
  assert.equal(s.captionMode, 0);
  assert.equal(s.launchCount, 2);
  assert.ok(s.dots.every((d) => /^[A-Z]$/.test(d.caption)), `letters: ${s.dots.map((d) => d.caption)}`);
  await page.close();
  await server.stop();
});

test("the browser's back reaches the game as its back key", async () => {
  const {server, page} = await openGame('&splash=0');
  await shown(page, 'Menu Page');
  const screen = async () => meanColour(decodePng(await page.screenshot()), {x: 0, y: 0, width: 1280, height: 800});
  const change = (a, b) => a.reduce((sum, c, i) => sum + Math.abs(c - b[i]), 0);
  const menu = await screen();
  // On the start page (the menu) the back key brings the exit promotion over it.
  await page.evaluate('history.back()');
  await sleep(1500);
  const covered = await screen();
  assert.ok(change(menu, covered) > 30, `something covers the menu (${covered} over ${menu})`);
  // The browser did not leave the game for the page before it.
  assert.equal(await page.evaluate('location.search.includes("test")'), true, 'the page stayed');
  await page.close();
  await server.stop();
});

test('after the first visit the game plays offline, from the service worker', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle);
  await page.waitFor(`caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c =>
      Promise.all(["dots.wasm", "dots.data", "./"].map(f => c.match(f))))))).then(found =>
      found.some(files => files.every(Boolean)))`, 30000, 'the files kept');
  assert.equal(server.served.filter((name) => name === 'dots.data').length, 1, 'the resources downloaded once');
  await server.stop();
  await page.reload();
  await page.waitFor('window.dotsPage && dotsPage.timing.firstFrame', 60000, 'the game offline');
  const s = await puzzleReady(page);
  assert.deepEqual(errors(s), []);
  await page.close();
});

test('a download cut short offers a retry that starts the game', async () => {
  const server = await serve();
  server.failNext('dots.data', 'interrupt');
  const page = await browser.page();
  await page.goto(`${server.url}?test&splash=0${atPuzzle}`);
  await page.waitFor('!document.getElementById("retry").hidden', 30000, 'the retry button');
  assert.match(await page.evaluate('document.getElementById("loading-text").textContent'), /try again/);
  await page.evaluate('document.getElementById("retry").click()');
  await page.waitFor('window.dotsPage && dotsPage.timing.firstFrame', 60000, 'the game after the retry');
  await puzzleReady(page);
  await page.close();
  await server.stop();
});

test('damaged stored settings are set aside and the game starts with its defaults', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle);
  await puzzleReady(page);
  const damaged = '{"version":1,"entries":{"LaunchCountValue":';
  await page.evaluate(`localStorage.setItem("dots/preferences", ${JSON.stringify(damaged)})`);
  await page.reload();
  await page.waitFor('window.dotsTest && dotsPage.timing.firstFrame', 60000, 'the game again');
  const s = await puzzleReady(page);
  assert.ok(s.log.some((l) => l.level === 'warning' && /settings were damaged; they were set aside/.test(l.text)));
  assert.equal(s.launchCount, 1, 'counted from the defaults');
  assert.equal(await page.evaluate('localStorage.getItem("dots/preferences.damaged")'), damaged);
  await page.close();
  await server.stop();
});

test('with the storage full the game plays on, with its settings in memory, and says so once', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle);
  await puzzleReady(page);
  // Everything the site may keep, taken by other data.
  await page.evaluate(`(() => {
    localStorage.clear();
    const block = 'x'.repeat(256 * 1024);
    try { for (let i = 0; ; ++i) localStorage.setItem('filler' + i, block); } catch (e) {}
    try { for (let i = 0; ; ++i) localStorage.setItem('small' + i, 'x'.repeat(64)); } catch (e) {}
  })()`);
  await page.reload();
  await page.waitFor('window.dotsTest && dotsPage.timing.firstFrame', 60000, 'the game again');
  let s = await puzzleReady(page);
  assert.ok(await page.evaluate('dotsTest.setCaptionMode(1)'));  // another save that fails
  s = await state(page);
  assert.equal(s.captionMode, 1, 'the setting holds in memory');
  const warnings = s.log.filter((l) => /storage for the game is full/.test(l.text));
  assert.equal(warnings.length, 1, 'one warning');
  const notices = await page.evaluate('dotsPage.notices');
  assert.equal(notices.filter((n) => /storage is full/.test(n)).length, 1, `one notice: ${notices}`);
  assert.equal(await page.evaluate('document.getElementById("notice").hidden'), false, 'shown on the page');
  const frames = s.frames;
  await sleep(500);
  assert.ok((await state(page)).frames > frames, 'the game goes on');
  await page.evaluate('localStorage.clear()');
  await page.close();
  await server.stop();
});

test('a browser without Web Audio plays silently and says so', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle, {
    prepare: (p) => p.call('Page.addScriptToEvaluateOnNewDocument',
                           {source: 'delete window.AudioContext; delete window.webkitAudioContext;'}),
  });
  const s = await puzzleReady(page);
  assert.ok(s.log.some((l) => /No sound: this browser has no Web Audio/.test(l.text)));
  assert.ok((await page.evaluate('dotsPage.notices')).some((n) => /No sound/.test(n)));
  await page.close();
  await server.stop();
});

test('a browser without WebGL shows a clear message, not a blank page', async () => {
  const server = await serve();
  const page = await browser.page();
  await page.call('Page.addScriptToEvaluateOnNewDocument', {
    source: `const original = HTMLCanvasElement.prototype.getContext;
             HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
               return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
             };`,
  });
  await page.goto(`${server.url}?test`);
  await page.waitFor('window.dotsPage && dotsPage.failure', 30000, 'the message');
  assert.match(await page.evaluate('document.getElementById("failure-text").textContent'), /WebGL/);
  assert.equal(await page.evaluate('document.getElementById("failure").hidden'), false);
  assert.ok(!server.served.includes('dots.data'), 'nothing large downloaded for nothing');
  await page.close();
  await server.stop();
});

test('a phone in landscape: the whole puzzle on its screen', async () => {
  const {server, page} = await openGame('&splash=0' + atPuzzle, {width: 844, height: 390, scale: 2});
  const s = await puzzleReady(page);
  assert.deepEqual(s.screen, [1688, 780], 'drawn at the phone\'s pixel density');
  for (const dot of s.dots) {
    assert.ok(dot.x > 0 && dot.x < 844 && dot.y > 0 && dot.y < 390, `dot ${dot.caption} on the screen`);
  }
  writeFileSync(`${output}/phone.png`, await page.screenshot());
  await page.close();
  await server.stop();
});
