#pragma once
// Pointers kept in the order they were added, with constant-time add and remove: a scene of
// thousands of bodies is made and cleared in linear time. Each entry keeps its place in the
// list itself (`Slot(entry)`, -1 when absent), so nothing is hashed or allocated per entry. A
// removal leaves a null in its place; the holes are closed all at once when they make up half
// the list, so walkers skip nulls.
#include <cstddef>
#include <vector>

namespace eng {

template <class T, int& (*Slot)(T&)>
class PointerList {
 public:
  // Adding one already in the list changes nothing.
  void Add(T* item) {
    int& slot = Slot(*item);
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  void Remove(T* item) {
    int& slot = Slot(*item);
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  bool contains(T* item) const { return Slot(*item) >= 0; }
  size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  void clear() {
    for (T* item : items_)
      if (item) Slot(*item) = -1;
    items_.clear();
    holes_ = 0;
  }
  // In the order added, with nulls where items were removed.
  const std::vector<T*>& items() {
    if (holes_ * 2 > items_.size()) Close();
    return items_;
  }

 private:
  void Close() {
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      Slot(*item) = static_cast<int>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace eng
