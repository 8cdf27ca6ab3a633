/*
 * ShowPanel puts a record in panelDic and asks AdrResMgr for the template; Completed later makes
 * the copy, calls ShowMe and runs the waiting callbacks. Until the record is marked created,
 * ShowPanel and GetPanel only queue callbacks on it and HidePanel only marks it; afterwards they
 * act on the panel at once. The name from NameOf ties everything together: it is the record's key,
 * the template's address and the label in the reported states.
 */
#pragma once
// The one owner of the screen UI: builds the UI root (camera, canvas with four layers, event
// system) and shows, hides and reuses the panels, one copy per panel class, loaded on demand.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "framework/events/Action.hpp"
#include "framework/res/AdrResMgr.hpp"
#include "framework/singleton/BaseManager.hpp"
#include "framework/ui/BasePanel.hpp"
#include "framework/ui/E_UILayer.hpp"

class UIMgr : public BaseManager<UIMgr> {
 public:
  // The untyped base lets one dictionary hold the records of all panel classes; the template
  // methods cast back to PanelInfo<T>.
  class BasePanelInfo {
   public:
    virtual ~BasePanelInfo() = default;
    virtual BasePanel* Panel() const = 0;
    // Set by a hide that arrives before the panel is created and taken back by a later show;
    // Completed drops the record if it is still set.
    bool isHide = false;
  };

  template <class T>
  class PanelInfo : public BasePanelInfo {
   public:
    explicit PanelInfo(const Action<T*>& first) {
      if (first) callBack.push_back(first);
    }
    BasePanel* Panel() const override { return panel.get(); }
    eng::Ref<T> panel;
    bool created = false;
    std::vector<Action<T*>> callBack;  // run oldest first when the panel has been made
  };

  eng::Transform* GetLayerFather(E_UILayer layer) const;

  template <class T>
  void ShowPanel(E_UILayer layer = E_UILayer::Middle, const Action<T*>& callBack = {}, bool isSync = false);
  template <class T>
  void HidePanel(bool isDestory = false);
  template <class T>
  void GetPanel(const Action<T*>& callBack);

  static void AddCustomEventListener(eng::Component* control, eng::PointerEventKind type,
                                     const Action<eng::PointerEventData&>& callBack);

  // What the state dump reports: every panel class asked for, in order, with its state
  // ("loading", "shown", "hidden" or "cancelled").
  const std::vector<std::pair<std::string, std::string>>& PanelStates() const { return panelStates; }
  // The panel class an object of the canvas belongs to, or "".
  static std::string PanelOf(const eng::SceneObject& obj);

  eng::Ref<eng::Camera> uiCamera;
  eng::Ref<eng::Canvas> uiCanvas;
  eng::Ref<eng::EventSystem> uiEventSystem;
  // The layers point into the kept canvas and stay null when the canvas or that child is missing.
  eng::Transform* bottomLayer = nullptr;
  eng::Transform* middleLayer = nullptr;
  eng::Transform* topLayer = nullptr;
  eng::Transform* systemLayer = nullptr;

 private:
  friend class BaseManager<UIMgr>;
  UIMgr();
  template <class T>
  static std::string NameOf();
  void SetState(const std::string& name, const char* state);
  template <class T>
  void Completed(const std::string& name, E_UILayer layer, std::shared_ptr<eng::Template> tpl);

  std::unordered_map<std::string, std::unique_ptr<BasePanelInfo>> panelDic;
  // Entries stay here after their record leaves panelDic, so a destroyed panel is still reported
  // as hidden.
  std::vector<std::pair<std::string, std::string>> panelStates;
};

template <class T>
std::string UIMgr::NameOf() {
  const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(std::type_index(typeid(T)));
  // An unregistered class gets the compiler's own name for the type, and its template is then
  // looked up under that name.
  return type ? type->name : std::string(typeid(T).name());
}

