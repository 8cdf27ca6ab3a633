#pragma once
// Sprites and atlases for renderers, by asset path: a file below the resources folder, else
// below the catalogue ("UI/Process/bar_0" for UI/Process/bar_0.svg or .png). Loads are
// shared; a missing or broken file is logged once, as an error naming it, and reads as
// absent (renderers then draw Fallback()). The same files load through the asset system as
// the types Sprite and SpriteAtlas.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace eng {

class SpriteCache {
 public:
  // The current engine's (main thread only): a second run loads its pictures afresh.
  static SpriteCache& Get();

  // Shared with every other holder; nullptr when missing or broken (logged the first time only).
  std::shared_ptr<Sprite> Load(std::string_view path);
  // An atlas file ("UI/Buttons" for UI/Buttons.atlas.json) or a folder of pictures.
  std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // A sprite of an atlas; nullptr (logged) when either is missing.
  std::shared_ptr<Sprite> LoadFromAtlas(std::string_view atlasPath, std::string_view spriteName);

  // The magenta checker that stands in for a missing picture, one world unit square.
  std::shared_ptr<Sprite> Fallback();

  // Drops sprites and atlases nobody holds, then the textures nobody holds.
  void UnloadUnused();
  // Forgets everything, failures included (tests, and a changed assets folder).
  void Clear();

 private:
  // Logs `message` the first time `key` fails.
  std::nullptr_t Fail(const std::string& key, const std::string& message);
  template <class T>
  using Table = std::map<std::string, std::shared_ptr<T>, std::less<>>;
  Table<Sprite> sprites_;
  Table<SpriteAtlas> atlases_;
  std::set<std::string, std::less<>> failed_;
  std::shared_ptr<Sprite> fallback_;
};

}  // namespace eng
