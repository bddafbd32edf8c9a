// What the browser tests drive: Debian's Chromium, headless, through the
// DevTools protocol on a pipe (--remote-debugging-pipe: no port, no
// WebSocket library, nothing but node), and a small static server for
// build-web/ on 127.0.0.1 that a test can stop (offline) or make fail.
import {spawn} from 'node:child_process';
import {createReadStream, existsSync, mkdtempSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream',
};

// Serves `root`. failNext(name, how) makes the next request for that file fail:
// 'status' answers 503, 'interrupt' sends half of it and cuts the connection.
export async function startServer(root) {
  const failures = new Map();
  const served = [];
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = path === '/' ? 'index.html' : normalize(path).replace(/^\/+/, '');
    const file = join(root, name);
    if (name.startsWith('..') || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    served.push(name);
    const size = statSync(file).size;
    const headers = {'Content-Type': Types[extname(file)] || 'application/octet-stream', 'Content-Length': size,
                     'Cache-Control': 'no-cache'};
    const failure = failures.get(name);
    failures.delete(name);
    if (failure === 'status') {
      response.writeHead(503).end();
      return;
    }
    response.writeHead(200, headers);
    if (failure === 'interrupt') {
      createReadStream(file, {start: 0, end: Math.floor(size / 2)}).on('end', () => request.socket.destroy())
          .pipe(response, {end: false});
      return;
    }
    createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    failNext: (name, how) => failures.set(name, how),
    stop: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    }),
  };
}

// The chromium on PATH, else the one named in DOTS_CHROMIUM.
export function findChromium() {
  const named = process.env.DOTS_CHROMIUM;
  if (named) return named;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (folder && existsSync(join(folder, name))) return join(folder, name);
    }
  }
  return null;
}

// One headless Chromium with its own fresh profile; pages are opened with page().
export async function launch({width = 1280, height = 800} = {}) {
  const executable = findChromium();
  if (!executable) throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
  const profile = mkdtempSync(join(tmpdir(), 'dots-chromium-'));
  const args = [
    '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    // WebGL without a GPU, as PLATFORM-NOTES.md measured.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // The machine's network is closed: no background connections.
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-quic', '--mute-audio',
    // A headless page still gets its frames and its timers in the background.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.env.DOTS_AUTOPLAY) args.push('--autoplay-policy=no-user-gesture-required');
  // Chromium will not start its sandbox as root; ordinary users keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(executable, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];
  let nextId = 1;
  const waiting = new Map();
  const listeners = new Set();
  let buffer = Buffer.alloc(0);
  fromBrowser.on('data', (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
      const message = JSON.parse(buffer.subarray(0, end).toString());
      buffer = buffer.subarray(end + 1);
      if (message.id && waiting.has(message.id)) {
        const {resolve, reject, method} = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  exited.then(() => {
    for (const {reject, method} of waiting.values()) reject(new Error(`${method}: chromium has stopped`));
    waiting.clear();
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, {resolve, reject, method});
    toBrowser.write(JSON.stringify({id, method, params, sessionId}) + '\0');
  });
  await Promise.race([send('Browser.getVersion'), exited.then(() => {
    throw new Error('chromium stopped at start: ' + stderr);
  })]);

  const browser = {
    send,
    // A new tab, `width` x `height` CSS pixels at `scale` device pixels each, with touch.
    async page({width: w = width, height: h = height, scale = 1, mobile = false} = {}) {
      const {targetId} = await send('Target.createTarget', {url: 'about:blank'});
      const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
      const events = [];
      const eventWaiters = [];
      listeners.add((message) => {
        if (message.sessionId !== sessionId) return;
        events.push(message);
        for (const waiter of [...eventWaiters]) {
          if (waiter.test(message)) {
            eventWaiters.splice(eventWaiters.indexOf(waiter), 1);
            waiter.resolve(message.params);
          }
        }
      });
      const call = (method, params) => send(method, params, sessionId);
      await call('Page.enable');
      await call('Runtime.enable');
      await call('Emulation.setDeviceMetricsOverride', {width: w, height: h, deviceScaleFactor: scale, mobile});
      await call('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      const page = {
        call,
        events,
        nextEvent: (method) => new Promise((resolve) => eventWaiters.push({test: (m) => m.method === method, resolve})),
        async goto(url) {
          const loaded = page.nextEvent('Page.loadEventFired');
          await call('Page.navigate', {url});
          await loaded;
        },
        async reload() {
          const loaded = page.nextEvent('Page.loadEventFired');
          await call('Page.reload', {ignoreCache: false});
          await loaded;
        },
        // The value of a JavaScript expression (awaited when it is a promise).
        async evaluate(expression) {
          const {result, exceptionDetails} =
              await call('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
          if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
          return result.value;
        },
        // Polls `expression` until it is truthy; its value.
        async waitFor(expression, timeoutMs = 30000, what = expression) {
          const until = Date.now() + timeoutMs;
          for (;;) {
            const value = await page.evaluate(expression).catch(() => undefined);
            if (value) return value;
            if (Date.now() > until) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
            await new Promise((resolve) => setTimeout(resolve, 100));
          }
        },
        // Touch points in CSS pixels: [{x, y}], or none for the end.
        touch: (type, points) => call('Input.dispatchTouchEvent',
            {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}))}),
        async screenshot() {
          const {data} = await call('Page.captureScreenshot', {format: 'png'});
          return Buffer.from(data, 'base64');
        },
        close: () => send('Target.closeTarget', {targetId}),
      };
      return page;
    },
    async close() {
      // Chromium may leave before it answers.
      send('Browser.close').catch(() => {});
      await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
      child.kill('SIGKILL');
      rmSync(profile, {recursive: true, force: true});
    },
  };
  return browser;
}
