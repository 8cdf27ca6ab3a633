#pragma once
// Pointers in the order they were added, with constant-time add and remove: each entry keeps
// its place in the list itself (`Slot(entry)`, -1 when absent), so nothing is hashed or
// allocated per entry. A removal leaves a null in its place until `CloseGaps` closes every gap
// in one order-keeping pass; the lists built on it choose when.
#include <cstddef>
#include <vector>

namespace eng {

template <class T, int& (*Slot)(T&)>
class SlotList {
 public:
  // Adding one already listed changes nothing.
  void Add(T* item) {
    int& slot = Slot(*item);
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // Not listed: nothing.
  void Remove(T& item) {
    int& slot = Slot(item);
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  // Gaps at the end go at once; nothing else moves.
  void DropTrailingGaps() {
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  }
  bool contains(T& item) const { return Slot(item) >= 0; }
  size_t size() const { return items_.size() - holes_; }
  size_t holes() const { return holes_; }
  // Unlists every entry.
  void clear() {
    for (T* item : items_)
      if (item) Slot(*item) = -1;
    items_.clear();
    holes_ = 0;
  }
  // In order, with nulls where entries were removed.
  const std::vector<T*>& withGaps() const { return items_; }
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

 private:
  // Closing gaps changes no entry's order, so it may happen behind a const read.
  mutable std::vector<T*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace eng
