#pragma once
// Points a map may leave out. They start as NaN, so "not given" survives the map reader (which
// sets only what a map names, one half of a vector at a time); at start-up each half still NaN
// is taken from where the object was placed, moved by a type's own offset. What a map gives
// keeps its meaning: world positions.
#include <cmath>

#include "engine/core/Math.hpp"

inline constexpr eng::Vec2 kNotGiven{NAN, NAN};

inline eng::Vec2 OrFromPlacement(eng::Vec2 given, eng::Vec2 placed, eng::Vec2 offset) {
  return {std::isnan(given.x) ? placed.x + offset.x : given.x, std::isnan(given.y) ? placed.y + offset.y : given.y};
}

inline eng::Vec3 OrFromPlacement(eng::Vec3 given, eng::Vec3 placed, eng::Vec3 offset) {
  return {std::isnan(given.x) ? placed.x + offset.x : given.x, std::isnan(given.y) ? placed.y + offset.y : given.y,
          std::isnan(given.z) ? placed.z + offset.z : given.z};
}
