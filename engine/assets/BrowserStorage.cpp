#include "engine/assets/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {
void (*readyCallback)() = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void urgecat_storage_ready() {
  if (auto ready = readyCallback) {
    readyCallback = nullptr;
    ready();
  }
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
// The bodies are JavaScript, whose === and !== clang-format would split.
// clang-format off
EM_JS(void, urgecat_storage_mount, (const char* folder, const char* noticeText), {
  var path = UTF8ToString(folder);
  var text = UTF8ToString(noticeText);
  var saves = {folder: path, refused: false, busy: false, store: false, read: false, waiting: []};
  Module.urgecatSaves = saves;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('urgecat-saves:' + path) : null;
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
  // Stores the folder (read = false) or reads the stored one (read = true).
  var sync = function(read) {
    var loop = Browser.mainLoop;
    var hold = read && loop.func && loop.scheduler;  // the game's frames are running
    saves.busy = true;
    if (hold) loop.pause();
    FS.syncfs(
        read, function(err) {
          saves.busy = false;
          if (hold) loop.resume();
          if (err) refuse(err);
          else if (!read && channel) channel.postMessage('stored');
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
  // way: it starts now, while the browser still lets the page write.
  var leaving = function() {
    if (!saves.store || saves.refused) return;
    saves.store = false;
    FS.syncfs(false, function(err) {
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
  FS.syncfs(
      true, function(err) {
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

void MountPersistentFolder(const std::filesystem::path& folder, void (*ready)(), const std::string& notice) {
  readyCallback = ready;
  urgecat_storage_mount(folder.c_str(), notice.c_str());
}

void FlushPersistentFolder() { urgecat_storage_flush(); }

#else

void MountPersistentFolder(const std::filesystem::path&, void (*ready)(), const std::string&) { ready(); }
void FlushPersistentFolder() {}

#endif

}  // namespace eng
