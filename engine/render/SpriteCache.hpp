#pragma once
// Sprites and atlases by path. A path names a file below the resources folder, else below
// the catalogue folder ("UI/Process/bar_0"; the extension .svg or .png may be left out), or
// is an absolute file path. Loads are shared; a missing or broken file is logged once, naming
// it, and reads as absent (draw Fallback() where something must show).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace eng {

class SpriteCache {
 public:
  static SpriteCache& Get();

  std::shared_ptr<Sprite> Load(std::string_view path);
  // An atlas file ("UI/Buttons" for UI/Buttons.atlas.json or .json) or a folder of pictures.
  std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // A sprite of an atlas; nullptr (logged) when either is missing.
  std::shared_ptr<Sprite> LoadFromAtlas(std::string_view atlasPath, std::string_view spriteName);

  // The magenta checker that stands in for a missing picture, one world unit square.
  std::shared_ptr<Sprite> Fallback();

  // Drops sprites and atlases nobody holds, then the textures nobody holds.
  void UnloadUnused();
  // Forgets everything, failures included (tests, and a changed assets folder).
  void Clear();

  // The file a path names, trying each extension in order; nullopt when there is none.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions,
                                                      bool folders = false);

 private:
  template <class T>
  using Table = std::map<std::string, std::shared_ptr<T>, std::less<>>;
  Table<Sprite> sprites_;
  Table<SpriteAtlas> atlases_;
  std::set<std::string, std::less<>> failed_;
  std::shared_ptr<Sprite> fallback_;
};

}  // namespace eng
