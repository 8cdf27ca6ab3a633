#pragma once
// The engine's state for one run: the world, and one of each part a module keeps per run (the
// physics worlds, the render system...), made on first use and dropped with the engine. An App
// makes its own engine and makes it current, so a second App in the process starts from
// nothing; outside an App (unit tests, tools) the process has one engine of its own.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Time.hpp"

namespace eng {

class World;

namespace detail {
size_t NewEngineSlot();
class AssetRun;
}

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use: the running App's, else the process's own. Inline: every static face
  // (World::Get(), Input...) asks it, many times a frame.
  static Engine& Current() { return active_ ? *active_ : ProcessEngine(); }
  // Makes this engine the current one until it ends; the one before comes back then.
  void MakeCurrent();

  World& world() { return *world_; }

  // This engine's one T (made on first use; T befriends Engine when its constructor is
  // private). Dropped when the engine goes, the last made first.
  // Inline and short: the input, the physics world and the texts ask for theirs many times
  // a frame; making one is out of line.
  template <class T>
  T& Get() {
    static const size_t slot = detail::NewEngineSlot();
    if (slot < parts_.size()) [[likely]]
      if (void* part = parts_[slot].get()) [[likely]]
        return *static_cast<T*>(part);
    return Make<T>(slot);
  }

  // Runs when the engine ends, after its world is cleared (the game's managers let go of
  // their storage here); the last added first.
  void AtEnd(std::function<void()> hook);
  // Clears the world, then runs the end hooks; the destructor does it when nobody did.
  // Idempotent.
  void End();

 private:
  template <class T>
  [[gnu::noinline, gnu::cold]] T& Make(size_t slot) {
    return *static_cast<T*>(Put(slot, std::shared_ptr<void>(new T())));
  }
  void* Put(size_t slot, std::shared_ptr<void> part);
  static Engine& ProcessEngine();  // made on first use, kept to the end like the statics that use it

  static inline Engine* active_ = nullptr;

  // The parts of the layers below this one, bound while this engine is current.
  detail::RunClock clock_;
  detail::RunClock* clockBefore_ = nullptr;
  std::unique_ptr<detail::AssetRun> assets_;
  detail::AssetRun* assetsBefore_ = nullptr;
  std::unique_ptr<World> world_;
  std::vector<std::shared_ptr<void>> parts_;  // by slot
  std::vector<size_t> made_;                  // slots in the order made
  std::vector<std::function<void()>> atEnd_;
  Engine* before_ = nullptr;
  bool current_ = false;
  bool ended_ = false;
};

}  // namespace eng
