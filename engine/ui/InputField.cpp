/*
 * Holds the entered text and mirrors it into the text and placeholder graphics. Typing and
 * deleting need focus and go through SetText, which applies the limit, refreshes the graphics and
 * then notifies. Deselecting or disabling the field ends editing through Submit.
 */
#include "engine/ui/InputField.hpp"

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/Utf16.hpp"

namespace eng {

std::string InputField::Limited(std::string text) const {
  // The limit is in UTF-16 units but resize takes bytes, so the kept prefix supplies its byte
  // size.
  if (characterLimit > 0) text.resize(utf16::Prefix(text, characterLimit).size());
  return text;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
  // Typing at the limit is cut back to the same text and ends here, raising nothing.
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  ShowText();
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::current()) es->SetSelected(&object());
}

void InputField::Submit() {
  if (!focused_) return;
  // Cleared before the signal, so a Submit made by a listener finds no edit to end.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8) {
  if (focused_ && !utf8.empty()) SetText(text_ + std::string(utf8));
}

void InputField::DeleteBackward() {
  if (!focused_ || text_.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx): a 3-byte character takes two steps to
  // reach its lead byte.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;  // whole character
  SetText(text_.substr(0, cut));
}

PointerEventMask InputField::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnDeselect() { Submit(); }

void InputField::OnCreate() {
  Selectable::OnCreate();
  // Applies the limit to text already present, without raising onValueChanged.
  text_ = Limited(std::move(text_));
  ShowText();
}

void InputField::OnDisabled() {
  Selectable::OnDisabled();
  Submit();
}

void InputField::ShowText() {
  if (TextGraphic* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setVisible(text_.empty());
}

bool InputField::Caption(std::string& out) const {
  out = text_;
  return true;
}

}  // namespace eng
