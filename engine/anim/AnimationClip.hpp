#pragma once
// A clip: keyed tracks that set properties of the animated object (or of a child by path)
// over time, and events that call a named operation of a component at a time.
//
//   { "length": 0.6, "loop": true,
//     "tracks": [ { "target": "", "property": "sprite", "keys": [[0, "Cat/walk_0"], [0.3, "Cat/walk_1"]] },
//                 { "target": "Card", "property": "position", "keys": [[0, [0, -2]], [0.6, [0, 0]]] } ],
//     "events": [ { "time": 0.6, "function": "AnimOver", "string": "" } ] }
//
// Numbers and [x, y] lists are interpolated linearly; strings and booleans switch at a key.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

using AnimValue = std::variant<float, Vec2, std::string, bool>;

struct AnimKey {
  float time = 0;
  AnimValue value;
};

struct AnimTrack {
  std::string target;    // path below the animated object; "" is the object itself
  std::string property;  // see AnimProperties
  std::vector<AnimKey> keys;
  // Value at `t` (keys sorted by time): a key's own value, or `scratch` holding an
  // interpolated one; nullptr when the track has no keys.
  const AnimValue* Sample(float t, AnimValue& scratch) const;
};

struct AnimEvent {
  float time = 0;
  std::string function;
  std::string argument;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time

  // Parses a clip description; false with `error` saying where it is wrong. What it takes but
  // can never apply (a property no module has, a value of the wrong kind) goes to `warnings`.
  [[nodiscard]] static bool Parse(const nlohmann::json& j, AnimationClip& out, std::string& error,
                                  std::vector<std::string>* warnings = nullptr);
};

}  // namespace eng
