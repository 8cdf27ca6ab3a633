/*
 * Keeps a held flag that a press sets only while the control is interactable and that release,
 * exit or disabling clears unconditionally; CurrentTint derives the colour from it, while enabling
 * and disabling attach and detach the control as the graphic's tint source.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiFinder.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(object());
}

Color Selectable::CurrentTint() const {
  // Checked before the held flag, so a control that turns inert mid-press shows the disabled
  // colour.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

PointerEventMask Selectable::HandledPointerEvents() const {
  return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Exit;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnPointerExit(PointerEventData&) { pressed_ = false; }

bool Selectable::Caption(std::string& out) const {
  const TextGraphic* label = UiFinder::OwnLabel(object(), false);
  if (!label) return false;
  out = label->shownText();
  return true;
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnabled() {
  if (Graphic* g = targetGraphic.get()) g->SetTintSource(this);
}

void Selectable::OnDisabled() {
  pressed_ = false;
  Graphic* g = targetGraphic.get();
  // Another control may have claimed the graphic since; its tint must survive.
  if (g && g->tintSource() == this) g->SetTintSource(nullptr);
}

}  // namespace eng
