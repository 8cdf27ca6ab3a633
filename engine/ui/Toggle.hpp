#pragma once
// An on/off switch: a tap flips it. Its checkmark graphic shows while it is on.
// `onValueChanged` is raised once per change, with the new state.
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace eng {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // the checkmark
  Signal<bool> onValueChanged;

  // Its state; SetIsOn raises onValueChanged when it changes, SetIsOnWithoutNotify never.
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnCreate() override;
  const char* dumpKind() const override { return "toggle"; }
  void DumpValue(nlohmann::ordered_json& entry) const override;

 private:
  friend class UiComponentTypes;
  void ShowState();
  bool isOn_ = true;
};

}  // namespace eng
