#pragma once
// Something the canvas draws: images and texts. A graphic that is a raycast target takes
// touches over its rect; the control on it (or on an ancestor) handles them.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiComponent.hpp"

namespace eng {

class UiPainter;
class Selectable;

struct UiDrawContext {
  UiPainter& painter;
  Rect rect;    // the object's rect in output pixels
  Vec2 scale;   // output pixels per canvas unit
  float alpha;  // product of the canvas groups above
};

class Graphic : public UiComponent {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // A hidden graphic keeps its place and takes no touches but is not drawn (a toggle's
  // checkmark when off).
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }

  virtual void Draw(const UiDrawContext& ctx) const = 0;
  // Whether a touch at `point` (pixels) lands on this graphic drawn at `rect`.
  virtual bool Hit(Vec2 point, const Rect& rect) const { return visible_ && raycastTarget && rect.Contains(point); }

  // The colour to draw with: own colour, times the tint of the control that uses this
  // graphic as its target, times `alpha`.
  Color DrawColor(float alpha) const;
  // Set by the control whose look this graphic shows.
  // Null clears it; a destroyed control stops tinting by itself (held by Ref).
  void SetTintSource(Selectable* control);
  Selectable* tintSource() const;

 private:
  Ref<Selectable> tintSource_;
  bool visible_ = true;
};

}  // namespace eng
