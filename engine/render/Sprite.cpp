/*
 * Ties a region of an image to textures rastered at the level or scale a draw asks for. TextureAt
 * keeps whole rasters in a small ring of slots, while the area methods ask the shared cache for
 * just a part and return a pointer the sprite does not store. Both report through `src` where the
 * region or part lies in the texture. Getting an area empties the slots, so whole rasters are not
 * held alongside it.
 */
#include "engine/render/Sprite.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/TextureCache.hpp"

namespace eng {

Sprite::Sprite(std::string name, std::shared_ptr<const ImageSource> image, Rect region, Vec2 pivot, float pixelsPerUnit,
               Border border)
    : name_(std::move(name)),
      image_(std::move(image)),
      region_(region),
      pivot_(pivot),
      ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const std::string& name) {
  auto source = std::make_shared<ImageSource>();
  std::string error;
  if (!ImageSource::Probe(file, *source, error)) {
    LogError("sprite " + name + ": " + file.string() + ": " + error);
    return nullptr;
  }
  return Whole(name, std::move(source));
}

std::shared_ptr<Sprite> Sprite::Whole(std::string name, std::shared_ptr<const ImageSource> image, float pixelsPerUnit) {
  // Read before the image is moved away below; the image must not be null.
  Rect r{0, 0, image->width, image->height};
  return std::make_shared<Sprite>(std::move(name), std::move(image), r, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

bool Sprite::HoldsRaster(int level) const {
  // Only vector images have levels. For others every level means 0, so a request for level 3 finds
  // the same slot.
  if (!image_->vector()) level = 0;
  for (const Slot& s : slots_)
    if (s.level == level && s.texture) return true;
  return false;
}

Texture& Sprite::TextureAt(int level, SDL_FRect& src) {
  if (!image_->vector()) level = 0;
  Slot* slot = nullptr;
  for (Slot& s : slots_)
    if (s.level == level && s.texture) slot = &s;
  if (!slot) {
    // Slots are refilled in turn, so the one filled longest ago goes, however recently it was
    // drawn.
    slot = &slots_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % kSlots;
    slot->texture.reset();  // let the cache drop a superseded level first
    slot->texture = TextureCache::Get().Acquire(image_, level);
    slot->level = level;
  }
  Texture& t = *slot->texture;
  // An image 100 wide rastered at 200 gives a factor of 2, so a region starting at x 10 starts at
  // 20 in the texture. A zero size gives 1 instead of a division by zero.
  float sx = image_->width > 0 ? static_cast<float>(t.width()) / image_->width : 1;
  float sy = image_->height > 0 ? static_cast<float>(t.height()) / image_->height : 1;
  src = {region_.x * sx, region_.y * sy, region_.w * sx, region_.h * sy};
  return t;
}

SDL_Point Sprite::RasterSize(int level) const {
  if (!image_->vector()) return {static_cast<int>(image_->width), static_cast<int>(image_->height)};
  return image_->RasterSize(RasterScale(level));
}

SDL_FRect Sprite::RegionAt(int level) const {
  // The same arithmetic as in TextureAt, but from the raster's computed size, so no texture is
  // made.
  SDL_Point size = RasterSize(level);
  float sx = image_->width > 0 ? size.x / image_->width : 1;
  float sy = image_->height > 0 ? size.y / image_->height : 1;
  return {region_.x * sx, region_.y * sy, region_.w * sx, region_.h * sy};
}

Texture* Sprite::AreaAt(int level, SDL_Rect part, long frame, SDL_FRect& src) {
  SDL_Point origin;
  return HoldArea(TextureCache::Get().AcquireArea(image_, level, part, frame, origin), part, origin, src);
}

Texture* Sprite::ShownAreaAt(float scale, SDL_Rect needed, SDL_Rect part, long frame, SDL_FRect& src) {
  SDL_Point origin;
  float areaScale = scale;
  Texture* t = HoldArea(TextureCache::Get().AcquireShownArea(image_, scale, needed, frame, origin, areaScale), part, origin, src);
  if (t && areaScale != scale) {
    // An area made at a nearby scale (a zoom): `part` in its pixels.
    float f = areaScale / scale;
    // With a scale of 2 and an area made at 2.5, f is 1.25: a part at x 100 starts at 125, less
    // the area's origin.
    src = {part.x * f - static_cast<float>(origin.x), part.y * f - static_cast<float>(origin.y), part.w * f, part.h * f};
  }
  return t;
}

bool Sprite::HoldsShownArea(float scale, SDL_Rect part, long frame) const {
  // A filled slot settles the answer without asking the cache.
  for (const Slot& s : slots_)
    if (s.texture) return false;
  return TextureCache::Get().HoldsShownArea(*image_, scale, part, frame);
}

Texture* Sprite::HoldArea(Texture* t, SDL_Rect part, SDL_Point origin, SDL_FRect& src) {
  if (!t) return nullptr;
  // Emptied only once the area is there, so a failed request leaves the whole rasters in place.
  for (Slot& s : slots_) s = Slot{};
  // Relative to the area's corner: a part at x 300 in an area that starts at 256 begins at 44.
  src = {static_cast<float>(part.x - origin.x), static_cast<float>(part.y - origin.y), static_cast<float>(part.w),
         static_cast<float>(part.h)};
  return t;
}

}  // namespace eng
