/*
 * Clamps each channel to 0..1 before scaling to 255, so "#", eight hex digits and the terminator
 * fill `buf` exactly.
 */
#include "engine/core/FieldShape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

std::string EditorColor(const Color& c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace eng
