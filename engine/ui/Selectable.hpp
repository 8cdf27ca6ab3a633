#pragma once
// Base of the controls a finger works: it tracks whether it is held and tints its target
// graphic (by default the graphic on its own object) for the normal, pressed and disabled
// looks. A control is interactable when its own flag is set, it is active and enabled, and
// no canvas group above it says otherwise; an inert control still takes the touch (nothing
// behind it reacts) but does nothing with it.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiComponent.hpp"

namespace eng {

class Graphic;

class Selectable : public UiComponent, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Takes touches: interactable, live, and no canvas group above forbids it.
  bool IsInteractable() const;
  // Held by a finger now; CurrentTint is the colour that state asks of the target graphic.
  bool isPressed() const { return pressed_; }
  Color CurrentTint() const;

  // The event system's selection moved onto or off this control.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  PointerEventMask HandledPointerEvents() const override;
  // Press and release: pressed while a finger holds it when interactable; an inert control
  // takes the touch but stays unpressed.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Its own label's text (see UiFinder::OwnLabel).
  bool Caption(std::string& out) const override;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng
