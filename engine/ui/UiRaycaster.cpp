/*
 * Searches the object tree in the reverse of draw order, so the first graphic that accepts the
 * point is the one on top. The screen-wide search tries the canvases from last drawn to first.
 * Each canvas gives a root rect, and the recursion works out a child's rect from its parent's on
 * the way down.
 */
#include "engine/ui/UiRaycaster.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiScreen.hpp"

namespace eng {

namespace {

SceneObject* hitObject(SceneObject& obj, const UiNode& node, Vec2 p) {
  bool clip = false;
  for (auto& comp : obj.components()) {
    if (!comp->isActiveAndEnabled()) continue;
    // An enabled group that does not block ends the search of this subtree, this object's own
    // graphics included.
    if (auto* g = comp->As<CanvasGroup>(); g && !g->blocksRaycasts) return nullptr;
    if (comp->As<ClipRect>()) clip = true;
  }
  // Tested before the children, so a point outside rules out the whole subtree at once.
  if (clip && !node.screen.Contains(p)) return nullptr;
  // Children are drawn over their parent, later siblings over earlier ones.
  const auto& children = obj.transform().children();
  for (size_t i = children.size(); i-- > 0;) {
    SceneObject& c = children[i]->object();
    if (!c.activeInHierarchy()) continue;
    if (SceneObject* hit = hitObject(c, UiLayout::Child(c, node), p)) return hit;
  }
  for (auto& comp : obj.components()) {
    auto* g = comp->As<Graphic>();
    if (g && g->isActiveAndEnabled() && g->Hit(p, node.screen)) return &obj;
  }
  return nullptr;
}

}  // namespace

SceneObject* UiRaycaster::Raycast(const Canvas& canvas, Vec2 p) {
  if (!canvas.isActiveAndEnabled()) return nullptr;
  return hitObject(canvas.object(), UiLayout::CanvasRoot(canvas, UiScreen::size()), p);
}

SceneObject* UiRaycaster::Raycast(Vec2 p) {
  const auto& order = Canvas::InDrawOrder();
  for (size_t i = order.size(); i-- > 0;)
    if (SceneObject* hit = Raycast(*order[i], p)) return hit;
  return nullptr;
}

}  // namespace eng
