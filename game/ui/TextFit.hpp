#pragma once
// Fits a text box on a panel to its text and to the screen: the text is broken into balanced
// lines (no line left with a lone character, see BalancedLines) no wider than `maxWidth`, or
// than the parent's width less `margin` at each side on a narrow screen, and the box takes the
// text's width (and, with `fitHeight`, its height) plus `padding`. The box is this object; the
// label is this object's or a child's. Laid out again when the text, its size or the parent's
// width changes.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/text/TextBlock.hpp"

namespace eng {
class TextLabel;
class UiRect;
}  // namespace eng

class TextFit : public eng::Component {
 public:
  eng::Ref<eng::TextLabel> text;
  float maxWidth = 1200;    // of the text, canvas units
  float margin = 40;        // kept free at each side of the parent
  eng::Vec2 padding{0, 0};  // between the text and the box's edge
  bool fitHeight = false;   // the box's height follows the lines too
  float minHeight = 0;      // with fitHeight: the box is never lower

  int lines() const { return lines_; }
  // Lays the box out now for the label's text and the parent's current width.
  void Fit();

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  eng::Ref<eng::UiRect> rect_;
  eng::TextBlock measure_;
  std::string fitted_;
  float fittedSize_ = 0, fittedParent_ = -1;
  int lines_ = 0;
};
