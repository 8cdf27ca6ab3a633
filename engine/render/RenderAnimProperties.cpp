/*
 * Registers four named animation properties with the anim registry, each pairing a setter that
 * writes to an object's SpriteRenderer with the kind of value it takes.
 */
#include "engine/render/RenderAnimProperties.hpp"

#include <variant>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace eng {

namespace {

// Returns false and changes nothing when the value holds no float or the object has no
// SpriteRenderer; red, green and blue keep their tint.
bool setAlpha(SceneObject& o, const AnimValue& v) {
  auto* a = std::get_if<float>(&v);
  SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
  if (!a || !r) return false;
  r->color.a = *a;
  return true;
}

}  // namespace

void RenderAnimProperties::Register() {
  // The static's initialiser runs on the first call only, so repeated calls register nothing
  // twice.
  static const bool once = [] {
    // Only the path changes here; the renderer loads the picture when it next draws.
    anim::RegisterProperty("sprite", anim::SetField<SpriteRenderer, std::string, &SpriteRenderer::sprite>,
                           anim::KindOf<std::string>());
    anim::RegisterProperty("flipX", anim::SetField<SpriteRenderer, bool, &SpriteRenderer::flipX>, anim::KindOf<bool>());
    anim::RegisterProperty("flipY", anim::SetField<SpriteRenderer, bool, &SpriteRenderer::flipY>, anim::KindOf<bool>());
    // Alpha sits inside the color field, which a pointer to a SpriteRenderer member cannot reach,
    // hence its own setter.
    anim::RegisterProperty("alpha", setAlpha, anim::KindOf<float>());
    return true;
  }();
  (void)once;
}

}  // namespace eng
