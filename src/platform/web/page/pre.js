// Runs inside the game's module before main: the data folder kept in the site's IndexedDB, its
// copies there, and sound started at the player's first gesture.

// The folder the page passes as --data-dir. It is read back from IndexedDB before main runs and
// copied there after every save of the store and whenever the page is hidden or closed.
const kivranaDataDir = '/data';
// The log of every session would pile up in the site's storage; past this size it starts afresh.
const kivranaLogLimit = 256 * 1024;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir(kivranaDataDir);
  FS.mount(IDBFS, {}, kivranaDataDir);
  addRunDependency('kivrana-data-dir');
  FS.syncfs(true, function(error) {
    if (error) {
      err('error: the saved game cannot be read from this browser (' + kivranaReason(error) +
          '); the game starts without it');
    }
    removeRunDependency('kivrana-data-dir');
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) {
      out(granted ? 'the browser keeps the saved game' : 'the browser may clear the saved game when short of space');
    }, function() {});
  }
});

// Once the saved folder and the game's data are both in, just before main.
const kivranaPageReady = Module['onRuntimeInitialized'];
Module['onRuntimeInitialized'] = function() {
  const log = kivranaDataDir + '/kivrana.log';
  try {
    if (FS.stat(log).size > kivranaLogLimit) {
      FS.unlink(log);
    }
  } catch (e) {
    // no log yet
  }
  // The settings this build was made with (store and privacy pages, the feedback address).
  try {
    FS.writeFile(kivranaDataDir + '/settings.json', FS.readFile('/web/settings.json'));
  } catch (e) {
    // none
  }
  if (kivranaPageReady) {
    kivranaPageReady();
  }
};

function kivranaReason(error) {
  return (error && (error.message || error.name || error.errno)) || String(error);
}

// One copy at a time; a save during a copy is copied again once it is done.
let kivranaCopying = false;
let kivranaCopyAgain = false;
Module['kivranaCopies'] = 0;  // copies done
Module['kivranaPersist'] = function() {
  if (kivranaCopying) {
    kivranaCopyAgain = true;
    return;
  }
  kivranaCopying = true;
  FS.syncfs(false, function(error) {
    kivranaCopying = false;
    if (error) {
      err('error: the browser refused to keep the saved game (' + kivranaReason(error) + '); the game runs on');
    } else {
      Module['kivranaCopies']++;
    }
    if (kivranaCopyAgain) {
      kivranaCopyAgain = false;
      Module['kivranaPersist']();
    }
  });
};

function kivranaPageHidden() {
  if (runtimeInitialized && Module['_kivrana_page_hidden']) {
    Module['_kivrana_page_hidden']();
  }
  Module['kivranaPersist']();
}
document.addEventListener('visibilitychange', function() {
  if (document.visibilityState === 'hidden') {
    kivranaPageHidden();
  }
});
window.addEventListener('pagehide', kivranaPageHidden);

// Browsers let sound start only inside a gesture; Chrome counts a touch's end, not its start.
(function() {
  const Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) {
    return;
  }
  const contexts = [];
  class TrackedAudioContext extends Base {
    constructor(options) {
      super(options);
      contexts.push(this);
    }
  }
  window.AudioContext = TrackedAudioContext;
  window.webkitAudioContext = TrackedAudioContext;
  const gestures = ['pointerup', 'touchend', 'click', 'keydown'];
  function resume() {
    let waiting = false;
    for (const context of contexts) {
      if (context.state !== 'running') {
        waiting = true;
        context.resume().catch(function() {});
      }
    }
    if (contexts.length > 0 && !waiting) {
      gestures.forEach(function(type) { document.removeEventListener(type, resume, true); });
    }
  }
  gestures.forEach(function(type) { document.addEventListener(type, resume, true); });
  Module['kivranaSoundRunning'] = function() {
    return contexts.some(function(context) { return context.state === 'running'; });
  };
})();
