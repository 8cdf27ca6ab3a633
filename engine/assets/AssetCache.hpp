#pragma once
// The loaded assets, one per type and file, so that every load of the same file as the same
// type shares one object. An asset stays cached until it is unloaded, or until nothing but
// the cache holds it and the unused ones are freed.
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "engine/assets/Asset.hpp"

namespace eng {

class AssetCache {
 public:
  // Empty when that file is not cached as that type.
  Asset Find(const AssetType& type, const std::string& file) const;
  void Put(const std::string& file, const Asset& asset);
  // Forgets this object (whatever file it came from); false when it was not cached.
  bool Remove(const Asset& asset);
  // Forgets every asset nobody else holds, including those only held by such assets.
  size_t RemoveUnused();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  // Keyed by type name and file, so that iteration (and freeing) order is reproducible.
  std::map<std::pair<std::string, std::string>, Asset> entries_;
};

}  // namespace eng
