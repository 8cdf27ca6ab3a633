#include "engine/render/RenderAnimProperties.hpp"

#include <variant>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace eng {

namespace {

bool setSprite(SceneObject& o, const AnimValue& v) {
  auto* path = std::get_if<std::string>(&v);
  SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
  if (!path || !r) return false;
  // Only the path changes here; the renderer loads the picture when it next draws.
  if (r->sprite != *path) r->sprite = *path;
  return true;
}

template <bool SpriteRenderer::*Field>
bool setFlag(SceneObject& o, const AnimValue& v) {
  auto* on = std::get_if<bool>(&v);
  SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
  if (!on || !r) return false;
  r->*Field = *on;
  return true;
}

bool setAlpha(SceneObject& o, const AnimValue& v) {
  auto* a = std::get_if<float>(&v);
  SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
  if (!a || !r) return false;
  r->color.a = *a;
  return true;
}

}  // namespace

void RenderAnimProperties::Register() {
  static const bool once = [] {
    anim::RegisterProperty("sprite", setSprite);
    anim::RegisterProperty("flipX", setFlag<&SpriteRenderer::flipX>);
    anim::RegisterProperty("flipY", setFlag<&SpriteRenderer::flipY>);
    anim::RegisterProperty("alpha", setAlpha);
    return true;
  }();
  (void)once;
}

}  // namespace eng
