// The page's script: checks for WebGL 2, shows the loading bar while the files download,
// starts the game (ringrun-data.js, then ringrun.js), shows the game's messages over the
// canvas, registers the service worker, and offers window.ringrun to testers:
//
//   ringrun.report()   the run's report (the JSON of the program's --report), at any moment
//   ringrun.state()    frames, game time, pause, the character's position, rings, save record
//   ringrun.status     frames run, page start to first frame and to interactive (ms), stopped
(function () {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const status = { frames: 0, firstFrameMs: null, interactiveMs: null, stopped: false, message: null };
  let ready = false;

  function showMessage(text) {
    status.message = text;
    const box = byId('message');
    box.textContent = text;
    box.hidden = false;
    byId('loading').hidden = true;
  }

  window.ringrun = {
    status,
    report() {
      if (!ready) return null;
      return JSON.parse(UTF8ToString(Module._ringrun_report_json()));
    },
    state() {
      if (!ready) return null;
      return JSON.parse(UTF8ToString(Module._ringrun_state_json()));
    },
  };

  // Around the canvas too (the bars beside a portrait box, the loading screen): no scrolling,
  // no pull-to-refresh, no pinch (Safari's gesture events), no long-press menu.
  const active = { passive: false };
  const stop = (e) => e.preventDefault();
  document.addEventListener('touchmove', stop, active);
  document.addEventListener('gesturestart', stop, active);
  document.addEventListener('contextmenu', stop, active);

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGL2()) {
    showMessage('Ring Run needs WebGL 2, and this browser does not offer it.\n' +
      'A current Chrome, Safari, Firefox or Edge plays it.');
    return;
  }

  let config = {};
  try {
    config = JSON.parse(byId('ringrun-config').textContent);
  } catch (e) {
    console.warn('ringrun: the page configuration is not JSON; the game runs without it');
  }

  // The loading bar follows the two downloads: the program and the data package, which
  // reports "Downloading data... (done/total)" as it arrives.
  const progress = { wasm: [0, 0], data: [0, 0], wasmSized: false };
  function showProgress() {
    // Until the program's size is known the bar would run ahead and then fall back.
    if (!progress.wasmSized) return;
    const done = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    if (total > 0) byId('bar-fill').style.width = Math.min(100, (100 * done) / total).toFixed(1) + '%';
  }
  function setProgress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (!m) return;
    progress.data = [Number(m[1]), Number(m[2])];
    showProgress();
  }
  // The program compiles while it streams in; its bytes are counted on the way.
  function instantiateWasm(imports, receive) {
    fetch('ringrun.wasm', { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) throw new Error(`ringrun.wasm could not be loaded (${response.status})`);
        progress.wasm[1] = Number(response.headers.get('Content-Length')) || 0;
        progress.wasmSized = true;
        const reader = response.body.getReader();
        const counted = new ReadableStream({
          async pull(controller) {
            const { done, value } = await reader.read();
            if (done) {
              controller.close();
              return;
            }
            progress.wasm[0] += value.length;
            showProgress();
            controller.enqueue(value);
          },
        });
        return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
      })
      .then((result) => receive(result.instance, result.module))
      .catch((e) => showMessage('Ring Run could not start: ' + e.message + '\nReload the page to try again.'));
    return {};
  }

  window.Module = {
    canvas: byId('canvas'),
    config,
    print: (text) => console.log(text),
    // The game's own refusals start with its name; everything else it says there is a warning.
    printErr: (text) => (String(text).startsWith('ringrun: ') ? console.error(text) : console.warn(text)),
    setStatus: setProgress,
    instantiateWasm,
    showMessage,
    onRuntimeInitialized() {
      ready = true;
    },
    onFrame(frames, interactive) {
      status.frames = frames;
      if (status.firstFrameMs === null) {
        status.firstFrameMs = performance.now();
        byId('loading').hidden = true;
      }
      if (interactive && status.interactiveMs === null) status.interactiveMs = performance.now();
    },
    onStopped() {
      status.stopped = true;
    },
    onAbort(what) {
      showMessage('Ring Run stopped: ' + what + '\nReload the page to play again.');
    },
  };

  // In order: the data package registers itself before the program starts.
  for (const src of ['ringrun-data.js', 'ringrun.js']) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    document.body.appendChild(script);
  }

  // Offline after the first visit, where the page is served over http(s).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('ringrun: no offline copy: ' + e.message));
    });
  }
})();
