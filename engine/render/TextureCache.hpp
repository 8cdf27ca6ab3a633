#pragma once
// Shared rasters of image files, keyed by file and raster level. A texture stays while any
// sprite holds it; UnloadUnused frees the rest. A new level of a file frees the file's other
// levels that nobody holds, so a zoom does not pile up rasters.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/ImageSource.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

class TextureCache {
 public:
  // The one cache; lives to the end of the process (main thread only).
  static TextureCache& Get();

  // Never null: a picture that cannot be rasterised logs an error naming its file and shows
  // the checker.
  std::shared_ptr<Texture> Acquire(const std::shared_ptr<const ImageSource>& source, int level);
  // Frees the textures nobody else holds; returns how many.
  size_t UnloadUnused();
  // Forgets every texture; holders keep theirs.
  void Clear();

  size_t size() const { return entries_.size(); }
  long rasterCount() const { return rasterCount_; }  // rasterisations so far

 private:
  using Key = std::pair<std::string, int>;
  std::map<Key, std::shared_ptr<Texture>> entries_;
  long rasterCount_ = 0;
};

}  // namespace eng
