#pragma once
// A single-line text entry. A tap focuses it; typed text (fed through InsertText by the
// platform's text input, or by code) goes in until it loses focus or is submitted, which
// raises `onEndEdit` with the text. The text shows in its text graphic, the placeholder
// graphic while it is empty. `characterLimit` counts UTF-16 units; 0 means no limit.
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Signal.hpp"

namespace eng {

class TextGraphic;

class InputField : public Selectable {
 public:
  Ref<TextGraphic> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  // The text entered so far.
  const std::string& text() const { return text_; }
  // Cut to the limit; raises onValueChanged when the text changes.
  void SetText(std::string text);
  // The same without raising onValueChanged.
  void SetTextWithoutNotify(std::string text);

  // Focused: taking typed text. Focus starts editing (a tap does the same).
  bool isFocused() const { return focused_; }
  // Nothing when not interactable; otherwise it also becomes the event system's selection.
  void Focus();
  // Ends editing: onEndEdit with the text (only when it was being edited).
  void Submit();
  // Editing while focused; ignored otherwise.
  void InsertText(std::string_view utf8);
  // Removes the last character while focused.
  void DeleteBackward();

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  void OnCreate() override;
  void OnDisabled() override;
  const char* dumpKind() const override { return "inputField"; }
  bool Caption(std::string& out) const override;

 private:
  friend class UiComponentTypes;
  std::string Limited(std::string text) const;
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

}  // namespace eng
