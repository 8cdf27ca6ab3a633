/*
 * Computes layout nodes from the top down: the outermost enabled canvas gives the root node, and
 * each step to a child resolves its rect in the parent's and folds in its scale. Locate does this
 * for one object by climbing to the root first and placing nodes on the way back, with nothing
 * cached.
 */
#include "engine/ui/UiLayout.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiScreen.hpp"

namespace eng {

namespace {

Canvas* enabledCanvas(const SceneObject& obj) {
  Canvas* c = obj.GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

Vec2 UiSpace::FromScreen(Vec2 p) const {
  return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
}

Rect UiSpace::ToScreen(const Rect& r) const {
  Vec2 a = ToScreen(Vec2{r.x, r.y});
  Vec2 b = ToScreen(Vec2{r.x + r.w, r.y + r.h});
  // A negative scale swaps the corners: x 10 and width 20 at scale -1 map to -10 and -30, stored
  // as x -30, width 20.
  float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
  float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
  return {x0, y0, x1 - x0, y1 - y0};
}

UiSpace UiSpace::ScaledAbout(Vec2 centre, Vec2 k) const {
  // local -> centre + (local - centre) * k -> this map
  UiSpace s;
  s.scale = {scale.x * k.x, scale.y * k.y};
  // Keeps the centre where it was: with scale 2, offset 0, centre 50 and k 0.5, the new scale is 1
  // and the offset 50, so 50 still maps to 100.
  s.offset = {offset.x + scale.x * centre.x * (1 - k.x), offset.y + scale.y * centre.y * (1 - k.y)};
  return s;
}

UiNode UiLayout::Child(const SceneObject& child, const UiNode& parent) {
  UiNode n;
  const UiRect* r = child.GetComponent<UiRect>();
  n.rect = r ? r->Resolve(parent.rect) : parent.rect;
  Vec2 k = child.transform().localScale();
  if (k.x == 1 && k.y == 1) {
    n.space = parent.space;
  } else {
    // Without a UiRect the child fills its parent's rect and scales about the middle.
    Vec2 pv = r ? r->pivot : Vec2{0.5f, 0.5f};
    n.space = parent.space.ScaledAbout({n.rect.x + n.rect.w * pv.x, n.rect.y + n.rect.h * pv.y}, k);
  }
  n.screen = n.space.ToScreen(n.rect);
  return n;
}

UiNode UiLayout::CanvasRoot(const Canvas& canvas, Vec2 screen) {
  float s = canvas.ScaleFor(screen);
  UiNode n;
  n.rect = {0, 0, screen.x / s, screen.y / s};
  n.space.scale = {s, s};
  n.screen = {0, 0, screen.x, screen.y};
  return n;
}

bool UiLayout::Locate(const SceneObject& obj, UiNode& out) {
  // Asks the parents before looking for a canvas here, so a nested canvas is placed like any
  // child.
  if (const Transform* p = obj.transform().parent()) {
    UiNode parent;
    if (Locate(p->object(), parent)) {
      out = Child(obj, parent);
      return true;
    }
  }
  if (Canvas* c = enabledCanvas(obj)) {
    out = CanvasRoot(*c, UiScreen::size());
    return true;
  }
  return false;
}

Canvas* UiLayout::OutermostCanvas(const SceneObject& obj) {
  Canvas* found = nullptr;
  // Climbs to the root without stopping, so the last canvas found is the outermost.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (Canvas* c = enabledCanvas(t->object())) found = c;
  return found;
}

}  // namespace eng
