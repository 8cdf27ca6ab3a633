#pragma once
// What the UI needs from a renderer. The canvas lays out its controls and hands the painter
// finished rects in output pixels (origin top-left, y down), colours with every group alpha
// and tint already applied, and calls in back-to-front order.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

struct SpriteOptions {
  bool preserveAspect = false;  // fit the sprite inside the rect, centred, keeping its shape
  bool sliced = false;          // nine-slice: corners keep their size, edges and centre stretch
  Insets border;                // slice borders in the sprite's own pixels; empty: the sprite's own
  float borderScale = 1;        // output pixels per sprite pixel for the borders
  FillMethod fill = FillMethod::None;
  int fillOrigin = 0;    // 0: from left/top, 1: from right/bottom
  float fillAmount = 1;  // 0..1 of the sprite shown, cut along `fill`
};

struct UiTextStyle {
  float fontSize = 36;  // output pixels
  Color color;
  UiTextAlign align = UiTextAlign::Center;
  UiTextVAlign valign = UiTextVAlign::Middle;
  bool wrap = true;  // break lines at the rect's width
  // Glyphs beyond this many UTF-16 units are laid out but not shown; -1 shows all.
  int maxVisibleUtf16Units = -1;
  // The label drawing it: the same one frame after frame, so a painter may keep its layout.
  const void* owner = nullptr;
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  // Size of the output in pixels; the canvases scale to it.
  virtual Vec2 OutputSize() const = 0;
  virtual void FillRect(const Rect& rect, Color color, float cornerRadius) = 0;
  // `sprite` is a resource path ("UI/btn_bg"); an unknown sprite draws nothing.
  virtual void DrawSprite(std::string_view sprite, const Rect& rect, Color tint, const SpriteOptions& options) = 0;
  virtual void DrawText(std::string_view utf8, const Rect& rect, const UiTextStyle& style) = 0;
  // Later drawing is limited to `rect` intersected with the clip in force; calls nest.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace eng
