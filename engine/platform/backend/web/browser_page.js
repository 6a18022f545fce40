// The page's side of BrowserPage (linked with --pre-js): IndexedDB storage,
// visibility, the first tap that starts the sound, and links in a new tab.
Module.chromaStorage = null;

Module.chromaMountStorage = function(folder) {
  Module.chromaStorage = {folder: folder, busy: false, again: false, done: 0};
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    console.warn('Chroma Catch: no IndexedDB folder (' + error + '); the save lasts this visit only');
    Module._chroma_storage_mounted(0);
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn('Chroma Catch: IndexedDB could not be read (' + error + ')');
    Module._chroma_storage_mounted(error ? 0 : 1);
  });
};

// One copy at a time; a request during a copy runs one more after it.
Module.chromaPersist = function() {
  var storage = Module.chromaStorage;
  if (!storage) return;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  storage.again = false;
  FS.syncfs(false, function(error) {
    if (error) console.warn('Chroma Catch: the save could not be copied to IndexedDB (' + error + ')');
    else storage.done++;
    storage.busy = false;
    if (storage.again) Module.chromaPersist();
  });
};

Module.chromaPersistsDone = function() { return Module.chromaStorage ? Module.chromaStorage.done : 0; };

Module.chromaWatchVisibility = function() {
  document.addEventListener('visibilitychange', function() {
    Module._chroma_page_visibility(document.visibilityState === 'hidden' ? 0 : 1);
  });
  window.addEventListener('pagehide', function() { Module._chroma_page_visibility(0); });
};

Module.chromaStartSoundOnFirstTap = function() {
  var kinds = ['pointerdown', 'touchend', 'keydown'];
  var resume = function() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    kinds.forEach(function(kind) { document.removeEventListener(kind, resume, true); });
  };
  kinds.forEach(function(kind) { document.addEventListener(kind, resume, true); });
};

Module.chromaOpenUrl = function(url) {
  window.open(url, '_blank', 'noopener,noreferrer');
};
