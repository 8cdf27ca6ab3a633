/*
 * Turns a pointer click or a direct Press() into onClick, provided the button is interactable.
 */
#include "engine/ui/Button.hpp"

namespace eng {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

PointerEventMask Button::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace eng
