#pragma once
// Base of the text labels: a UTF-8 text drawn in the object's rect. Labels take no touches
// unless made raycast targets, so a button's caption does not hide the button.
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

  void Draw(const UiDrawContext& ctx) const override;
  bool Caption(std::string& out) const override;

 protected:
  // How much of the text shows, in UTF-16 units; -1 for all.
  virtual int VisibleUtf16Units() const { return -1; }
};

}  // namespace eng
