#pragma once
// Draws a sprite at its object's transform (pivot at the object's position). A missing
// picture is logged once, naming it, and shows as a magenta checker.
#include <climits>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {

class Sprite;
class TintedCopy;

class SpriteRenderer : public Component, public Drawable {
 public:
  std::string sprite;  // path (see SpriteCache); with `atlas` set, a sprite name in it
  std::string atlas;   // optional atlas path
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vec2 size{0, 0};  // world units before the transform's scale; 0: the sprite's own

  // Shows `s` (null: nothing) instead of a path; `sprite` then holds its name, `atlas` is cleared.
  void SetSprite(std::shared_ptr<Sprite> s);
  void SetSpritePath(std::string path, std::string atlasPath = {}) {
    sprite = std::move(path);
    atlas = std::move(atlasPath);
  }
  // The sprite that is drawn: the loaded one, the checker when it is missing, or nullptr when
  // none is set.
  Sprite* shown();
  // Whether the set path found no picture (the checker shows); loads it first when changed.
  bool missing();
  // World size before the transform's scale.
  Vec2 drawSize();
  // Raster level of the last draw (see RasterLevel.hpp); INT_MIN before the first.
  int rasterLevel() const { return level_; }

  SpriteRenderer();
  ~SpriteRenderer() override;

  void OnCreate() override;
  void OnDestroyed() override;  // lets the picture go at once
  void Draw(RenderContext& ctx) override;

 private:
  void Refresh();
  std::shared_ptr<Sprite> loaded_;
  std::string loadedPath_, loadedAtlas_;
  bool missing_ = false;
  int level_ = INT_MIN;
  // While `color` keeps changing (an animated tint), this drawer keeps its own tinted copy.
  std::unique_ptr<TintedCopy> tinted_;
  Color drawnColor_;
  bool drawn_ = false;
  int tintSettling_ = 0;  // draws left before a colour that stopped changing lets go of it
};

}  // namespace eng
