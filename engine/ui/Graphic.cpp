/*
 * Works out a graphic's final colour and holds the link to the control that tints it.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

Color Graphic::DrawColor(float alpha) const {
  Color c = color;
  // Read at each call, so a press needs no notification.
  if (Selectable* s = tintSource_.get()) c = c * s->CurrentTint();
  c.a *= alpha;
  return c;
}

Selectable* Graphic::tintSource() const { return tintSource_.get(); }

void Graphic::SetTintSource(Selectable* control) { tintSource_ = Ref<Selectable>(control); }

}  // namespace eng
