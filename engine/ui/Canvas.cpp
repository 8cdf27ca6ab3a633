/*
 * Keeps a registry of enabled canvases, sorts the outermost ones back to front and paints each by
 * walking its object tree. The walk hands down each node's layout, worked out from its parent's,
 * and the alpha gathered so far. An object's own graphics are drawn before its children, so the
 * children cover them. DrawAll sets UiScreen's size before any canvas draws, because scaleFactor
 * reads it.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiPainter.hpp"
#include "engine/ui/UiScreen.hpp"

namespace eng {

namespace {

std::vector<Canvas*>& enabledCanvases() {
  static std::vector<Canvas*> all;
  return all;
}

void drawObject(const SceneObject& obj, const UiNode& node, float alpha, UiPainter& painter);

void drawChildren(const SceneObject& obj, const UiNode& node, float alpha, UiPainter& painter) {
  for (Transform* child : obj.transform().children()) {
    const SceneObject& c = child->object();
    if (!c.activeInHierarchy()) continue;
    drawObject(c, UiLayout::Child(c, node), alpha, painter);
  }
}

void drawObject(const SceneObject& obj, const UiNode& node, float alpha, UiPainter& painter) {
  bool clip = false;
  // Group alpha and clipping are gathered before anything is drawn, so the order of components on
  // the object does not matter. A group at 0.5 inside another at 0.5 draws at 0.25.
  for (auto& comp : obj.components()) {
    if (!comp->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(comp.get())) alpha *= Clamp01(g->alpha);
    else if (dynamic_cast<ClipRect*>(comp.get())) clip = true;
  }
  // Alpha is only multiplied by factors from 0 to 1 on the way down, so nothing below could show
  // again and the whole subtree is skipped.
  if (alpha <= 0) return;
  UiDrawContext ctx{painter, node.screen, node.space.scale, alpha};
  for (auto& comp : obj.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (g && g->isActiveAndEnabled()) g->Draw(ctx);
  }
  // Pushed after the object's own graphics, so the clip cuts the children but not the object
  // itself.
  if (clip) painter.PushClip(node.screen);
  drawChildren(obj, node, alpha, painter);
  if (clip) painter.PopClip();
}

// True when `a` comes before `b` in hierarchy order (a parent before its children).
bool hierarchyBefore(const SceneObject& a, const SceneObject& b) {
  constexpr int kMaxDepth = 64;
  int pa[kMaxDepth], pb[kMaxDepth];
  auto path = [](const SceneObject& o, int* out) {
    int n = 0;
    for (const Transform* t = &o.transform(); t && n < kMaxDepth; t = t->parent()) out[n++] = t->GetSiblingIndex();
    return n;
  };
  int na = path(a, pa), nb = path(b, pb);
  // The paths run from the object up to the root, so they are compared from the back. Root-first
  // paths 0,2 and 0,1,5 differ at 2 against 1, which puts the second object first; if one path
  // begins the other, the shorter one, the ancestor, wins.
  for (int i = na - 1, j = nb - 1; i >= 0 && j >= 0; --i, --j)
    if (pa[i] != pb[j]) return pa[i] < pb[j];
  return na < nb;
}

}  // namespace

float Canvas::ScaleFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at a match
  // of 0.5 give exp2(0) = 1, where a plain average would give 1.25.
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  float scale = std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
  if (minWidth > 0) scale = std::min(scale, screen.x / minWidth);
  return scale;
}

float Canvas::scaleFactor() const { return ScaleFor(UiScreen::size()); }

void Canvas::Draw(UiPainter& painter) const {
  if (!isActiveAndEnabled()) return;
  drawObject(object(), UiLayout::CanvasRoot(*this, painter.OutputSize()), 1, painter);
}

void Canvas::DrawAll(UiPainter& painter) {
  UiScreen::SetSize(painter.OutputSize());
  for (Canvas* c : InDrawOrder()) c->Draw(painter);
}

const std::vector<Canvas*>& Canvas::InDrawOrder() {
  static std::vector<Canvas*> order;
  order.clear();
  for (Canvas* c : enabledCanvases())
    if (c->isActiveAndEnabled() && UiLayout::OutermostCanvas(c->object()) == c) order.push_back(c);
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return hierarchyBefore(a->object(), b->object());
  });
  return order;
}

void Canvas::OnEnabled() { enabledCanvases().push_back(this); }

void Canvas::OnDisabled() { std::erase(enabledCanvases(), this); }

void Canvas::OnDestroyed() { std::erase(enabledCanvases(), this); }

}  // namespace eng
