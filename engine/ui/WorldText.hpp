#pragma once
// Text placed in the world: a box centred on its object (speech bubbles, signs). Sizes are
// world units; the text follows the camera's zoom and the object's scale. It is a text label
// like the screen ones (text, colour, alignment, visible-character limit), drawn by the world
// pass instead of a canvas.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/text/TextBlock.hpp"
#include "engine/ui/TextLabel.hpp"

namespace eng {

class WorldText : public TextLabel, public Drawable {
 public:
  WorldText() { fontSize = 0.5f; }  // em size, world units
  Vec2 boxSize{4, 1};               // world units; width 0 (or wrap off): breaks only at line feeds
  float lineSpacing = 1;

  const char* dumpKind() const override { return "worldText"; }
  // Drawn by the world pass at its object's place while active; an empty text draws nothing.
  void Draw(RenderContext& ctx) override;
  // Never drawn by a canvas, even when one is above it.
  void Draw(const UiDrawContext&) const override {}
  const TextBlock& block() const { return block_; }

 private:
  TextBlock block_;
};

}  // namespace eng
