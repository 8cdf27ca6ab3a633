#pragma once
// A picture: a sprite by resource path drawn over the rect (tinted by the colour), or a plain
// rect of the colour when no sprite is set. It can keep the sprite's shape, nine-slice it, or
// show only a part of it for progress bars.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

class Image : public Graphic {
 public:
  std::string sprite;  // resource path; empty draws a plain rect
  bool preserveAspect = false;
  bool sliced = false;
  Insets sliceBorder;  // in the sprite's own pixels
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;  // 0: from left/top, 1: from right/bottom
  float fillAmount = 1;
  float cornerRadius = 0;  // for plain rects, in canvas units

  void Draw(const UiDrawContext& ctx) const override;
  const char* dumpKind() const override { return "image"; }
};

}  // namespace eng
