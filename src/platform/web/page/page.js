'use strict';
// The page around the game: loading screen, failures, the end, full screen, notices, and the
// figures the browser tests and the benchmark read (window.kivranaPage).

const kivranaPage = (function() {
  const $ = function(id) { return document.getElementById(id); };
  const page = {
    frames: 0,           // frames drawn
    firstFrameAt: null,  // ms after navigation when the first frame was drawn
    failed: null,        // the failure shown, if any
    exitStatus: null,    // once the game has ended
    lastError: '',
  };

  page.fail = function(text) {
    if (page.failed !== null) {
      return;
    }
    page.failed = String(text);
    console.error('kivrana: ' + page.failed);
    $('failure-text').textContent = page.failed;
    $('loading').hidden = true;
    $('failure').hidden = false;
  };

  page.progress = function(loaded, total) {
    $('progress').style.width = (total > 0 ? Math.min(100, 100 * loaded / total) : 0) + '%';
    $('status').textContent = total > 0 ? 'Loading… ' + Math.round(100 * loaded / total) + ' %' : 'Loading…';
  };

  page.frameDrawn = function() {
    page.frames++;
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      $('loading').hidden = true;
      if (document.fullscreenEnabled) {
        $('fullscreen').hidden = false;
      }
    }
  };

  let noticeTimer = 0;
  page.notice = function(text) {
    const notice = $('notice');
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function() { notice.hidden = true; }, 4000);
  };

  page.end = function(status) {
    page.exitStatus = status;
    if (status !== 0) {
      page.fail(page.lastError || 'The game stopped (status ' + status + ').');
      return;
    }
    $('ended').hidden = false;
  };

  $('fullscreen').addEventListener('click', function() {
    $('game').requestFullscreen({navigationUI: 'hide'}).then(function() {
      // Where the browser allows it (Android), full screen also turns the game sideways.
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape');
      }
    }).catch(function() {});
    $('canvas').focus();
  });

  // Every shown element that takes taps, where it is on the page: what the browser tests tap.
  page.uiBoxes = function() {
    const boxes = {};
    const text = Module['UTF8ToString'](Module['_kivrana_ui_boxes']());
    for (const line of text.split('\n')) {
      const m = /^(.*) x=(-?\d+) y=(-?\d+) w=(\d+) h=(\d+)$/.exec(line);
      if (m) {
        boxes[m[1]] = {x: Number(m[2]), y: Number(m[3]), w: Number(m[4]), h: Number(m[5])};
      }
    }
    return boxes;
  };

  window.addEventListener('error', function(e) {
    page.fail(e.message || 'a script failed');
  });
  window.addEventListener('unhandledrejection', function(e) {
    page.fail((e.reason && e.reason.message) || String(e.reason));
  });
  return page;
})();

// The game's module; kivrana-data.js and kivrana.js fill it in.
var Module = {
  canvas: document.getElementById('canvas'),
  // The game's command line; a page address such as ?args=--trace%20Stick adds to it.
  arguments: ['--data-dir', '/data'].concat(
      (new URLSearchParams(location.search).get('args') || '').split(' ').filter(Boolean)),
  print: function(text) { console.log(text); },
  printErr: function(text) {
    if (text.startsWith('error: ')) {
      kivranaPage.lastError = text.slice(7);
      console.error(text);
    } else if (text.startsWith('warning: ')) {
      console.warn(text);
    } else {
      console.log(text);
    }
  },
  // "Downloading data... (loaded/total)" while the data comes in.
  setStatus: function(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) {
      kivranaPage.progress(Number(m[1]), Number(m[2]));
    }
  },
  onAbort: function(what) { kivranaPage.fail(String(what)); },
  onExit: function(status) { kivranaPage.end(status); },
  kivranaFrameDrawn: kivranaPage.frameDrawn,
  kivranaNotice: kivranaPage.notice,
};
