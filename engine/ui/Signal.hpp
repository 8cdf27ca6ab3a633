#pragma once
// An event that UI controls raise and game code listens to. Listeners run in the order they
// were added. Adding or removing listeners while the signal runs is safe: a listener added
// during a run waits for the next one, a removed one is not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Signal() = default;
  // Listeners belong to the control that raises them; a copy of a control starts empty.
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }

  // Adds at the end and returns its token; an empty listener is refused with token 0.
  Token AddListener(Listener listener) {
    if (!listener) return 0;
    Token token = nextToken_++;
    slots_.push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
  }
  // False when the token is not (or no longer) a listener of this signal.
  bool RemoveListener(Token token) {
    for (auto& s : slots_) {
      if (s.token == token && s.listener) {
        s.listener.reset();
        Compact();
        return true;
      }
    }
    return false;
  }
  // Removes every listener, the running one included from its next call.
  void RemoveAllListeners() {
    for (auto& s : slots_) s.listener.reset();
    Compact();
  }
  // Listeners still registered.
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& s : slots_) n += s.listener ? 1 : 0;
    return n;
  }

  // Calls each listener in order with the arguments; may be re-entered from a listener.
  void Invoke(Args... args) {
    ++running_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      // Hold the listener: it may remove itself (or add others) while it runs.
      std::shared_ptr<Listener> hold = slots_[i].listener;
      if (hold) (*hold)(args...);
    }
    --running_;
    Compact();
  }

 private:
  struct Slot {
    Token token;
    std::shared_ptr<Listener> listener;
  };
  void Compact() {
    if (running_ == 0) std::erase_if(slots_, [](const Slot& s) { return !s.listener; });
  }
  std::vector<Slot> slots_;
  Token nextToken_ = 1;
  int running_ = 0;
};

}  // namespace eng
