// Runs inside the game's module before main(). The per-user folder, where the progress store
// lives, is kept in the browser's IndexedDB: read back before the game starts, and copied out
// after every committed write (the game calls persistFolderOf after each commit).
var tvqPersistent = '/libsdl';  // SDL's per-user folder in a page

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(tvqPersistent);
  FS.mount(IDBFS, {}, tvqPersistent);
  addRunDependency('tvq-saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('torvanelquix: the saved progress could not be read (' + err + '); playing without it');
    removeRunDependency('tvq-saved-progress');
  });
});

// One copy at a time; writes that come meanwhile are taken by one more copy right after it.
var tvqSync = { busy: false, again: false, copies: 0 };
Module['persistFolderOf'] = function (path) {
  if (path.indexOf(tvqPersistent + '/') !== 0) return;  // a throwaway store stays in memory
  if (tvqSync.busy) {
    tvqSync.again = true;
    return;
  }
  tvqSync.busy = true;
  FS.syncfs(false, function (err) {
    tvqSync.busy = false;
    if (err) console.warn('torvanelquix: the progress could not be stored in the browser (' + err + ')');
    else tvqSync.copies++;
    if (tvqSync.again) {
      tvqSync.again = false;
      Module['persistFolderOf'](path);
    }
  });
};
// For the page and its tests: copies made, and whether one is under way.
Module['storageState'] = function () {
  return { copies: tvqSync.copies, pending: tvqSync.busy || tvqSync.again };
};

// The game's state (the headless dump) and the back button, for the page.
Module['gameState'] = function () {
  return JSON.parse(UTF8ToString(Module['_tvq_state']()));
};
Module['pressBack'] = function () {
  Module['_tvq_back']();
};
