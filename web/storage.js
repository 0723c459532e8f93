// The player's data folder kept in the browser's IndexedDB. It is read once before the
// game starts and written back after every file the game replaces, removes or closes
// after writing there, and when the page is hidden or goes away.
//
// A write-back stores whole files, all in one IndexedDB transaction; the game replaces
// a file by writing a temporary one and renaming it over the old one, which happens in
// memory before any write-back begins. So a tab closed at any moment leaves the last
// stored set or the next one in IndexedDB, never a file half old and half new.
var SkarvelStorage = {
  folder: null,
  syncing: false,
  pending: false,

  // Mounts the folder and calls `ready` once its stored files are in place.
  mount: function (folder, ready) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) console.warn('skarvel: the saved data could not be read (' + error + '); starting afresh');
      SkarvelStorage.folder = folder;
      SkarvelStorage.watch();
      ready();
    });
  },

  // One write-back at a time: two at once could finish in the wrong order and store the
  // older files last. A request while one runs is kept for when it ends.
  flush: function () {
    if (SkarvelStorage.folder === null) return;
    if (SkarvelStorage.syncing) {
      SkarvelStorage.pending = true;
      return;
    }
    SkarvelStorage.syncing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('skarvel: the data could not be stored (' + error + ')');
      SkarvelStorage.syncing = false;
      if (SkarvelStorage.pending) {
        SkarvelStorage.pending = false;
        SkarvelStorage.flush();
      }
    });
  },

  inside: function (path) {
    var folder = SkarvelStorage.folder;
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  },

  watch: function () {
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (SkarvelStorage.inside(to)) SkarvelStorage.flush();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (SkarvelStorage.inside(path)) SkarvelStorage.flush();
      return result;
    };
    FS.close = function (stream) {
      var wrote = stream && (stream.flags & 3) !== 0 && SkarvelStorage.inside(stream.path);
      var result = close.apply(FS, arguments);
      if (wrote) SkarvelStorage.flush();
      return result;
    };
    window.addEventListener('pagehide', SkarvelStorage.flush);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') SkarvelStorage.flush();
    });
  }
};
