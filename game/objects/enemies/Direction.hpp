#pragma once
// Unit directions for the enemies: a vector no longer than 0.00001 has no direction.
#include "engine/core/Math.hpp"

inline eng::Vec2 DirectionOf(eng::Vec2 v) {
  float len = v.Length();
  return len > 0.00001f ? eng::Vec2{v.x / len, v.y / len} : eng::Vec2{};
}

inline eng::Vec3 DirectionOf(eng::Vec3 v) {
  float len = v.Length();
  return len > 0.00001f ? eng::Vec3{v.x / len, v.y / len, v.z / len} : eng::Vec3{};
}
