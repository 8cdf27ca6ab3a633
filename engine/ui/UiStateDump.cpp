/*
 * Walks the objects under the canvases once, turning each that has a live component with a dump
 * kind into a JSON entry and gathering label texts by object name on the way. Two hooks kept in
 * function-local statics supply the panel name and decide which labels count. Both results are
 * built locally and moved into the dump at the end.
 */
#include "engine/ui/UiStateDump.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/DropdownBase.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiFinder.hpp"

namespace eng {

namespace {

UiStateDump::PanelNameResolver& resolver() {
  static UiStateDump::PanelNameResolver r;
  return r;
}
UiStateDump::TextFilter& textFilter() {
  static UiStateDump::TextFilter f;
  return f;
}

// The component that names an object's kind: a control before a graphic.
const UiComponent* primary(const SceneObject& obj) {
  const UiComponent* graphic = nullptr;
  for (auto& c : obj.components()) {
    auto* u = dynamic_cast<const UiComponent*>(c.get());
    if (!u || !u->alive() || !u->dumpKind()) continue;
    // A control wins wherever it sits in the component list; a graphic is only remembered, so a
    // label followed by a Selectable is still reported as the Selectable.
    if (dynamic_cast<const Selectable*>(u) || dynamic_cast<const ScrollView*>(u)) return u;
    if (!graphic) graphic = u;
  }
  return graphic;
}

}  // namespace

void UiStateDump::SetPanelNameResolver(PanelNameResolver r) { resolver() = std::move(r); }

void UiStateDump::SetTextFilter(TextFilter f) { textFilter() = std::move(f); }

void UiStateDump::Write(nlohmann::ordered_json& dump) {
  nlohmann::ordered_json controls = nlohmann::ordered_json::array();
  nlohmann::ordered_json texts = nlohmann::ordered_json::object();
  UiFinder::ForEachUnderCanvases([&](SceneObject& obj) {
    const UiComponent* u = primary(obj);
    if (!u) return;
    nlohmann::ordered_json e;
    std::string panel = resolver() ? resolver()(obj) : std::string();
    e["panel"] = panel.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(panel);
    e["name"] = obj.name();
    e["kind"] = u->dumpKind();
    e["active"] = obj.activeInHierarchy();
    if (std::string caption; u->Caption(caption)) e["text"] = caption;
    u->DumpValue(e);
    controls.push_back(std::move(e));

    for (auto& c : obj.components()) {
      auto* t = dynamic_cast<const TextGraphic*>(c.get());
      if (!t || !t->alive() || !t->isActiveAndEnabled() || texts.contains(obj.name())) continue;
      // A label the filter rejects does not claim its name, so a later one with the same name can
      // still be listed.
      if (textFilter() && !textFilter()(obj)) continue;
      texts[obj.name()] = t->shownText();
    }
  });
  dump["controls"] = std::move(controls);
  dump["texts"] = std::move(texts);
}

}  // namespace eng
