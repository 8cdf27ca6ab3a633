#pragma once
// The physics world's lists (bodies, colliders, queues, effectors): insertion order and
// constant-time add and remove, so a scene of thousands of bodies is made and cleared in
// linear time. A removal reads as a null; the gaps close all at once when they make up half
// the list, so walkers skip nulls and a removal during a walk moves nothing.
#include "engine/core/SlotList.hpp"

namespace eng {

template <class T, int& (*Slot)(T&)>
class PointerList {
 public:
  // Adding one already in the list changes nothing.
  void Add(T* item) { list_.Add(item); }
  // Removing one not in the list changes nothing; the list never owns its items.
  void Remove(T* item) { list_.Remove(*item); }
  bool contains(T* item) const { return list_.contains(*item); }
  size_t size() const { return list_.size(); }
  bool empty() const { return list_.size() == 0; }
  void clear() { list_.clear(); }
  // In the order added, with nulls where items were removed.
  const std::vector<T*>& items() {
    if (list_.holes() * 2 > list_.withGaps().size()) list_.CloseGaps();
    return list_.withGaps();
  }

 private:
  SlotList<T, Slot> list_;
};

}  // namespace eng
