#pragma once
// Named sprites that belong together. Either a JSON file (".atlas.json") naming regions of
// one image:
//
//   { "image": "buttons.svg",            // beside the atlas file
//     "pixelsPerUnit": 100,               // optional, default 100
//     "sprites": { "play": { "rect": [x, y, w, h],            // source units, top-left origin
//                            "pivot": [0.5, 0.5],              // optional, bottom-left origin
//                            "border": [left, bottom, right, top] } } }  // optional nine-slice
//
// or a folder whose SVG and PNG files are its sprites, named after the files.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteLookup.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

class SpriteAtlas : public SpriteLookup<Sprite> {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  // An atlas file for the asset system; nullptr after an error naming the file.
  static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& file, const std::string& name);
  // nullptr with a reason in `error` when the file or folder cannot be used.
  static std::shared_ptr<SpriteAtlas> LoadFile(const std::filesystem::path& file, std::string name, std::string& error);
  static std::shared_ptr<SpriteAtlas> LoadFolder(const std::filesystem::path& dir, std::string name, std::string& error);

  const std::string& name() const { return name_; }
  // nullptr when the atlas has no such sprite.
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const override;
  size_t size() const { return sprites_.size(); }
  // Every sprite's name, in name order.
  std::vector<std::string> Names() const;
  // Takes a share of `sprite` (not null) under its own name, replacing one of the same name.
  void Add(std::shared_ptr<Sprite> sprite);

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace eng
