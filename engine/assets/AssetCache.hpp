#pragma once
// The loaded assets, one per type and file, so that every load of the same file as the same
// type shares one object. An asset stays cached until it is unloaded, or until nothing but
// the cache holds it and the unused ones are freed.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Asset.hpp"

namespace eng {

class AssetCache {
 public:
  // Empty when that file is not cached as that type. Makes no allocation.
  Asset Find(const AssetType& type, std::string_view file) const;
  // Caches `asset` for its type and `file`, replacing an earlier one; an empty or untyped asset
  // is not cached.
  void Put(const std::string& file, const Asset& asset);
  // Forgets this object (whatever file it came from); false when it was not cached.
  bool Remove(const Asset& asset);
  // Forgets every asset nobody else holds, including those only held by such assets.
  size_t RemoveUnused();
  // Forgets every asset; holders elsewhere keep theirs.
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  // Keyed by type name and file, so that iteration (and freeing) order is reproducible.
  struct Order {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::string_view>(a.first, a.second) <
             std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
  };
  std::map<std::pair<std::string, std::string>, Asset, Order> entries_;
};

}  // namespace eng
