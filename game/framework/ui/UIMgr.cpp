/*
 * Builds the UI root once, in the constructor, from templates loaded through ResMgr, and keeps the
 * copies across scene loads. The layer transforms found there are what GetLayerFather later
 * supplies as parents for new panels. The remaining functions attach pointer listeners, record
 * panel states and trace an object back to its panel.
 */
#include "framework/ui/UIMgr.hpp"

#include "framework/res/ResMgr.hpp"

namespace {

// Builds a kept copy of a UI-root template; nullptr after logging when it cannot.
eng::SceneObject* keptCopy(const std::string& path) {
  auto tpl = ResMgr::Instance()->Load<eng::Template>(path);
  if (!tpl) {
    eng::LogError("UI root template " + path + " is missing");
    return nullptr;
  }
  eng::SceneObject* copy = eng::Instantiate(*tpl);
  if (copy) eng::World::Get().KeepAcrossLoads(copy);
  return copy;
}

}  // namespace

UIMgr::UIMgr() {
  // The camera comes before the canvas because the canvas takes it as its renderCamera below.
  if (eng::SceneObject* cam = keptCopy("UI/UICamera")) uiCamera = eng::Ref<eng::Camera>(cam->GetComponent<eng::Camera>());
  if (eng::SceneObject* canvas = keptCopy("UI/Canvas")) {
    uiCanvas = eng::Ref<eng::Canvas>(canvas->GetComponent<eng::Canvas>());
    if (eng::Canvas* c = uiCanvas.get(); c && uiCamera) c->renderCamera = eng::Ref<eng::SceneObject>(&uiCamera->object());
    eng::Transform& t = canvas->transform();
    bottomLayer = t.Find("Bottom");
    middleLayer = t.Find("Middle");
    topLayer = t.Find("Top");
    systemLayer = t.Find("System");
    if (!bottomLayer || !middleLayer || !topLayer || !systemLayer)
      eng::LogError("UI/Canvas must have the children Bottom, Middle, Top and System");
  }
  if (eng::SceneObject* events = keptCopy("UI/EventSystem"))
    uiEventSystem = eng::Ref<eng::EventSystem>(events->GetComponent<eng::EventSystem>());
}

eng::Transform* UIMgr::GetLayerFather(E_UILayer layer) const {
  switch (layer) {
    case E_UILayer::Bottom: return bottomLayer;
    case E_UILayer::Middle: return middleLayer;
    case E_UILayer::Top: return topLayer;
    case E_UILayer::System: return systemLayer;
  }
  // Reached for a value outside the enum; Completed answers a null parent with the middle layer.
  return nullptr;
}

void UIMgr::AddCustomEventListener(eng::Component* control, eng::PointerEventKind type,
                                   const Action<eng::PointerEventData&>& callBack) {
  if (!control) return;
  eng::EventTrigger* trigger = control->GetComponent<eng::EventTrigger>();
  // An existing trigger is reused, so listeners for several event kinds share one component.
  if (!trigger) trigger = control->object().AddComponent<eng::EventTrigger>();
  trigger->AddEntry(type).callback.AddListener([callBack](eng::PointerEventData& e) { callBack(e); });
}

void UIMgr::SetState(const std::string& name, const char* state) {
  // Updating in place keeps the order of first requests: A loading, B loading, A shown still lists
  // A before B.
  for (auto& [n, s] : panelStates) {
    if (n == name) {
      s = state;
      return;
    }
  }
  panelStates.emplace_back(name, state);
}

std::string UIMgr::PanelOf(const eng::SceneObject& obj) {
  // The walk starts at the object itself and climbs to the root, so a nested panel wins over the
  // one around it.
  for (const eng::Transform* t = &obj.transform(); t; t = t->parent())
    for (auto& c : t->object().components())
      if (c->alive() && dynamic_cast<BasePanel*>(c.get())) return c->typeName();
  return {};
}
