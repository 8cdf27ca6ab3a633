#include "engine/core/Engine.hpp"

#include <atomic>

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"

namespace eng {

size_t detail::NewEngineSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine::Engine() : assets_(std::make_unique<detail::AssetRun>()), world_(new World()) {}

Engine::~Engine() {
  End();
  assets_->Clear();  // after the managers let go; a part still holding an asset keeps it
  // The parts go after the world, newest first: a part may use one made before it.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
  if (current_ && active_ == this) {
    active_ = before_;
    detail::runClock = clockBefore_;
    detail::AssetRun::Rebind(assetsBefore_);
  }
}

Engine& Engine::ProcessEngine() {
  active_ = new Engine();
  return *active_;
}

void Engine::MakeCurrent() {
  if (active_ == this) return;
  before_ = active_;
  active_ = this;
  current_ = true;
  clockBefore_ = detail::runClock;
  detail::runClock = &clock_;
  assetsBefore_ = assets_->Bind();
}

void Engine::AtEnd(std::function<void()> hook) { atEnd_.push_back(std::move(hook)); }

void Engine::End() {
  if (ended_) return;
  ended_ = true;
  world_->Clear();
  // A hook may add another (a manager that asks for one as it goes).
  while (!atEnd_.empty()) {
    auto hook = std::move(atEnd_.back());
    atEnd_.pop_back();
    hook();
  }
}

void* Engine::Put(size_t slot, std::shared_ptr<void> part) {
  if (parts_.size() <= slot) parts_.resize(slot + 1);
  parts_[slot] = std::move(part);
  made_.push_back(slot);
  return parts_[slot].get();
}

}  // namespace eng
