#include "engine/assets/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {
void (*readyCallback)() = nullptr;
void (*rewriteCallback)() = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void urgecat_storage_ready() {
  if (auto ready = readyCallback) {
    readyCallback = nullptr;
    ready();
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void urgecat_storage_rewrite() {
  if (rewriteCallback) rewriteCallback();
}

// Module.urgecatSaves: `folder` is the stored folder; `refused` once storage failed; `idle()` resolves when nothing is
// being written or read (the page's tests wait on it before a reload). The notice text is the
// game's own, in the player's language; a shell that defines Module.showNotice(text) shows it
// its way.
//
// Each tab holds the folder in its memory. After a tab stored its files it tells the others
// (BroadcastChannel), and they read the stored files into their memory, so the game's next
// save re-reads and merges what the other tab saved, as two copies of the game do on a
// desktop. A read runs only once this tab's own writes are stored, with the game's frames held
// meanwhile, so it never replaces a file the game wrote after it began.
//
// Two tabs may save within the moment the message takes: a store would then replace files
// the other tab stored with ones that never saw them. So a store first looks for stored files
// this tab neither stored nor read; when there are any, those are read and the game writes its
// own progress again, merged into them, before the folder is stored. Stores and reads of all
// tabs take turns (a Web Lock), so no store falls between another's look and its write.
// The bodies are JavaScript, whose === and !== clang-format would split.
// clang-format off
EM_JS(void, urgecat_storage_mount, (const char* folder, const char* noticeText), {
  var path = UTF8ToString(folder);
  var text = UTF8ToString(noticeText);
  var saves = {folder: path, refused: false, busy: false, store: false, read: false, waiting: []};
  Module.urgecatSaves = saves;
  var name = 'urgecat-saves:' + path;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  var locks = typeof navigator !== 'undefined' && navigator.locks ? navigator.locks : null;
  // Each stored file's version (its path and timestamp) that this tab stored or read: any other
  // one in storage was stored by another tab since.
  var seen = new Set();
  var notice = function() {
    if (typeof Module.showNotice === 'function') return Module.showNotice(text);
    if (typeof document === 'undefined' || !document.body) return;
    var box = document.createElement('div');
    box.id = 'urgecat-notice';
    box.textContent = text;
    box.style.cssText = 'position:fixed;left:50%;top:1em;transform:translateX(-50%);z-index:10;' +
                        'padding:.5em 1em;border-radius:.5em;background:rgba(0,0,0,.75);color:#fff;' +
                        'font:16px sans-serif;pointer-events:none';
    document.body.appendChild(box);
    setTimeout(function() { box.remove(); }, 8000);
  };
  var refuse = function(why) {
    if (saves.refused) return;
    saves.refused = true;
    saves.store = saves.read = false;
    if (channel) channel.close();
    console.warn('urgecat: progress is not kept in this window: ' + why);
    notice();
  };
  var settle = function() {
    var waiting = saves.waiting;
    saves.waiting = [];
    waiting.forEach(function(resolve) { resolve(); });
  };
  saves.idle = function() {
    return new Promise(function(resolve) {
      if (saves.busy || saves.store || saves.read) saves.waiting.push(resolve);
      else resolve();
    });
  };
  var version = function(key, entry) { return key + '@' + entry.timestamp.getTime(); };
  var note = function(set) {
    Object.keys(set.entries).forEach(function(k) { seen.add(version(k, set.entries[k])); });
  };
  var remote = function(done) { IDBFS.getRemoteSet({mountpoint: path}, done); };
  var local = function() {
    var set = null;
    IDBFS.getLocalSet({mountpoint: path}, function(err, s) { set = err ? null : s; });  // answers at once
    return set;
  };
  // What storage holds now is what this tab knows: a fresh start for `seen` (it stays small).
  var noteStored = function(err, done) {
    if (err) return done(err);
    remote(function(err, set) {
      if (!err) {
        seen = new Set();
        note(set);
      }
      done(err);
    });
  };
  var hold = function() {
    var loop = Browser.mainLoop;
    if (!(loop.func && loop.scheduler)) return function() {};  // the game's frames are not running
    loop.pause();
    return function() { loop.resume(); };
  };
  var read = function(done) {
    var release = hold();
    FS.syncfs(true, function(err) {
      release();
      noteStored(err, done);
    });
  };
  // Stores this tab's files. Files another tab stored since this one last looked are read in
  // first (only those), and the game writes its own again, merged into them: a store never
  // replaces progress it has not seen.
  var store = function(done, alone) {
    var write = function() {
      var mine = local();
      if (mine) note(mine);
      FS.syncfs(false, function(err) {
        if (err || !alone) return done(err);
        noteStored(err, done);  // no other tab stored meanwhile: it took its turn
      });
    };
    remote(function(err, set) {
      if (err) return done(err);
      var theirs = {};
      Object.keys(set.entries).forEach(function(k) {
        if (!seen.has(version(k, set.entries[k]))) theirs[k] = set.entries[k];
      });
      if (!Object.keys(theirs).length) return write();
      var release = hold();
      // Nothing of this tab's is removed: only the other tab's files are written over its own.
      IDBFS.reconcile({type: 'remote', db: set.db, entries: theirs}, {type: 'local', entries: {}}, function(err) {
        if (!err) {
          note({entries: theirs});
          _urgecat_storage_rewrite();
          saves.store = false;  // what the game just wrote goes with this store
        }
        release();
        if (err) done(err);
        else write();
      });
    });
  };
  // One tab at a time, across the site's tabs.
  var turn = function(step, done) {
    if (!locks) return step(done);
    locks.request(name, function() {
      return new Promise(function(resolve) {
        step(function(err) {
          resolve();
          done(err);
        });
      });
    }).catch(done);
  };
  // Stores the folder (reading = false) or reads the stored one (reading = true).
  var sync = function(reading) {
    saves.busy = true;
    var release = reading ? hold() : function() {};  // held while waiting its turn too
    turn(reading ? read : function(done) { store(done, locks !== null); }, function(err) {
      saves.busy = false;
      release();
      if (err) refuse(err);
      else if (!reading && channel) channel.postMessage('stored');
      next();
    });
  };
  // One step at a time: this tab's own writes first, then what others stored.
  var next = function() {
    if (saves.busy) return;
    if (saves.store) {
      saves.store = false;
      sync(false);
    } else if (saves.read) {
      saves.read = false;
      sync(true);
    } else {
      settle();
    }
  };
  saves.flush = function() {
    if (saves.refused) return;
    saves.store = true;
    next();
  };
  // A tab being hidden or closed may not get to run the store queued behind the one under
  // way (nor wait its turn): it starts now, while the browser still lets the page write.
  var leaving = function() {
    if (!saves.store || saves.refused) return;
    saves.store = false;
    store(function(err) {
      if (err) refuse(err);
      else if (channel) channel.postMessage('stored');
    });
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') leaving();
    });
    window.addEventListener('pagehide', leaving);
  }
  try {
    FS.mkdirTree(path);
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    refuse(e);
    setTimeout(_urgecat_storage_ready, 0);
    return;
  }
  // Asks the browser not to evict the saves under storage pressure; a refusal changes nothing.
  if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist)
    navigator.storage.persist().catch(function() {});
  saves.busy = true;
  turn(read, function(err) {
    saves.busy = false;
    if (err) refuse(err);
    if (channel && !saves.refused) channel.onmessage = function() {
      saves.read = true;
      next();
    };
    _urgecat_storage_ready();
    next();
  });
});

EM_JS(void, urgecat_storage_flush, (), {
  if (Module.urgecatSaves) Module.urgecatSaves.flush();
});
// clang-format on

void SetStoredFolderRewrite(void (*rewrite)()) { rewriteCallback = rewrite; }

void MountPersistentFolder(const std::filesystem::path& folder, void (*ready)(), const std::string& notice) {
  readyCallback = ready;
  urgecat_storage_mount(folder.c_str(), notice.c_str());
}

void FlushPersistentFolder() { urgecat_storage_flush(); }

#else

void MountPersistentFolder(const std::filesystem::path&, void (*ready)(), const std::string&) { ready(); }
void FlushPersistentFolder() {}
void SetStoredFolderRewrite(void (*)()) {}

#endif

}  // namespace eng
