#pragma once
// Siblings in scene order (an object's children, the world's roots) with constant-time add and
// remove, so a level of thousands of objects is made and cleared in linear time. Nobody sees a
// gap: they close the next time the list is read.
#include "engine/core/SlotList.hpp"

namespace eng {

template <class T, int& (*Slot)(T&)>
class SiblingList {
 public:
  void PushBack(T* item) { list_.Add(item); }
  void Remove(T& item) {
    list_.Remove(item);
    list_.DropTrailingGaps();  // taking from the end, the usual order of a clear, leaves nothing to close
  }
  // The entries in order, no gaps; valid until the next change.
  const std::vector<T*>& items() const {
    if (list_.holes() > 0) list_.CloseGaps();
    return list_.withGaps();
  }
  // Position in the list; -1 when not listed.
  int IndexOf(const T& item) const {
    T& entry = const_cast<T&>(item);
    if (!list_.contains(entry)) return -1;
    items();
    return Slot(entry);
  }
  void Clear() { list_.clear(); }

 private:
  SlotList<T, Slot> list_;
};

}  // namespace eng
