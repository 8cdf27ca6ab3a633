#pragma once
// Shows that a long-press control is held: its image takes `pressedColor` while the
// LongPressButton on the same object is pressed, and its own colour otherwise.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Image;
}
class LongPressButton;

class LongPressLook : public eng::Component {
 public:
  eng::Color pressedColor{0.78f, 0.78f, 0.78f, 1};

 protected:
  void OnCreate() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Show(bool pressed);

  eng::Ref<LongPressButton> button;
  eng::Ref<eng::Image> image;
  eng::Color normalColor;
  bool shownPressed = false;
};
