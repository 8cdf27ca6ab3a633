#pragma once
// What an animation track can set. "position", "scale", "rotation" and "active" are built
// in; modules add their own ("sprite", "alpha", "color" ...). Several appliers may share a
// name: each applies where the object has what it needs.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"

namespace eng {

class SceneObject;

namespace anim {

// Returns true when it could apply the value to the object.
using Applier = std::function<bool(SceneObject& target, const AnimValue& value)>;
void RegisterProperty(std::string name, Applier applier);
// Applies through every applier of that name; false when none applied.
bool ApplyProperty(SceneObject& target, std::string_view name, const AnimValue& value);

}  // namespace anim
}  // namespace eng
