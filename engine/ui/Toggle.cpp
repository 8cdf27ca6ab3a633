/*
 * Holds an on/off state and shows or hides a graphic to match. A click goes through SetIsOn, which
 * stores and shows the new state before it raises the signal, so listeners already read the new
 * one.
 */
#include "engine/ui/Toggle.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.hpp"

namespace eng {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

PointerEventMask Toggle::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->setVisible(isOn_);
}

void Toggle::DumpValue(nlohmann::ordered_json& entry) const { entry["value"] = isOn_; }

}  // namespace eng
