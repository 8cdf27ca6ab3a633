#pragma once
// Text placed in the world: a box centred on its object (speech bubbles, signs). Sizes are
// world units; the text follows the camera's zoom and the object's scale.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/text/TextBlock.hpp"

namespace eng {

class WorldText : public Drawable {
 public:
  std::string text;
  float fontSize = 0.5f;                 // em size, world units
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  Vec2 boxSize{4, 1};                    // world units; width 0: no line breaking
  float lineSpacing = 1;
  int maxVisibleCharacters = -1;         // UTF-16 units shown; -1: all

  // UTF-16 units of `text`, the measure maxVisibleCharacters counts in.
  int textLength() const;

  void Draw(RenderContext& ctx) override;
  const TextBlock& block() const { return block_; }

 private:
  TextBlock block_;
};

}  // namespace eng