// The layer counts only on the call that starts the load: a panel first shown on Middle and then
// requested on Top stays on Middle.
template <class T>
void UIMgr::ShowPanel(E_UILayer layer, const Action<T*>& callBack, bool /*isSync*/) {
  std::string name = NameOf<T>();
  auto it = panelDic.find(name);
  if (it == panelDic.end()) {
    // The record goes in before the load starts, so a second request made meanwhile joins it
    // instead of loading again, and Completed has a record to find.
    panelDic.emplace(name, std::make_unique<PanelInfo<T>>(callBack));
    SetState(name, "loading");
    AdrResMgr::Instance()->LoadResAsync<eng::Template>(
        name, [this, name, layer](std::shared_ptr<eng::Template> tpl) { Completed<T>(name, layer, std::move(tpl)); });
    return;
  }
  // The cast holds because the record under this name was made as PanelInfo<T> above; it relies on
  // no two panel classes sharing a name.
  auto* info = static_cast<PanelInfo<T>*>(it->second.get());
  if (!info->created) {
    // A show during the load revives a cancelled request without a second load. For show with A,
    // hide, show with B, only B runs, since the hide cleared A.
    info->isHide = false;
    SetState(name, "loading");
    if (callBack) info->callBack.push_back(callBack);
    return;
  }
  T* panel = info->panel.get();
  if (!panel) return;
  if (!panel->object().activeSelf()) panel->object().SetActive(true);
  SetState(name, "shown");
  panel->ShowMe();
  if (callBack) callBack(panel);
}

template <class T>
void UIMgr::Completed(const std::string& name, E_UILayer layer, std::shared_ptr<eng::Template> tpl) {
  auto it = panelDic.find(name);
  if (it == panelDic.end()) return;
  auto* info = static_cast<PanelInfo<T>*>(it->second.get());
  // Hidden before the template arrived: no copy is made, and HidePanel has already reported the
  // state.
  if (info->isHide) {
    panelDic.erase(it);
    return;
  }
  eng::Transform* parent = GetLayerFather(layer);
  if (!parent) parent = middleLayer;
  // A null template gives no copy and so ends in the same error branch as a copy without the
  // component.
  eng::SceneObject* copy = tpl ? eng::Instantiate(*tpl, parent) : nullptr;
  T* panel = copy ? copy->GetComponent<T>() : nullptr;
  if (!panel) {
    eng::LogError("panel template " + name + " does not carry a " + name + " component");
    if (copy) eng::World::Get().Destroy(copy);
    // With the record gone, the next ShowPanel starts a fresh load.
    panelDic.erase(it);
    SetState(name, "cancelled");
    return;
  }
  SetState(name, "shown");
  panel->ShowMe();
  // The list is moved out first because a callback may call ShowPanel, GetPanel or HidePanel for
  // this class, which would change the list while it is being walked.
  std::vector<Action<T*>> waiting = std::move(info->callBack);
  info->callBack.clear();
  for (auto& cb : waiting) cb(panel);
  // The record may have been replaced by a callback's own request; fetch it again.
  it = panelDic.find(name);
  if (it == panelDic.end()) return;
  info = static_cast<PanelInfo<T>*>(it->second.get());
  info->panel = eng::Ref<T>(panel);
  info->created = true;
}

template <class T>
void UIMgr::HidePanel(bool isDestory) {
  std::string name = NameOf<T>();
  auto it = panelDic.find(name);
  if (it == panelDic.end()) return;
  auto* info = static_cast<PanelInfo<T>*>(it->second.get());
  if (!info->created) {
    info->callBack.clear();
    info->isHide = true;
    SetState(name, "cancelled");
    return;
  }
  T* panel = info->panel.get();
  SetState(name, "hidden");
  // HideMe runs before the object is deactivated or destroyed, so the panel can still work on its
  // live controls.
  if (panel) panel->HideMe();
  if (isDestory) {
    if (panel) eng::World::Get().Destroy(&panel->object());
    // Erased by name, not by the iterator: HideMe may show another panel, and inserting that
    // record can rehash the map and invalidate the iterator.
    panelDic.erase(name);
  } else if (panel) {
    panel->object().SetActive(false);
  }
}

// Never starts a load: without a record the callback is dropped, and during a load it waits in the
// same list as those given to ShowPanel.
template <class T>
void UIMgr::GetPanel(const Action<T*>& callBack) {
  auto it = panelDic.find(NameOf<T>());
  if (it == panelDic.end()) return;
  auto* info = static_cast<PanelInfo<T>*>(it->second.get());
  if (!info->created) {
    if (callBack) info->callBack.push_back(callBack);
    return;
  }
  if (callBack && !info->isHide)
    if (T* panel = info->panel.get()) callBack(panel);
}
