/*
 * Draws one sprite per object, loading it lazily from the public path fields. Those fields can be
 * written at any time, so shown, missing and drawSize go through Refresh, which compares them with
 * the paths last loaded and asks SpriteCache only after a change. Draw also manages a private
 * tinted copy for colours that are being animated.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/TintedCopy.hpp"

namespace eng {

URGE_COMPONENT(SpriteRenderer)
    .Field("sprite", &SpriteRenderer::sprite)
    .Field("atlas", &SpriteRenderer::atlas)
    .Field("color", &SpriteRenderer::color)
    .Field("flipX", &SpriteRenderer::flipX)
    .Field("flipY", &SpriteRenderer::flipY)
    .Field("size", &SpriteRenderer::size)
    .Field("sortingLayer", &SpriteRenderer::sortingLayer)
    .Field("sortingOrder", &SpriteRenderer::sortingOrder);

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
  loaded_ = std::move(s);
  sprite = loaded_ ? loaded_->name() : std::string();
  atlas.clear();
  // Recording the name as already loaded stops Refresh from looking it up as a path and replacing
  // the sprite given here.
  loadedPath_ = sprite;
  loadedAtlas_.clear();
  missing_ = false;
  level_ = INT_MIN;
}

void SpriteRenderer::Refresh() {
  // Also keeps a failed path from being requested again on each draw.
  if (sprite == loadedPath_ && atlas == loadedAtlas_) return;
  loadedPath_ = sprite;
  loadedAtlas_ = atlas;
  level_ = INT_MIN;
  if (sprite.empty()) {
    loaded_.reset();
    missing_ = false;
    return;
  }
  SpriteCache& cache = SpriteCache::Get();
  loaded_ = atlas.empty() ? cache.Load(sprite) : cache.LoadFromAtlas(atlas, sprite);
  missing_ = loaded_ == nullptr;
}

Sprite* SpriteRenderer::shown() {
  Refresh();
  if (loaded_) return loaded_.get();
  return missing_ ? SpriteCache::Get().Fallback().get() : nullptr;
}

bool SpriteRenderer::missing() {
  Refresh();
  return missing_;
}

Vec2 SpriteRenderer::drawSize() {
  Sprite* s = shown();
  // The sprite's own size applies only when both parts are zero; a size of {2, 0} is returned as
  // it is.
  if (size.x != 0 || size.y != 0 || !s) return size;
  return s->worldSize();
}

// Defined here, where TintedCopy is a complete type, as its unique_ptr needs for deletion.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::OnCreate() { Refresh(); }

void SpriteRenderer::OnDestroyed() {
  loaded_.reset();
  tinted_.reset();
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  Sprite* s = shown();
  if (!s) return;
  constexpr int kTintSettleDraws = 30;
  // The first draw is not a change. Each later change restarts the count at 30, and the 30th draw
  // in a row with a steady colour frees the copy.
  if (drawn_ && !(color == drawnColor_)) {
    tintSettling_ = kTintSettleDraws;
    if (!tinted_) tinted_ = std::make_unique<TintedCopy>();
  } else if (tintSettling_ > 0 && --tintSettling_ == 0) {
    tinted_.reset();
  }
  drawnColor_ = color;
  drawn_ = true;
  ctx.SetTintedCopy(tinted_.get());
  ctx.DrawSpriteWorld(*s, transform().localToWorld(), drawSize(), color, flipX, flipY, level_);
  // Cleared so that the next drawer using this context does not pick up this object's copy.
  ctx.SetTintedCopy(nullptr);
}

}  // namespace eng
