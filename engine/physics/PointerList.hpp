#pragma once
// Pointers kept in the order they were added, with constant-time add and remove: a scene of
// thousands of bodies is made and cleared in linear time. A removal leaves a null in its
// place; the holes are closed all at once when they make up half the list, so walkers skip
// nulls.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>
class PointerList {
 public:
  // Adding one already in the list changes nothing.
  void Add(T* item) {
    if (index_.try_emplace(item, items_.size()).second) items_.push_back(item);
  }
  // Removing one not in the list changes nothing; the list never owns its items.
  void Remove(const T* item) {
    auto it = index_.find(item);
    if (it == index_.end()) return;
    items_[it->second] = nullptr;
    index_.erase(it);
    ++holes_;
  }
  bool contains(const T* item) const { return index_.count(item) != 0; }
  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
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
      index_[item] = kept;
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::unordered_map<const T*, size_t> index_;
  size_t holes_ = 0;
};

}  // namespace eng
