#pragma once
// An ordered list of callbacks. The list itself is never changed in place: adding and
// removing publish a new list in one atomic step, so a dispatch runs over the list as it was
// when it began (changes made by a running callback apply from the next dispatch), no
// registration is lost to another made at the same time, and a dispatch allocates nothing.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/events/Action.hpp"

template <class... Args>
class ListenerList {
 public:
  using Callback = Action<Args...>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // Appends; the same callback may be registered more than once and then runs once each.
  void Add(const Callback& callback) {
    Replace([&](const Snapshot& current) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      next->push_back(callback);
      return next;
    });
  }

  // Takes out the most recently added registration of `callback`; false when there is none.
  bool Remove(const Callback& callback) {
    bool removed = false;
    Replace([&](const Snapshot& current) -> Snapshot {
      removed = false;
      for (std::size_t i = current ? current->size() : 0; i-- > 0;) {
        if (!((*current)[i] == callback)) continue;
        removed = true;
        if (current->size() == 1) return nullptr;
        auto next = std::make_shared<List>(*current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        return next;
      }
      return current;  // unchanged
    });
    return removed;
  }

  void Clear() { list.store(nullptr); }

  // Runs every callback in registration order. Touches nothing of this list after taking its
  // snapshot, so a callback may even destroy the list.
  void Dispatch(const Args&... args) const {
    const Snapshot snapshot = list.load(std::memory_order_acquire);
    if (!snapshot) return;
    for (const Callback& callback : *snapshot) callback(args...);
  }

  bool Empty() const { return Count() == 0; }
  std::size_t Count() const {
    const auto snapshot = list.load(std::memory_order_acquire);
    return snapshot ? snapshot->size() : 0;
  }

 private:
  using List = std::vector<Callback>;
  using Snapshot = std::shared_ptr<const List>;

  // Builds the next list from the current one until no other change slipped in between.
  template <class Make>
  void Replace(Make make) {
    Snapshot current = list.load(std::memory_order_acquire);
    for (;;) {
      Snapshot next = make(current);
      if (list.compare_exchange_weak(current, next, std::memory_order_acq_rel)) return;
    }
  }

  std::atomic<Snapshot> list;
};
