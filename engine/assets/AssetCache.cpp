/*
 * Keeps loaded assets in one ordered map keyed by type name and file; Put fills it, Find shares
 * its objects, and the remove calls drop the cache's hold.
 */
#include "engine/assets/AssetCache.hpp"

namespace eng {

Asset AssetCache::Find(const AssetType& type, std::string_view file) const {
  auto it = entries_.find(std::pair<std::string_view, std::string_view>(type.name(), file));
  // The name only finds the entry; the type object itself must match too.
  if (it == entries_.end() || it->second.type() != &type) return {};
  return it->second;
}

void AssetCache::Put(const std::string& file, const Asset& asset) {
  if (!asset || !asset.type()) return;
  entries_[{asset.type()->name(), file}] = asset;
}

bool AssetCache::Remove(const Asset& asset) {
  if (!asset) return false;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second == asset) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

size_t AssetCache::RemoveUnused() {
  size_t removed = 0;
  // Freeing one asset may release the last other hold on another (an atlas on its sprites).
  for (bool again = true; again;) {
    again = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
      // A count of 1 is the cache's own hold. Each pass that frees something is followed by
      // another.
      if (it->second.object().use_count() == 1) {
        it = entries_.erase(it);
        ++removed;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return removed;
}

}  // namespace eng
