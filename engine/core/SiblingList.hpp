#pragma once
// Siblings in scene order (an object's children, the world's roots) with constant-time add and
// remove, so a level of thousands of objects is made and cleared in linear time. Each entry
// keeps its own slot (`Slot(entry)`, -1 when unlisted); a removal leaves a null there, and the
// gaps close in one order-keeping pass the next time the list is read.
#include <cstddef>
#include <vector>

namespace eng {

template <class T, int& (*Slot)(T&)>
class SiblingList {
 public:
  void PushBack(T* item) {
    Slot(*item) = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // Not listed here (slot -1): nothing.
  void Remove(T& item) {
    int& slot = Slot(item);
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
    // Taking from the end, the common order of a clear, leaves no gap to close.
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  }
  // The entries in order, no gaps; valid until the next change.
  const std::vector<T*>& items() const {
    if (holes_ > 0) CloseGaps();
    return items_;
  }
  // Position in the list; -1 when not listed.
  int IndexOf(const T& item) const {
    int& slot = Slot(const_cast<T&>(item));
    if (slot < 0) return -1;
    if (holes_ > 0) CloseGaps();
    return slot;
  }
  // Unlists every entry.
  void Clear() {
    for (T* item : items_)
      if (item) Slot(*item) = -1;
    items_.clear();
    holes_ = 0;
  }

 private:
  void CloseGaps() const {
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      Slot(*item) = static_cast<int>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  // Closing gaps is invisible to readers, so it may happen behind a const read.
  mutable std::vector<T*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace eng
