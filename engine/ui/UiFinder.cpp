/*
 * Walks the object trees depth first, parents before children, to find controls and their labels.
 * Label searches stop at the first hit, while TopmostControl keeps overwriting its result, because
 * what is visited later is drawn later. IsControl is the shared test: it picks candidates for one
 * search and closes off subtrees in the other.
 */
#include "engine/ui/UiFinder.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/TextGraphic.hpp"

namespace eng {

namespace {

const TextGraphic* labelOn(const SceneObject& obj, bool activeOnly) {
  for (auto& c : obj.components()) {
    auto* t = dynamic_cast<const TextGraphic*>(c.get());
    if (t && t->alive() && (!activeOnly || t->isActiveAndEnabled())) return t;
  }
  return nullptr;
}

const TextGraphic* labelBelow(const SceneObject& obj, bool activeOnly) {
  for (Transform* child : obj.transform().children()) {
    const SceneObject& c = child->object();
    // Skipping a nested control skips its whole subtree, so a panel never takes the caption of a
    // button inside it.
    if ((activeOnly && !c.activeInHierarchy()) || UiFinder::IsControl(c)) continue;
    if (const TextGraphic* t = labelOn(c, activeOnly)) return t;
    // Searches this child to its full depth before the next sibling, which gives hierarchy order.
    if (const TextGraphic* t = labelBelow(c, activeOnly)) return t;
  }
  return nullptr;
}

void visitTree(SceneObject& obj, bool underCanvas, const std::function<void(SceneObject&)>& visit) {
  // Once set, the flag holds for the whole subtree; siblings get their own copy of the caller's
  // flag.
  underCanvas = underCanvas || obj.GetComponent<Canvas>();
  if (underCanvas) visit(obj);
  for (Transform* child : obj.transform().children()) visitTree(child->object(), underCanvas, visit);
}

void visitActive(SceneObject& obj, const std::function<bool(SceneObject&)>& match, SceneObject*& last) {
  // Also cuts off the children, which cannot be active below an inactive object.
  if (!obj.activeInHierarchy()) return;
  if (UiFinder::IsControl(obj) && match(obj)) last = &obj;
  for (Transform* child : obj.transform().children()) visitActive(child->object(), match, last);
}

}  // namespace

bool UiFinder::IsControl(const SceneObject& obj) {
  for (auto& c : obj.components())
    if (c->alive() && c->enabled() && dynamic_cast<const PointerHandler*>(c.get())) return true;
  return false;
}

const TextGraphic* UiFinder::OwnLabel(const SceneObject& obj, bool activeOnly) {
  if (const TextGraphic* t = labelOn(obj, activeOnly)) return t;
  return labelBelow(obj, activeOnly);
}

void UiFinder::ForEachUnderCanvases(const std::function<void(SceneObject&)>& visit) {
  for (SceneObject* root : std::vector<SceneObject*>(World::Get().roots())) visitTree(*root, false, visit);
}

SceneObject* UiFinder::TopmostControl(const std::function<bool(SceneObject&)>& match) {
  SceneObject* last = nullptr;
  // Canvases come in draw order, so a match in a later canvas replaces one from an earlier canvas.
  for (Canvas* c : std::vector<Canvas*>(Canvas::InDrawOrder())) visitActive(c->object(), match, last);
  return last;
}

}  // namespace eng
