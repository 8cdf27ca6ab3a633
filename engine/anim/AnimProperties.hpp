#pragma once
// What an animation track can set. "position", "scale", "rotation" and "active" are built
// in; modules add their own ("sprite", "alpha", "color" ...). Several appliers may share a
// name: each applies where the object has what it needs.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {
namespace anim {

// Returns true when it could apply the value to the object.
using Applier = std::function<bool(SceneObject& target, const AnimValue& value)>;

// The kinds of value a property takes, one bit per alternative of AnimValue.
template <class V>
constexpr unsigned KindOf() {
  return std::is_same_v<V, float> ? 1u : std::is_same_v<V, Vec2> ? 2u : std::is_same_v<V, std::string> ? 4u : 8u;
}
inline constexpr unsigned kAnyKind = 15;

// Adds an applier for `name` taking values of `kinds`; at start-up (module install), never
// while clips play.
void RegisterProperty(std::string name, Applier applier, unsigned kinds = kAnyKind);
// Whether any module registered `name`.
bool HasProperty(std::string_view name);
// Empty when a track of the registered `name` may hold `value`; else why not ("'sprite' takes
// a string, not a number"), for a file's reader to warn about.
std::string CheckTrackValue(std::string_view name, const AnimValue& value);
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
