/*
 * Lays the water out once at creation from Size, then each frame moves and tints the surface tiles
 * it made. The tiles are children of this object, held by references that are checked before use.
 * Collider, body picture and surface sprite are all placed around the object's centre.
 */
#include "objects/WaterAreaObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

URGE_COMPONENT(WaterAreaObject)
    .Field("Size", &WaterAreaObject::Size)
    .Field("area", &WaterAreaObject::area)
    .Field("body", &WaterAreaObject::body)
    .Field("surfaceSprite", &WaterAreaObject::surfaceSprite)
    .Field("surfaceHeight", &WaterAreaObject::surfaceHeight)
    .Field("swayWidth", &WaterAreaObject::swayWidth)
    .Field("swayPeriod", &WaterAreaObject::swayPeriod);

float WaterAreaObject::SurfaceTop() const { return transform().position().y + Size.y * 0.5f; }

void WaterAreaObject::OnCreate() {
  // Keeps both sides above zero, since Size.x is later divided into tiles.
  Size = {std::max(Size.x, 0.1f), std::max(Size.y, 0.1f)};
  float band = std::clamp(surfaceHeight, 0.0f, Size.y);
  if (eng::BoxCollider2D* box = area.get()) {
    box->setSize(Size);
    box->setOffset({0, 0});
  }
  eng::SpriteRenderer* look = body.get();
  if (look) {
    look->size = {Size.x, Size.y - band};
    // Lowered by half the band so its bottom stays on the area's edge: with height 2 and band 0.48
    // it spans -1 to 0.52, and the tiles fill 0.52 to 1.
    look->transform().setLocalPosition({0, -band * 0.5f, look->transform().localPosition().z});
  }
  if (band <= 0) return;
  // Rounds to whole tiles and stretches them to fit: 4 / 0.48 is about 8.3, so 8 tiles of 0.5. At
  // least one is made, however narrow the water.
  int count = std::max(1, static_cast<int>(std::lround(Size.x / band)));
  tileWidth_ = Size.x / static_cast<float>(count);
  tiles_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    eng::SceneObject* tile = eng::World::Get().CreateObject("Surface" + std::to_string(i), &transform());
    auto* sprite = tile->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = surfaceSprite;
    sprite->size = {tileWidth_, band};
    if (look) sprite->sortingOrder = look->sortingOrder, sprite->color = look->color;
    tile->transform().setLocalPosition(
        {-Size.x * 0.5f + (static_cast<float>(i) + 0.5f) * tileWidth_, Size.y * 0.5f - band * 0.5f, 0});
    tiles_.emplace_back(sprite);
  }
}

void WaterAreaObject::OnAfterFrame() {
  if (tiles_.empty()) return;
  time_ += eng::Time::deltaTime();
  float sway = swayPeriod > 0 ? swayWidth * std::sin(time_ * 6.2831853f / swayPeriod) : 0;
  eng::SpriteRenderer* look = body.get();
  for (size_t i = 0; i < tiles_.size(); ++i) {
    eng::SpriteRenderer* tile = tiles_[i].get();
    if (!tile) continue;
    if (look) tile->color = look->color;
    eng::Vec3 p = tile->transform().localPosition();
    // Computed afresh from the index rather than added to the old x, so the row cannot drift. The
    // first of 8 tiles rests at -1.75 and sways 0.08 either way.
    p.x = -Size.x * 0.5f + (static_cast<float>(i) + 0.5f) * tileWidth_ + sway;
    tile->transform().setLocalPosition(p);
  }
}
