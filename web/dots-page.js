// The page around the game: checks what the browser can do, downloads the
// game (dots.wasm) and its resources (dots.data) with a progress bar and a
// retry button, then starts it. The service worker keeps every file for
// offline play; on the first visit the downloads go through it, so they are
// kept as they arrive, once. The game reports back through window.dotsPage.
'use strict';
(function () {
  var byId = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  var testMode = params.has('test');
  var noticeTimer = null;

  var page = {
    notices: [],
    timing: {},
    // A line for the player that goes away by itself.
    notice: function (text) {
      page.notices.push(text);
      var box = byId('notice');
      box.textContent = text;
      box.hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(function () { box.hidden = true; }, 8000);
    },
    // The game cannot run here: say why instead of a blank page.
    fail: function (text) {
      page.failure = text;
      byId('loading').hidden = true;
      byId('failure-text').textContent = text;
      byId('failure').hidden = false;
    },
    // The game's first frame is on the canvas.
    started: function () {
      page.timing.firstFrame = performance.now();
      byId('loading').hidden = true;
    },
    // The back key on the start page: the game has ended.
    ended: function () {
      page.timing.ended = performance.now();
      byId('ended').hidden = false;
    }
  };
  window.dotsPage = page;
  byId('again').addEventListener('click', function () { location.reload(); });

  function missingFeature() {
    if (typeof WebAssembly !== 'object') {
      return 'This browser cannot run the game: it has no WebAssembly. A newer browser can.';
    }
    var gl = null;
    try {
      var canvas = document.createElement('canvas');
      gl = canvas.getContext('webgl') || canvas.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'This browser cannot draw the game: WebGL is missing or turned off. ' +
             'Turning on hardware acceleration, or another browser, helps.';
    }
    return null;
  }

  // Resolves once a service worker controls the page (at once on later visits),
  // or without one where there is none to be had.
  function serviceWorkerReady() {
    if (!('serviceWorker' in navigator)) return Promise.resolve(false);
    var controlled = new Promise(function (resolve) {
      if (navigator.serviceWorker.controller) return resolve(true);
      var timer = setTimeout(function () { resolve(false); }, 5000);
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        clearTimeout(timer);
        resolve(true);
      }, {once: true});
    });
    // Offline, the update check fails while the worker that is there serves on.
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('No service worker: ' + error);
    });
    return controlled;
  }

  var progress = {};  // bytes so far and in all, by file
  var failed = false;  // the other download may still be running: it says nothing more
  function showProgress() {
    if (failed) return;
    var done = 0, total = 0;
    Object.keys(progress).forEach(function (name) {
      done += progress[name].done;
      total += progress[name].total;
    });
    var share = total > 0 ? Math.min(1, done / total) : 0;
    byId('progress').style.width = (share * 100).toFixed(1) + '%';
    byId('loading-text').textContent = total > 0
      ? 'Loading… ' + (done / 1e6).toFixed(1) + ' of ' + (total / 1e6).toFixed(1) + ' MB'
      : 'Loading…';
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      progress[name] = {done: 0, total: total};
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer();
      }
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            if (total > 0 && received !== total) throw new Error(name + ' stopped short');
            var whole = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
            return whole.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          progress[name].done = received;
          showProgress();
          return pump();
        });
      };
      return pump();
    });
  }

  function loadScript(source) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(source + ' did not load')); };
      document.body.appendChild(script);
    });
  }

  var downloaded = {};
  function start() {
    failed = false;
    byId('retry').hidden = true;
    byId('loading-text').textContent = 'Loading…';
    var wanted = ['dots.wasm', 'dots.data'].filter(function (name) { return !downloaded[name]; });
    serviceWorkerReady().then(function () {
      return Promise.all(wanted.map(function (name) {
        return download(name).then(function (bytes) { downloaded[name] = bytes; });
      }));
    }).then(function () {
      page.timing.downloaded = performance.now();
      window.Module = {
        wasmBinary: downloaded['dots.wasm'],
        getPreloadedPackage: function () { return downloaded['dots.data']; },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        onAbort: function (what) {
          page.fail('The game stopped (' + what + '). Reloading the page starts it again.');
        },
        onRuntimeInitialized: function () {
          page.timing.runtime = performance.now();
          if (testMode) exposeTestApi();
        }
      };
      return loadScript('dots-data.js').then(function () { return loadScript('dots.js'); });
    }).catch(function (error) {
      console.warn(error);
      failed = true;
      byId('loading-text').textContent =
        'The download stopped (' + error.message + '). Check the connection, then try again.';
      byId('retry').hidden = false;
    });
  }
  byId('retry').addEventListener('click', start);

  // For the browser tests (?test): the game's log, audio log and dots, and a setting.
  function exposeTestApi() {
    window.dotsTest = {
      state: function () { return JSON.parse(Module.UTF8ToString(Module._dots_test_state())); },
      setCaptionMode: function (mode) { return Module._dots_test_set_caption_mode(mode) === 1; },
      page: page
    };
  }

  var missing = missingFeature();
  if (missing) {
    page.fail(missing);
  } else {
    start();
  }
})();
