#pragma once
// Base of every screen. When its copy is created it records every UI control of its hierarchy
// by object name and wires buttons, toggles, sliders and the label dropdown to the handlers;
// a screen fetches its controls with GetControl and reacts by overriding the handlers.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Ref.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/UiComponent.hpp"

class BasePanel : public eng::Component {
 public:
  virtual void ShowMe() = 0;
  virtual void HideMe() = 0;

  // The control registered under `name` if it is a T; otherwise absent, with an error.
  template <class T>
  T* GetControl(const std::string& name) {
    auto it = controlDic.find(name);
    if (it == controlDic.end()) {
      eng::LogError("不存在对应名字" + name + "的组件");
      return nullptr;
    }
    T* control = dynamic_cast<T*>(it->second.get());
    if (!control) {
      const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(std::type_index(typeid(T)));
      eng::LogError("不存在对应名字" + name + "类型为" + (type ? type->name : std::string(typeid(T).name())) + "的组件");
    }
    return control;
  }

 protected:
  void OnCreate() override;
  virtual void ClickBtn(const std::string& btnName);
  virtual void SliderValueChange(const std::string& sliderName, float value);
  virtual void ToggleValueChange(const std::string& togName, bool value);
  virtual void DropDownValueChange(const std::string& dropDownName, int value);

 private:
  template <class T>
  void FindChildrenControl();

  std::unordered_map<std::string, eng::Ref<eng::UiComponent>> controlDic;
  static const std::vector<std::string> defaultNameList;
};
