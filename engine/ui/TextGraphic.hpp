#pragma once
// Base of the text labels: a UTF-8 text drawn in the object's rect. Labels take no touches
// unless made raycast targets, so a button's caption does not hide the button. `text` is the
// Chinese text; the label draws it in the player's language (engine/text/TextSet.hpp).
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

class TextGraphic : public Graphic {
 public:
  TextGraphic() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;  // canvas units
  UiTextAlign alignment = UiTextAlign::Center;
  UiTextVAlign verticalAlignment = UiTextVAlign::Middle;
  bool wrap = true;
  // Reading text (hints, bubbles, cards) that grows with the player's larger-text setting.
  bool largeText = false;

  // `text` in the player's language; valid until `text` or the language changes.
  const std::string& shownText() const;
  // fontSize, grown by the larger-text setting where this label takes it.
  float shownFontSize() const { return largeText ? fontSize * largeTextScale_ : fontSize; }
  // The larger-text setting: how much labels marked `largeText` grow (1: not at all).
  static void SetLargeTextScale(float scale) { largeTextScale_ = scale; }
  static float largeTextScale() { return largeTextScale_; }

  void Draw(const UiDrawContext& ctx) const override;
  bool Caption(std::string& out) const override;

 protected:
  // How much of the text shows, in UTF-16 units; -1 for all.
  virtual int VisibleUtf16Units() const { return -1; }

 private:
  mutable std::string shown_;     // the translation of shownFor_
  mutable std::string shownFor_;  // the text it was made for
  mutable int shownGeneration_ = -1;
  static inline float largeTextScale_ = 1;
};

}  // namespace eng
