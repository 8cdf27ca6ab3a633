#pragma once
// A picture to draw: a region of an image, a pivot and the number of source units that make
// one world unit. Vector images are rasterised at the scale they are shown at (see
// RasterLevel.hpp); bitmaps have one raster.
#include <SDL.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/ImageSource.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

// Nine-slice insets in source units.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
 public:
  using Border = SpriteBorder;

  static constexpr float kDefaultPixelsPerUnit = 100;

  Sprite(std::string name, std::shared_ptr<const ImageSource> image, Rect region, Vec2 pivot, float pixelsPerUnit,
         Border border = {});
  // A picture file as a sprite named `name`; nullptr after an error naming the file.
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const std::string& name);
  // The whole image, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(std::string name, std::shared_ptr<const ImageSource> image,
                                       float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::string& name() const { return name_; }
  const ImageSource& image() const { return *image_; }
  Rect region() const { return region_; }  // source units, origin top-left of the image
  Vec2 pivot() const { return pivot_; }    // 0..1 of the region, origin bottom-left
  float pixelsPerUnit() const { return ppu_; }
  Vec2 worldSize() const { return {region_.w / ppu_, region_.h / ppu_}; }
  const Border& border() const { return border_; }
  bool isFallback() const { return image_->kind == ImageSource::Kind::Checker; }

  // The raster for `level` and the sprite's rectangle in it, in texture pixels.
  // The texture belongs to the texture cache and the sprite; valid until the sprite is asked
  // for other rasters (TextureAt, AreaAt).
  Texture& TextureAt(int level, SDL_FRect& src);
  // The size of the whole raster for `level` and the sprite's rectangle in it, without
  // rasterising.
  SDL_Point RasterSize(int level) const;
  SDL_FRect RegionAt(int level) const;
  // A raster of only `part` of the whole one at `level` (see TextureCache::AcquireArea), and
  // `part` in its pixels; null when the picture cannot be cut. The sprite then lets go of
  // its whole rasters. The area belongs to the cache: valid until the next area of the
  // picture or the next scene.
  Texture* AreaAt(int level, SDL_Rect part, long frame, SDL_FRect& src);
  // The same for the picture drawn at exactly `scale` texture pixels per source unit, its shown
  // size (see TextureCache::AcquireShownArea; during a zoom, `src` may come from an area made at
  // a nearby scale).
  // `needed`: what the area must hold (`part` or more).
  Texture* ShownAreaAt(float scale, SDL_Rect needed, SDL_Rect part, long frame, SDL_FRect& src);
  // ShownAreaAt(scale, part) in `frame` returns an area already held, letting go of no raster.
  bool HoldsShownArea(float scale, SDL_Rect part, long frame) const;
  // TextureAt(level) returns a raster already held, letting go of none.
  bool HoldsRaster(int level) const;

 private:
  struct Slot {
    int level = INT_MIN;
    std::shared_ptr<Texture> texture;
  };
  // Lets go of the whole rasters for area `t`, where `part` lies at `part - origin`.
  Texture* HoldArea(Texture* t, SDL_Rect part, SDL_Point origin, SDL_FRect& src);
  std::string name_;
  std::shared_ptr<const ImageSource> image_;
  Rect region_;
  Vec2 pivot_;
  float ppu_;
  Border border_;
  // The last levels asked for: they spare cache look-ups and hold their rasters, so several
  // drawers showing one picture at different sizes (three lakes of one water picture) do not
  // evict and re-rasterise each other's level every frame.
  static constexpr int kSlots = 4;
  Slot slots_[kSlots];
  int nextSlot_ = 0;
};

}  // namespace eng
