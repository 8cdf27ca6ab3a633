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

// Module.urgecatSaves: `refused` once storage failed; `idle()` resolves when nothing is
// being written (the page's tests wait on it before a reload). The notice text is the game's
// own, in the player's language; a shell that defines Module.showNotice(text) shows it its way.
// The bodies are JavaScript, whose === and !== clang-format would split.
// clang-format off
EM_JS(void, urgecat_storage_mount, (const char* folder, const char* noticeText), {
  var path = UTF8ToString(folder);
  var text = UTF8ToString(noticeText);
  var saves = {refused: false, busy: false, again: false, waiting: []};
  Module.urgecatSaves = saves;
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
      if (saves.busy) saves.waiting.push(resolve);
      else resolve();
    });
  };
  saves.flush = function() {
    if (saves.refused) return;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(
        false, function(err) {
          saves.busy = false;
          if (err) refuse(err);
          if (saves.again && !saves.refused) {
            saves.again = false;
            saves.flush();
          } else {
            saves.again = false;
            settle();
          }
        });
  };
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
  FS.syncfs(
      true, function(err) {
        if (err) refuse(err);
        _urgecat_storage_ready();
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
