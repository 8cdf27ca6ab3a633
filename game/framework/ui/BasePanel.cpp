/*
 * On creation the panel's hierarchy is searched once per control type, and the first control found
 * under a name goes into controlDic, which GetControl reads later. Buttons, toggles, sliders and
 * TextDropdown controls also get a listener that calls a virtual handler with the object's name,
 * so a derived panel tells its controls apart by name. A derived class that overrides OnCreate
 * must call this one, or nothing is registered or wired.
 */
#include "framework/ui/BasePanel.hpp"

#include <algorithm>

#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextDropdown.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiText.hpp"
#include "framework/music/MusicMgr.hpp"

// Inner parts of ready-made controls; never registered.
const std::vector<std::string> BasePanel::defaultNameList = {"Image",
                                                             eng::TextLabel::kDefaultObjectName,
                                                             "RawImage",
                                                             "Background",
                                                             "Checkmark",
                                                             "Label",
                                                             eng::UiText::kDefaultObjectName,
                                                             "Arrow",
                                                             "Placeholder",
                                                             "Fill",
                                                             "Handle",
                                                             "Viewport",
                                                             "Scrollbar Horizontal",
                                                             "Scrollbar Vertical"};

template <class T>
void BasePanel::FindChildrenControl() {
  std::vector<T*> found;
  object().GetComponentsInChildren(found, true);
  for (T* control : found) {
    const std::string& name = control->object().name();
    // A taken name is skipped before the wiring below, so of two buttons with the same name only
    // the first one found reaches ClickBtn.
    if (controlDic.contains(name)) continue;
    // The name alone decides, whatever the control's type: a button called "Label" is neither
    // registered nor wired.
    if (std::find(defaultNameList.begin(), defaultNameList.end(), name) != defaultNameList.end()) continue;
    controlDic.emplace(name, eng::Ref<eng::UiComponent>(control));
    if constexpr (std::is_same_v<T, eng::Button>) {
      // The name is captured by value because the listener outlives this loop, where it is only a
      // reference.
      control->onClick.AddListener([this, name] { ClickBtn(name); });
    } else if constexpr (std::is_same_v<T, eng::Slider>) {
      control->onValueChanged.AddListener([this, name](float v) { SliderValueChange(name, v); });
    } else if constexpr (std::is_same_v<T, eng::Toggle>) {
      control->onValueChanged.AddListener([this, name](bool v) { ToggleValueChange(name, v); });
    } else if constexpr (std::is_same_v<T, eng::TextDropdown>) {
      control->onValueChanged.AddListener([this, name](int v) { DropDownValueChange(name, v); });
    }
  }
}

void BasePanel::OnCreate() {
  // The order settles which control wins on an object that carries several: with a Button and an
  // Image on "btnStart", the Button pass takes the name and the Image pass skips it. Moving Image
  // to the front would leave such buttons without their click listener.
  FindChildrenControl<eng::Button>();
  FindChildrenControl<eng::Toggle>();
  FindChildrenControl<eng::Slider>();
  FindChildrenControl<eng::InputField>();
  FindChildrenControl<eng::ScrollView>();
  FindChildrenControl<eng::Dropdown>();
  FindChildrenControl<eng::TextDropdown>();
  FindChildrenControl<eng::UiText>();
  FindChildrenControl<eng::TextLabel>();
  FindChildrenControl<eng::Image>();
}

// An override that does not call this one loses the click sound.
void BasePanel::ClickBtn(const std::string& /*btnName*/) { MusicMgr::Instance()->PlaySound("气泡_2", false, false); }
void BasePanel::SliderValueChange(const std::string&, float) {}
void BasePanel::ToggleValueChange(const std::string&, bool) {}
void BasePanel::DropDownValueChange(const std::string&, int) {}
