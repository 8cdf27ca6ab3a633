#pragma once
// Shows on the special-status control whether the status is on: while the cat's special
// status is on, the control's image takes `onSprite` at full strength; otherwise its own
// picture and colour from the template. Reads the cat each frame, so every way of switching
// (control, keyboard, a new cat after a restart) shows at once.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Image;
}

class SpecialStatusLook : public eng::Component {
 public:
  std::string onSprite;
  eng::Color onColor = eng::Color::White();

  bool showsOn() const { return shownOn; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(bool on);

  eng::Ref<eng::Image> image;
  std::string offSprite;
  eng::Color offColor;
  bool shownOn = false;
};
