#pragma once
// World-space debug lines, drawn over the world when switched on. While off, the calls
// return at once and store nothing. A line without a duration shows in its own frame only.
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

class RenderContext;

class DebugDraw {
 public:
  // Switching off drops the lines held.
  static void SetEnabled(bool on);
  static bool enabled();

  // World units; `duration` in seconds of unscaled time (a paused game keeps its lines timed).
  static void Line(Vec2 from, Vec2 to, Color color = {0, 1, 0, 1}, float duration = 0);
  static void Box(Rect worldRect, Color color = {0, 1, 0, 1}, float duration = 0);  // x, y = lower-left
  static void Circle(Vec2 centre, float radius, Color color = {0, 1, 0, 1}, float duration = 0);

  // Called by the renderer after the world.
  static void Draw(RenderContext& ctx);
  // Forgets every line.
  static void Clear();
  static size_t lineCount();  // lines currently held
};

}  // namespace eng
