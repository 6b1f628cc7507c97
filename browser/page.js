// The page around the game: checks for WebGL 2, downloads the game with a progress bar (compiling
// it while it streams), starts it on the canvas, and keeps the page from scrolling or zooming while
// the player drags. Once the game runs, a service worker keeps it for playing offline.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var message = document.getElementById('message');
  var notice = document.getElementById('notice');
  var progressBar = document.querySelector('.bar');
  var canvas = document.getElementById('canvas');
  var errors = [];

  function showMessage(text, details) {
    loading.hidden = true;
    message.textContent = text;
    if (details) {
      var pre = document.createElement('pre');
      pre.textContent = details;
      message.appendChild(pre);
    }
    message.hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    showMessage('Stoneleap needs WebGL 2, which this browser does not offer. ' +
                'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
    console.warn('stoneleap: no WebGL 2');
    return;
  }

  // Dragging aims: the page itself must not scroll, zoom or open menus.
  var stop = function (event) { event.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  canvas.addEventListener('contextmenu', stop);

  // Sound may start only with a gesture: the first tap resumes it (SDL does so too).
  function resumeAudio() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeAudio, true);
  });

  // A hidden page is silent: its sound stops at once rather than at the browser's leisure, and
  // the game shows its pause card when the page comes back (the tap that dismisses it brings the
  // sound back, as the first tap did). Whatever is saved goes to lasting storage too.
  function hide() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') sdl.audioContext.suspend();
    if (window.Module && typeof Module.persistSaves === 'function') Module.persistSaves();
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) hide(); });
  window.addEventListener('pagehide', hide);

  // One line at the bottom for a few seconds (the game calls it through Module.notice).
  var noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, 6000);
  }

  // A response whose body reports its bytes as they pass, for compiling while it streams.
  function counted(response, onBytes) {
    if (!response.body || typeof TransformStream !== 'function') return response;
    var counter = new TransformStream({
      transform: function (chunk, controller) {
        onBytes(chunk.length);
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  }

  function checked(name, response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response;
  }

  // The game's code, compiled while it downloads where the browser can (the right content type
  // is needed for that), else downloaded whole and compiled then.
  function compileGame(url, onBytes) {
    return fetch(url).then(function (response) {
      checked(url, response);
      if (typeof WebAssembly.compileStreaming === 'function' &&
          /^application\/wasm/.test(response.headers.get('Content-Type') || '')) {
        return WebAssembly.compileStreaming(counted(response, onBytes));
      }
      return download(url, onBytes, response).then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  // Downloads a file, reporting its bytes as they arrive.
  function download(name, onBytes, fetched) {
    return (fetched ? Promise.resolve(fetched) : fetch(name)).then(function (response) {
      checked(name, response);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(length);
            var at = 0;
            parts.forEach(function (part) { all.set(part, at); at += part.length; });
            return all.buffer;
          }
          parts.push(step.value);
          length += step.value.length;
          onBytes(step.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  function start(files) {
    var total = files['stoneleap.wasm'].size + files['stoneleap.data'].size + files['stoneleap.js'].size;
    var received = 0;
    var count = function (bytes) {
      received += bytes;
      var share = Math.min(1, received / total);
      progress.style.width = (share * 100).toFixed(1) + '%';
      statusLine.textContent = 'Loading… ' + Math.round(share * 100) + '%';
      progressBar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
    };
    return Promise.all([compileGame(files['stoneleap.wasm'].url, count), download(files['stoneleap.data'].url, count),
                        download(files['stoneleap.js'].url, count)]).then(function (parts) {
      statusLine.textContent = 'Starting…';
      var game = parts[0];
      window.Module = {
        canvas: canvas,
        arguments: ['--prefs', '/save/prefs.json', '--levels', '/levels'],
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(game, imports).then(function (instance) { receive(instance, game); },
                                                      function (error) { Module.onAbort(error); });
          return {};
        },
        getPreloadedPackage: function () { return parts[1]; },
        notice: showNotice,
        print: function (text) { console.log(text); },
        printErr: function (text) { errors.push(text); console.error(text); },
        gameStarted: function () {
          loading.hidden = true;
          canvas.focus();
          keepOffline();
        },
        gameFailed: function (text) {
          showMessage('Stoneleap stopped.', text || errors.join('\n'));
        },
        onAbort: function (what) {
          showMessage('Stoneleap stopped.', String(what || errors.join('\n')));
        },
      };
      // A hook for benchmarks and development: adjust the module (its arguments, files written
      // before main) before the game loads.
      if (typeof window.stoneleapConfigure === 'function') window.stoneleapConfigure(Module);
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([parts[2]], { type: 'text/javascript' }));
      document.body.appendChild(script);
    });
  }

  // Registered once the game runs, so caching its files for next time never slows this start.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    // A visit asks for the worker afresh (a revalidation, a few hundred bytes when nothing
    // changed): a new build is then cached whole in the background and serves the next start.
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      return registration.update();
    }).catch(function (error) {
      console.warn('stoneleap: the game cannot be kept for offline play (' + error + ')');
    });
  }

  fetch("files.json").then(function (response) { return checked('files.json', response).json(); }).then(start).catch(function (error) {
    showMessage('Stoneleap could not be loaded. Check the connection and reload the page.', String(error));
  });
})();
