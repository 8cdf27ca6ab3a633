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
  return any;
}

template <Vec2 UiRect::*Field>
bool setRectVec(SceneObject& o, const AnimValue& v) {
  auto* p = std::get_if<Vec2>(&v);
  UiRect* r = o.GetComponent<UiRect>();
  if (!p || !r) return false;
  r->*Field = *p;
  return true;
}

bool setFill(SceneObject& o, const AnimValue& v) {
  auto* f = std::get_if<float>(&v);
  Image* img = o.GetComponent<Image>();
  if (!f || !img) return false;
  img->fillAmount = *f;
  return true;
}

}  // namespace

void UiAnimProperties::Register() {
  static const bool once = [] {
    anim::RegisterProperty("alpha", setAlpha);
    anim::RegisterProperty("anchoredPosition", setRectVec<&UiRect::anchoredPosition>);
    anim::RegisterProperty("size", setRectVec<&UiRect::size>);
    anim::RegisterProperty("fillAmount", setFill);
    return true;
  }();
  (void)once;
}

}  // namespace eng
