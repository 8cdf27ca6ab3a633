#pragma once
// Turns presses on a control into press, release and repeated hold events, for the walking
// controls: a finger held on it raises onHoldContinuous every holdInvokeInterval seconds.
// The press belongs to the finger that made it; another finger sliding over and off the
// control does not end it.
#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Signal.hpp"

using FloatEvent = eng::Signal<float>;

class LongPressButton : public eng::Component, public eng::PointerHandler {
 public:
  eng::Signal<> onPress;
  eng::Signal<> onRelease;
  FloatEvent onHoldContinuous;      // argument: HoldTime
  float holdInvokeInterval = 0.1f;  // 0 or less: every frame
  bool useUnscaledTime = false;     // holds keep going while game time is frozen

  bool IsPressed() const { return isPressed; }
  float HoldTime() const { return holdTime; }

  void StartPress();
  void EndPress();

  eng::PointerEventMask HandledPointerEvents() const override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;

 protected:
  void OnEnabled() override { ResetIdle(); }
  void OnDisabled() override { ResetIdle(); }
  void OnFrame() override;

 private:
  static constexpr int kNoPointer = -1;  // pressed from code
  float Now() const;
  void ResetIdle();
  void EndPressBy(int pointerId);

  bool isPressed = false;
  float holdTime = 0;
  float nextInvokeTime = 0;
  int pressPointer = kNoPointer;
  long pressFrame = -1;  // the frame of the press holds nothing yet
};
