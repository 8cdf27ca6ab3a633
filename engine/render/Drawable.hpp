#pragma once
// A component the world pass draws: sprite renderers, particle emitters, world text. Drawn
// by sorting layer, then sorting order, then depth (larger z is farther, drawn first), then
// hierarchy order. Mixed into a component, which the renderer finds by its type.
#include "engine/core/Component.hpp"

namespace eng {

class RenderContext;

class Drawable {
 public:
  virtual ~Drawable() = default;
  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual void Draw(RenderContext& ctx) = 0;
};

}  // namespace eng
