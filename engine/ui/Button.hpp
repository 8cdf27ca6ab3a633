#pragma once
// A control that raises `onClick` when a finger goes down and up on it.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace eng {

class Button : public Selectable {
 public:
  Signal<> onClick;

  // Clicks it from code, as a tap would (nothing when not interactable).
  void Press();

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  const char* dumpKind() const override { return "button"; }
};

}  // namespace eng
