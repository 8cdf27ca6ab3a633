/*
 * Registers named setters through which animations write UI fields. Most write one member of one
 * component type, while alpha picks its target on each call.
 */
#include "engine/ui/UiAnimProperties.hpp"

#include <variant>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

namespace {

bool setAlpha(SceneObject& o, const AnimValue& v) {
  auto* a = std::get_if<float>(&v);
  if (!a) return false;
  // A canvas group takes the value alone; the object's own graphics keep their colour alpha, so
  // the fade is not applied to both.
  if (auto* g = o.GetComponent<CanvasGroup>()) {
    g->alpha = *a;
    return true;
  }
  bool any = false;
  for (auto& c : o.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->alive()) {
      g->color.a = *a;
      any = true;
    }
  }
  // False tells the caller that the object had neither a group nor a live graphic.
  return any;
}

}  // namespace

void UiAnimProperties::Register() {
  static const bool once = [] {
    anim::RegisterProperty("alpha", setAlpha);
    anim::RegisterProperty("anchoredPosition", anim::SetField<UiRect, Vec2, &UiRect::anchoredPosition>);
    anim::RegisterProperty("size", anim::SetField<UiRect, Vec2, &UiRect::size>);
    anim::RegisterProperty("fillAmount", anim::SetField<Image, float, &Image::fillAmount>);
    return true;
  }();
  (void)once;
}

}  // namespace eng
