// The player's data folder kept in the browser's IndexedDB. It is read once before the
// game starts and written back after the game replaces, removes or writes a file there,
// and when the page is hidden or goes away.
//
// The game replaces a file by writing a temporary one, closing it and renaming it over
// the old one, all within one call; a write-back is asked for then and starts once that
// call is over, so it sees the renamed file, never the temporary one. It takes the whole
// folder as it is at that moment and stores it whole (a few small files; two writes in
// the same millisecond look alike by their times) in one IndexedDB transaction,
// aborted as a whole on any error: a tab closed at any moment leaves the last stored set
// or the next one, never a file half old and half new, nor some files new and some old.
var SkarvelStorage = {
  folder: null,
  syncing: false,
  pending: false,
  scheduled: false,
  // The paths IndexedDB holds.
  stored: [],

  // Mounts the folder and calls `ready` once its stored files are in place.
  mount: function (folder, ready) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) console.warn('skarvel: the saved data could not be read (' + error + '); starting afresh');
      SkarvelStorage.folder = folder;
      SkarvelStorage.stored = error ? [] : Object.keys(SkarvelStorage.snapshot());
      SkarvelStorage.watch();
      ready();
    });
  },

  // Every folder and file under the mount as IDBFS stores them.
  snapshot: function () {
    var entries = {};
    var check = [SkarvelStorage.folder];
    while (check.length) {
      var folder = check.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = PATH.join2(folder, name);
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          check.push(path);
          entries[path] = { timestamp: stat.mtime, mode: stat.mode };
        } else if (FS.isFile(stat.mode)) {
          var node = FS.lookupPath(path).node;
          entries[path] = { timestamp: stat.mtime, mode: stat.mode, contents: MEMFS.getFileDataAsTypedArray(node).slice() };
        }
      });
    }
    return entries;
  },

  // Asks for a write-back once the game's current call is over.
  request: function () {
    if (SkarvelStorage.scheduled) return;
    SkarvelStorage.scheduled = true;
    setTimeout(function () {
      SkarvelStorage.scheduled = false;
      SkarvelStorage.flush();
    }, 0);
  },

  // One write-back at a time: two at once could finish in the wrong order and store the
  // older files last. A request while one runs is kept for when it ends.
  flush: function () {
    if (SkarvelStorage.folder === null) return;
    if (SkarvelStorage.syncing) {
      SkarvelStorage.pending = true;
      return;
    }
    var local;
    try {
      local = SkarvelStorage.snapshot();
    } catch (error) {
      console.warn('skarvel: the data could not be stored (' + error + ')');
      return;
    }
    var paths = Object.keys(local);
    var gone = SkarvelStorage.stored.filter(function (path) { return !(path in local); });
    SkarvelStorage.syncing = true;
    var finished = function (error) {
      if (error) console.warn('skarvel: the data could not be stored (' + error + ')');
      else SkarvelStorage.stored = paths;
      SkarvelStorage.syncing = false;
      if (SkarvelStorage.pending) {
        SkarvelStorage.pending = false;
        SkarvelStorage.flush();
      }
    };
    IDBFS.getDB(SkarvelStorage.folder, function (error, db) {
      if (error) return finished(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return finished(e);
      }
      var failure = null;
      transaction.oncomplete = function () { finished(null); };
      transaction.onabort = function () { finished(failure || transaction.error || 'the write was aborted'); };
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      try {
        // Folders before their files, files before the folders they leave.
        paths.sort().forEach(function (path) { store.put(local[path], path); });
        gone.sort().reverse().forEach(function (path) { store.delete(path); });
      } catch (e) {
        failure = e;
        transaction.abort();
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
      if (SkarvelStorage.inside(to)) SkarvelStorage.request();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (SkarvelStorage.inside(path)) SkarvelStorage.request();
      return result;
    };
    FS.close = function (stream) {
      var wrote = stream && (stream.flags & 3) !== 0 && SkarvelStorage.inside(stream.path);
      var result = close.apply(FS, arguments);
      if (wrote) SkarvelStorage.request();
      return result;
    };
    // Going away, there may be no later turn: at once.
    window.addEventListener('pagehide', SkarvelStorage.flush);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') SkarvelStorage.flush();
    });
  }
};
