/*
 * Turns pointer events and direct calls into one press at a time. Both routes meet in StartPress
 * and EndPress, which flip isPressed and raise the press and release signals, and OnFrame raises
 * the hold signal while the flag stays set. The pointer handlers add ownership on top, so that
 * only the finger that made a press can end it.
 */
#include "others/LongPressButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/time/Time.hpp"

URGE_COMPONENT(LongPressButton)
    .Field("holdInvokeInterval", &LongPressButton::holdInvokeInterval)
    .Field("useUnscaledTime", &LongPressButton::useUnscaledTime)
    .Method("StartPress", &LongPressButton::StartPress)
    .Method("EndPress", &LongPressButton::EndPress);

float LongPressButton::Now() const { return useUnscaledTime ? eng::Time::unscaledTime() : eng::Time::time(); }

// Switching the control off or on forgets a press without telling anyone.
void LongPressButton::ResetIdle() {
  isPressed = false;
  holdTime = 0;
  nextInvokeTime = 0;
  pressPointer = kNoPointer;
}

void LongPressButton::StartPress() {
  if (isPressed) return;
  isPressed = true;
  holdTime = 0;
  // Due at once, so the first hold event comes on the frame after the press, not a full interval
  // later.
  nextInvokeTime = Now();
  pressFrame = eng::Time::frameCount();
  onPress.Invoke();
}

void LongPressButton::EndPress() {
  if (!isPressed) return;
  isPressed = false;
  onRelease.Invoke();  // listeners still read the whole HoldTime
  holdTime = 0;
  nextInvokeTime = 0;
  pressPointer = kNoPointer;
}

void LongPressButton::EndPressBy(int pointerId) {
  // A press made from code has no owner, so any pointer's up or exit ends it.
  if (pressPointer == kNoPointer || pressPointer == pointerId) EndPress();
}

eng::PointerEventMask LongPressButton::HandledPointerEvents() const {
  return eng::PointerEventKind::Down | eng::PointerEventKind::Up | eng::PointerEventKind::Exit;
}

void LongPressButton::OnPointerDown(eng::PointerEventData& e) {
  if (isPressed) return;
  StartPress();
  // Checked again because an onPress listener may already have ended the press; an idle control
  // must not keep an owner.
  if (isPressed) pressPointer = e.pointerId;
}

void LongPressButton::OnPointerUp(eng::PointerEventData& e) { EndPressBy(e.pointerId); }
void LongPressButton::OnPointerExit(eng::PointerEventData& e) { EndPressBy(e.pointerId); }

void LongPressButton::OnFrame() {
  // Touches are handled before the frame updates; holding starts with the next frame.
  if (!isPressed || eng::Time::frameCount() == pressFrame) return;
  holdTime += useUnscaledTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  if (holdInvokeInterval <= 0) {
    onHoldContinuous.Invoke(holdTime);
    return;
  }
  float now = Now();
  if (now >= nextInvokeTime) {
    onHoldContinuous.Invoke(holdTime);
    // Counted from this frame, not from the missed due time, so a slow frame causes no burst of
    // catch-up events. With an interval of 0.1, an event due at 2.00 but raised at 2.03 puts the
    // next at 2.13.
    nextInvokeTime = now + holdInvokeInterval;
  }
}
