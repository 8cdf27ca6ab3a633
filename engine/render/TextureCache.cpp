#include "engine/render/TextureCache.hpp"

#include <climits>

#include "engine/log/Log.hpp"
#include "engine/render/RasterLevel.hpp"

namespace eng {

TextureCache& TextureCache::Get() {
  static TextureCache* c = new TextureCache();  // outlives every sprite held by statics
  return *c;
}

std::shared_ptr<Texture> TextureCache::Acquire(const std::shared_ptr<const ImageSource>& source, int level) {
  if (!source->vector()) level = 0;
  Key key{source->file, level};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;

  // Other levels of this file that only the cache holds are superseded.
  for (auto it = entries_.lower_bound({source->file, INT_MIN}); it != entries_.end() && it->first.first == source->file;) {
    if (it->second.use_count() == 1) it = entries_.erase(it);
    else ++it;
  }

  std::string error;
  float scale = RasterScale(level);
  SurfacePtr pixels = source->Rasterise(scale, error);
  ++rasterCount_;
  std::shared_ptr<Texture> tex;
  if (pixels) {
    std::shared_ptr<const ImageSource> src = source;
    bool smooth = source->kind != ImageSource::Kind::Checker;
    tex = std::make_shared<Texture>(
        std::move(pixels),
        [src, scale]() {
          std::string why;
          SurfacePtr again = src->Rasterise(scale, why);
          if (!again) LogError("cannot reload picture " + src->file + ": " + why);
          return again;
        },
        smooth);
  } else {
    LogError("picture " + source->file + ": " + error);
    tex = std::make_shared<Texture>(ImageSource::Checker().Rasterise(1, error), nullptr, false);
  }
  entries_.emplace(std::move(key), tex);
  return tex;
}

size_t TextureCache::UnloadUnused() {
  size_t freed = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.use_count() == 1) {
      it = entries_.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  return freed;
}

void TextureCache::Clear() { entries_.clear(); }

}  // namespace eng
