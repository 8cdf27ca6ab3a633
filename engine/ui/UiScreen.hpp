#pragma once
// Size of the screen the UI is laid out for, in pixels. The UI module starts it from the
// window size of the command line; drawing a frame takes the painter's output size, so
// touches and pictures always agree.
#include "engine/core/Math.hpp"

namespace eng {

class UiScreen {
 public:
  static Vec2 size() { return size_; }
  // Sizes of zero or less are ignored.
  static void SetSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) size_ = pixels;
  }

 private:
  static inline Vec2 size_{1280, 720};
};

}  // namespace eng
