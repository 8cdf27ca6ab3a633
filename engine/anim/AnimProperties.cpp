/*
 * Sets properties of a scene object by name, from values whose type is known only at run time. One
 * shared list holds the built-in properties and those added through RegisterProperty.
 * CheckTrackValue compares a value's kind with the kinds declared for a name, without touching an
 * object, while ApplyProperty hands the value to the matching appliers.
 */
#include "engine/anim/AnimProperties.hpp"

#include <vector>

#include "engine/core/SceneObject.hpp"

namespace eng::anim {

namespace {

struct Entry {
  std::string name;
  Applier applier;
  // Bit i stands for the AnimValue alternative with index i.
  unsigned kinds = kAnyKind;
};

// The order must match the alternatives of AnimValue, whose index() selects the name.
const char* kindName(size_t index) {
  static const char* const names[] = {"a number", "an [x, y] point", "a string", "true or false"};
  return index < 4 ? names[index] : "?";
}

std::string kindsName(unsigned kinds) {
  std::string out;
  for (size_t i = 0; i < 4; ++i)
    if (kinds & (1u << i)) out += (out.empty() ? "" : " or ") + std::string(kindName(i));
  return out;
}

// Built on first use, so a static initializer in another source file can register safely before
// main.
std::vector<Entry>& registry() {
  static std::vector<Entry> r = {
      {"position",
       [](SceneObject& o, const AnimValue& v) {
         auto* p = std::get_if<Vec2>(&v);
         if (!p) return false;
         // An animated point has no depth, so the object keeps its own z.
         o.transform().setLocalPosition({p->x, p->y, o.transform().localPosition().z});
         return true;
       },
       KindOf<Vec2>()},
      {"scale",
       [](SceneObject& o, const AnimValue& v) {
         if (auto* p = std::get_if<Vec2>(&v)) o.transform().setLocalScale(*p);
         else if (auto* f = std::get_if<float>(&v)) o.transform().setLocalScale({*f, *f});
         else return false;
         return true;
       },
       KindOf<Vec2>() | KindOf<float>()},
      {"rotation",
       [](SceneObject& o, const AnimValue& v) {
         auto* f = std::get_if<float>(&v);
         if (!f) return false;
         o.transform().setLocalRotation(*f);
         return true;
       },
       KindOf<float>()},
      {"active",
       [](SceneObject& o, const AnimValue& v) {
         auto* b = std::get_if<bool>(&v);
         if (!b) return false;
         o.SetActive(*b);
         return true;
       },
       KindOf<bool>()},
  };
  return r;
}

}  // namespace

// A name already present is not replaced: its entries add up, and each runs in registration order.
void RegisterProperty(std::string name, Applier applier, unsigned kinds) {
  registry().push_back({std::move(name), std::move(applier), kinds});
}

bool HasProperty(std::string_view name) {
  for (auto& e : registry())
    if (e.name == name) return true;
  return false;
}

std::string CheckTrackValue(std::string_view name, const AnimValue& value) {
  unsigned kinds = 0;
  for (auto& e : registry())
    if (e.name == name) kinds |= e.kinds;
  // An unknown name also yields the empty string, meaning no complaint; HasProperty tells the two
  // apart.
  if (kinds == 0 || (kinds & (1u << value.index()))) return {};
  std::string error = "'";
  error.append(name).append("' takes ").append(kindsName(kinds)).append(", not ").append(kindName(value.index()));
  return error;
}

bool ApplyProperty(SceneObject& target, std::string_view name, const AnimValue& value) {
  bool applied = false;
  for (auto& e : registry())
    if (e.name == name) applied |= e.applier(target, value);
  return applied;
}

}  // namespace eng::anim
