/*
 * Maps property names to functions that write an animated value into a scene object. The four
 * built-in entries and those added by RegisterProperty share one list, which ApplyProperty
 * searches by name. An applier refuses a value of a type it can't use by returning false, so a
 * mismatch leaves the object as it was.
 */
#include "engine/anim/AnimProperties.hpp"

#include <vector>

#include "engine/core/SceneObject.hpp"

namespace eng::anim {

namespace {

struct Entry {
  std::string name;
  Applier applier;
};

// Built on first use, so a registration made during static initialisation already finds the
// built-in entries.
std::vector<Entry>& registry() {
  static std::vector<Entry> r = {
      {"position",
       [](SceneObject& o, const AnimValue& v) {
         auto* p = std::get_if<Vec2>(&v);
         if (!p) return false;
         // A key holds only x and y, so the object's own depth is kept.
         o.transform().setLocalPosition({p->x, p->y, o.transform().localPosition().z});
         return true;
       }},
      {"scale",
       [](SceneObject& o, const AnimValue& v) {
         // A pair scales the axes separately; a single number such as 0.5 becomes {0.5, 0.5}.
         if (auto* p = std::get_if<Vec2>(&v)) o.transform().setLocalScale(*p);
         else if (auto* f = std::get_if<float>(&v)) o.transform().setLocalScale({*f, *f});
         else return false;
         return true;
       }},
      {"rotation",
       [](SceneObject& o, const AnimValue& v) {
         auto* f = std::get_if<float>(&v);
         if (!f) return false;
         o.transform().setLocalRotation(*f);
         return true;
       }},
      {"active",
       [](SceneObject& o, const AnimValue& v) {
         auto* b = std::get_if<bool>(&v);
         if (!b) return false;
         o.SetActive(*b);
         return true;
       }},
  };
  return r;
}

}  // namespace

void RegisterProperty(std::string name, Applier applier) { registry().push_back({std::move(name), std::move(applier)}); }

bool ApplyProperty(SceneObject& target, std::string_view name, const AnimValue& value) {
  bool applied = false;
  // No early exit: later entries of the same name must get their turn too.
  for (auto& e : registry())
    if (e.name == name) applied |= e.applier(target, value);
  return applied;
}

}  // namespace eng::anim
