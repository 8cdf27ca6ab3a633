#pragma once
// A dictionary that enumerates its entries in insertion order (the order a file listed them),
// with hashed lookup. Pointers from Find stay valid until the next insertion. Enumeration is
// read-only so that keys cannot drift from the index; change values through Find or [].
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDict {
 public:
  using Entry = std::pair<K, V>;

  // Adds a new entry; false (and nothing changes) when the key is already present.
  bool Add(const K& key, V value) {
    if (index.contains(key)) return false;
    index.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
    return true;
  }

  // The value under `key`, added with a default value at the end when missing.
  V& operator[](const K& key) {
    if (auto it = index.find(key); it != index.end()) return entries[it->second].second;
    index.emplace(key, entries.size());
    return entries.emplace_back(key, V{}).second;
  }

  V* Find(const K& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedDict*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return index.contains(key); }

  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

  bool operator==(const OrderedDict& other) const { return entries == other.entries; }

 private:
  std::vector<Entry> entries;
  std::unordered_map<K, std::size_t> index;
};
