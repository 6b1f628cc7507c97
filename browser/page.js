// The page around the game: checks for WebGL 2, downloads the game with a progress bar, starts it
// on the canvas, and keeps the page from scrolling or zooming while the player drags.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var message = document.getElementById('message');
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

  // Whatever is saved goes to lasting storage before the page is hidden or closed.
  function persist() {
    if (window.Module && typeof Module.persistSaves === 'function') Module.persistSaves();
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) persist(); });
  window.addEventListener('pagehide', persist);

  // Downloads a file, reporting its bytes as they arrive.
  function download(name, onBytes) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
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

  function start(sizes) {
    var total = sizes['stoneleap.wasm'] + sizes['stoneleap.data'] + sizes['stoneleap.js'];
    var received = 0;
    var count = function (bytes) {
      received += bytes;
      var share = Math.min(1, received / total);
      progress.style.width = (share * 100).toFixed(1) + '%';
      statusLine.textContent = 'Loading… ' + Math.round(share * 100) + '%';
    };
    return Promise.all([download('stoneleap.wasm', count), download('stoneleap.data', count),
                        download('stoneleap.js', count)]).then(function (files) {
      statusLine.textContent = 'Starting…';
      window.Module = {
        canvas: canvas,
        arguments: ['--prefs', '/save/prefs.json', '--levels', '/levels'],
        wasmBinary: files[0],
        getPreloadedPackage: function () { return files[1]; },
        print: function (text) { console.log(text); },
        printErr: function (text) { errors.push(text); console.error(text); },
        gameStarted: function () {
          loading.hidden = true;
          canvas.focus();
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
      script.src = URL.createObjectURL(new Blob([files[2]], { type: 'text/javascript' }));
      document.body.appendChild(script);
    });
  }

  fetch('files.json').then(function (response) { return response.json(); }).then(start).catch(function (error) {
    showMessage('Stoneleap could not be loaded. Check the connection and reload the page.', String(error));
  });
})();
