#pragma once
// Base of the game's plain managers: one instance per class, made on first request and kept
// for the whole run (the engine's: when it ends, the instance goes and the next request, in a
// fresh run, makes a new one). A manager declares a private parameterless constructor and befriends
// its base; a public one, or none at all, does not compile.
#include <mutex>
#include <type_traits>

#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"

template <class T>
class BaseManager {
 public:
  static T* Instance() {
    static_assert(!std::is_default_constructible_v<T>,
                  "a manager's parameterless constructor must be private (befriend BaseManager<T>)");
    if (instance) return instance;
    // One guard per T, so a manager's constructor may ask for another manager.
    std::unique_lock lock(lockObj());
    if (instance) return instance;
    if (creating) {
      // The constructor asked for its own class: there is nothing to hand out yet.
      eng::LogError("manager requested while it is being created");
      return nullptr;
    }
    creating = true;
    try {
      instance = new T();
      eng::Engine::Current().AtEnd([] {
        delete instance;
        instance = nullptr;
      });
    } catch (...) {
      creating = false;
      throw;  // the failure reaches the caller; the next request tries again
    }
    creating = false;
    return instance;
  }

 protected:
  BaseManager() = default;
  static bool InstanceisNull() { return instance == nullptr; }
  static std::recursive_mutex& lockObj() {
    static std::recursive_mutex m;
    return m;
  }

 private:
  static inline T* instance = nullptr;
  static inline bool creating = false;
};
