#pragma once
// What an animation track can set. "position", "scale", "rotation" and "active" are built
// in; modules add their own ("sprite", "alpha", "color" ...). Several appliers may share a
// name: each applies where the object has what it needs.
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {
namespace anim {

// Returns true when it could apply the value to the object.
using Applier = std::function<bool(SceneObject& target, const AnimValue& value)>;
// Adds an applier for `name`; at start-up (module install), never while clips play.
void RegisterProperty(std::string name, Applier applier);
// Applies through every applier of that name; false when none applied.
bool ApplyProperty(SceneObject& target, std::string_view name, const AnimValue& value);

// The applier for a plain field: sets `Field` of the object's component C from a value of type
// V, and applies nowhere without that component or with a value of another type.
template <class C, class V, V C::*Field>
bool SetField(SceneObject& target, const AnimValue& value) {
  const V* v = std::get_if<V>(&value);
  C* c = target.GetComponent<C>();
  if (!v || !c) return false;
  // Unchanged values are not written again: a sprite path, for one, is not copied every frame.
  if (!(c->*Field == *v)) c->*Field = *v;
  return true;
}

}  // namespace anim
}  // namespace eng
