/*
 * Turns JSON object descriptions into scene objects. Instantiate opens a build on the World, Build
 * walks the description recursively, FinishBuild runs the queued reference fix-ups and logs the
 * errors, and closing the build lets the World activate the new tree. A BuildContext carries the
 * shared state through that walk: errors, ids, fix-ups and an object budget that nested templates
 * draw on too. Most faults are collected as text while building goes on, so one run reports many
 * of them. Fix-ups wait until the objects they may point at have been built.
 */
#include "engine/core/Template.hpp"

#include "engine/assets/AssetType.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"

namespace eng {

namespace {
// A function-local static is made at its first use, so the registration below can set it during
// static initialization whatever the order of other globals.
std::function<std::shared_ptr<Template>(const std::string&)>& resolver() {
  static std::function<std::shared_ptr<Template>(const std::string&)> r;
  return r;
}
constexpr int kMaxTemplateDepth = 16;  // guards against templates that include themselves
constexpr int kMaxChildDepth = 48;     // each level of children costs stack while building
constexpr size_t kMaxErrors = 100;     // a broken template copied thousands of times says it once

// Templates are assets of their own: cached per file, found in the resources folder or the
// catalogue.
const bool registered = [] {
  // `file` is the one opened; `path` is the name the template keeps and that its messages show.
  RegisterAssetType<Template>("Template", {".json"}, [](const std::filesystem::path& file, const std::string& path) {
    return Template::LoadFile(file.string(), path);
  });
  SetTemplateResolver(
      [](const std::string& path) { return Assets::LoadFromEither(AssetTypeOf<Template>(), path).As<Template>(); });
  return true;
}();
}  // namespace

void SetTemplateResolver(std::function<std::shared_ptr<Template>(const std::string&)> r) { resolver() = std::move(r); }

// With no resolver set, each path gives nullptr, which Build reports as a template not found.
std::shared_ptr<Template> ResolveTemplate(const std::string& path) { return resolver() ? resolver()(path) : nullptr; }

// A root without a string "name" falls back to the path: "Items/Box" gives "Box", and a path
// without a slash is used whole.
std::string Template::name() const {
  if (root_.is_object()) {
    auto it = root_.find("name");
    if (it != root_.end() && it->is_string()) return it->get<std::string>();
  }
  size_t slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Checks only that the file parses and holds an object at the top. Wrong keys, types and values
// inside it come to light when a copy is built.
std::shared_ptr<Template> Template::LoadFile(const std::string& filePath, const std::string& displayPath) {
  std::string problem;
  std::optional<Json> parsed = ReadJsonFile(filePath, problem);
  if (!parsed) {
    LogError("template " + displayPath + ": " + problem);
    return nullptr;
  }
  Json root = std::move(*parsed);
  if (!root.is_object()) {
    LogError("template " + displayPath + " (" + filePath + "): the top level must be an object");
    return nullptr;
  }
  return std::make_shared<Template>(displayPath, std::move(root));
}

// Builds objects from descriptions; a friend of SceneObject so it can set the active flag
// without running hooks before the whole tree exists.
class ObjectBuilder {
 public:
  // `depth` counts templates within templates, not levels of children; those are counted by
  // ctx.nesting. Returns nullptr when no object was made, with an error or a spent budget in `ctx`
  // to tell why.
  static SceneObject* Build(const Json& desc, Transform* parent, BuildContext& ctx, int depth);

 private:
  static void ApplyPlacement(SceneObject& obj, const Json& desc, BuildContext& ctx, const std::string& where);
  static void AddComponents(SceneObject& obj, const Json& list, BuildContext& ctx, const std::string& where);
  static void ApplyOverrides(SceneObject& obj, const Json& set, BuildContext& ctx, const std::string& where);
};

namespace {

// A key that Build or ApplyPlacement learns to read must be listed here as well, or each
// description using it is reported for an unknown key.
bool IsObjectKey(std::string_view key) {
  // "placeable" tells the Tiled project whether a template is offered on the map.
  for (std::string_view known : {"name", "template", "id", "position", "rotation", "scale", "tag", "layer", "active",
                                 "components", "set", "children", "placeable"})
    if (key == known) return true;
  return false;
}

std::string describe(const Json& desc) {
  auto it = desc.find("name");
  return it != desc.end() && it->is_string() ? it->get<std::string>() : std::string("(unnamed)");
}

// The result says whether the component has such a field, not whether the value was accepted. A
// refused value adds its own error and still returns true, so the caller does not also report the
// field as missing.
bool setField(Component& c, const ComponentType& type, const std::string& field, const Json& value, BuildContext& ctx,
              const std::string& where) {
  const FieldInfo* f = type.FindField(field);
  if (!f) return false;
  std::string err;
  std::string place = where + ": " + type.name + "." + field + ": ";
  // Fix-ups from this index on were queued by this one call; both the rollback and the tagging
  // below depend on it.
  const size_t fixupsBefore = ctx.fixups.size();
  if (!f->set(c, value, ctx, err)) {
    // A value can be refused after part of it has queued fix-ups; left in place they would write
    // into the field later.
    ctx.DropFixupsFrom(fixupsBefore);
    ctx.errors.push_back(place + err);
    return true;
  }
  // The field now holds this read's value: what an earlier read of it queued would write into
  // storage the new value replaced.
  size_t first = fixupsBefore;
  // Each erase moves the new fix-ups one place down, so `first` follows them: with three old
  // entries and one new, dropping one old entry takes `first` from 3 to 2, where the new one now
  // is.
  for (size_t i = 0; i < first;) {
    if (ctx.fixups[i].owner == &c && ctx.fixups[i].field == f) ctx.fixups.erase(ctx.fixups.begin() + i), --first;
    else ++i;
  }
  // A reference is resolved later; its fault must still name the object and the field.
  for (size_t i = first; i < ctx.fixups.size(); ++i) {
    ctx.fixups[i].owner = &c;
    ctx.fixups[i].field = f;
    // The old function is moved into the capture before the wrapper takes its place. `ctx` is held
    // by reference, so fix-ups must run while their context exists; `place` is copied because it
    // is local to this call.
    ctx.fixups[i].run = [fixup = std::move(ctx.fixups[i].run), &ctx, place] {
      size_t errorsBefore = ctx.errors.size();
      fixup();
      // Only the errors this fix-up added get the prefix; earlier ones already carry theirs.
      for (size_t e = errorsBefore; e < ctx.errors.size(); ++e) ctx.errors[e].insert(0, place);
    };
  }
  return true;
}

}  // namespace

// Each key is optional and handled alone. A missing or faulty one leaves the object's present
// value, which for an object built from a template is what that template set, so the outer
// description overrides just what it names.
void ObjectBuilder::ApplyPlacement(SceneObject& obj, const Json& desc, BuildContext& ctx, const std::string& where) {
  std::string err;
  if (auto it = desc.find("position"); it != desc.end()) {
    // Starts at zero, so a two-number position such as [3, 4] puts z at 0, even when the nested
    // template's root had another z.
    float f[3] = {0, 0, 0};
    if (ReadFloats(*it, f, 2, 3, err)) obj.transform().setLocalPosition({f[0], f[1], f[2]});
    else ctx.errors.push_back(where + ": position: " + err);
  }
  if (auto it = desc.find("rotation"); it != desc.end()) {
    float degrees = 0;
    if (ToFiniteFloat(*it, degrees)) obj.transform().setLocalRotation(degrees);
    else ctx.errors.push_back(where + ": rotation: expected a number");
  }
  if (auto it = desc.find("scale"); it != desc.end()) {
    float f[2] = {1, 1};
    if (ReadFloats(*it, f, 2, 2, err)) obj.transform().setLocalScale({f[0], f[1]});
    else ctx.errors.push_back(where + ": scale: " + err);
  }
  if (auto it = desc.find("tag"); it != desc.end()) {
    if (it->is_string()) obj.setTag(it->get<std::string>());
    else ctx.errors.push_back(where + ": tag: expected a string");
  }
  if (auto it = desc.find("layer"); it != desc.end()) {
    if (it->is_number_integer()) {
      obj.setLayer(it->get<int>());
    } else if (it->is_string()) {
      // A negative result means no layer has that name; the object then keeps the layer it had.
      int l = layers::NameToLayer(it->get<std::string>());
      if (l < 0) ctx.errors.push_back(where + ": unknown layer '" + it->get<std::string>() + "'");
      else obj.setLayer(l);
    } else {
      ctx.errors.push_back(where + ": layer: expected a name or a number");
    }
  }
  if (auto it = desc.find("active"); it != desc.end()) {
    // Only the object's own flag changes here. activeInHierarchy_ keeps the value from
    // CreateObject until EndBuild works out the activity of the whole tree.
    if (it->is_boolean()) obj.activeSelf_ = it->get<bool>();
    else ctx.errors.push_back(where + ": active: expected true or false");
  }
}

// A faulty entry is reported and skipped, and the rest of the list is still added. Entries are
// added to what the object already has, so a description based on a template extends the
// template's components.
void ObjectBuilder::AddComponents(SceneObject& obj, const Json& list, BuildContext& ctx, const std::string& where) {
  if (!list.is_array()) {
    ctx.errors.push_back(where + ": components: expected a list");
    return;
  }
  for (const Json& cdesc : list) {
    auto typeIt = cdesc.find("type");
    if (!cdesc.is_object() || typeIt == cdesc.end() || !typeIt->is_string()) {
      ctx.errors.push_back(where + ": a component without \"type\"");
      continue;
    }
    std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) {
      ctx.errors.push_back(where + ": unknown component type '" + typeName + "'");
      continue;
    }
    std::shared_ptr<Component> c = type->make();
    // Taken before the pointer is moved away; the component itself stays where it is.
    Component& ref = *c;
    // The component is attached before its fields are read. While a build is open,
    // World::ComponentAttached runs no hooks, so OnCreate comes later and finds the fields filled
    // in.
    obj.Attach(std::move(c), type->name);
    for (auto it = cdesc.begin(); it != cdesc.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        // Sets the flag without hooks. Activate reads it later: a component with "enabled": false
        // still gets OnCreate but not OnEnabled.
        if (it->is_boolean()) ref.enabled_ = it->get<bool>();
        continue;
      }
      if (!setField(ref, *type, it.key(), *it, ctx, where))
        ctx.errors.push_back(where + ": " + typeName + " has no field '" + it.key() + "'");
    }
  }
}

// A plain key such as "speed" goes to each component that has that field, while "Mover.speed" goes
// only to components of type Mover. Just this object's own components are reached, not those of
// its children.
void ObjectBuilder::ApplyOverrides(SceneObject& obj, const Json& set, BuildContext& ctx, const std::string& where) {
  if (!set.is_object()) {
    ctx.errors.push_back(where + ": set: expected an object");
    return;
  }
  for (auto it = set.begin(); it != set.end(); ++it) {
    std::string key = it.key();
    std::string typeName, field = key;
    // Splits at the first dot, so anything after it, further dots included, belongs to the field
    // name.
    if (size_t dot = key.find('.'); dot != std::string::npos) {
      typeName = key.substr(0, dot);
      field = key.substr(dot + 1);
    }
    bool applied = false;
    for (auto& c : obj.components_) {
      const ComponentType* type = ComponentRegistry::Get().Find(c->typeName());
      if (!type || (!typeName.empty() && type->name != typeName)) continue;
      // `|=` does not short-circuit, so setField still runs for the remaining components after one
      // has taken the value.
      applied |= setField(*c, *type, field, *it, ctx, where);
    }
    if (!applied) ctx.errors.push_back(where + ": no component takes '" + key + "'");
  }
}

// Works in a fixed order: the nested template or a new object, then name, id, placement,
// components, overrides and children. "set" therefore reaches the template's components as well as
// those listed beside it.
SceneObject* ObjectBuilder::Build(const Json& desc, Transform* parent, BuildContext& ctx, int depth) {
  if (!desc.is_object()) {
    ctx.errors.push_back("an object description is not a JSON object");
    return nullptr;
  }
  std::string where = describe(desc);
  if (auto n = desc.find("name"); n != desc.end() && !n->is_string())
    ctx.errors.push_back(where + ": name: expected a string, not " + JsonKindName(*n));
  // A misspelt key ("componets") would silently lose all it holds.
  for (auto it = desc.begin(); it != desc.end(); ++it)
    if (!IsObjectKey(it.key())) ctx.errors.push_back(where + ": unknown key '" + it.key() + "'");
  BuildContext::Budget& budget = *ctx.budget;
  // Once the budget is spent, each further call ends here, so the recursion unwinds without making
  // objects; FinishBuild reports it a single time.
  if (budget.spent) return nullptr;
  if (budget.left <= 0) {
    budget.spent = true;
    budget.lastFile = ctx.file;
    return nullptr;
  }
  --budget.left;
  SceneObject* obj = nullptr;
  if (auto it = desc.find("template"); it != desc.end()) {
    if (!it->is_string()) {
      ctx.errors.push_back(where + ": template: expected a path");
      return nullptr;
    }
    // Depth is 0 for the outermost description and grows by one per template entered, so a
    // template that includes itself is cut at depth 16. The shared budget bounds the other
    // direction, where each copy includes several more.
    if (depth >= kMaxTemplateDepth) {
      ctx.errors.push_back(where + ": templates nested too deeply (does one include itself?)");
      return nullptr;
    }
    auto tpl = ResolveTemplate(it->get<std::string>());
    if (!tpl) {
      ctx.errors.push_back(where + ": template '" + it->get<std::string>() + "' not found");
      return nullptr;
    }
    // The inner template resolves its own references among its own objects.
    BuildContext inner;
    // Errors from the nested template are gathered apart, so they can be given its path before
    // they join the outer list.
    inner.file = tpl->path();
    inner.pathsBelowRoot = true;
    inner.budget = ctx.budget;
    // This description and the template's root make one object, yet both pass the decrement above:
    // 10 goes to 9, back to 10 here, and to 9 in the nested call.
    ++budget.left;  // the template's root counts as its own
    obj = Build(tpl->root(), parent, inner, depth + 1);
    if (obj) inner.roots.push_back(obj);
    // Runs before this description's overrides are applied, so a reference replaced through "set"
    // is not overwritten by the template's own. It must also happen while `inner` exists, since
    // the fix-ups refer to it.
    for (auto& f : inner.fixups) f.run();
    // Each level puts its template's path in front, so a fault two templates down shows the way to
    // it. Copying stops once the outer list holds kMaxErrors.
    for (auto& e : inner.errors) {
      if (ctx.errors.size() >= kMaxErrors) break;
      ctx.errors.push_back(tpl->path() + ": " + e);
    }
    if (!obj) return nullptr;
    if (auto n = desc.find("name"); n != desc.end() && n->is_string()) obj->setName(n->get<std::string>());
  } else {
    obj = World::Get().CreateObject(describe(desc), parent);
  }
  // Faults name the object by its path (and its map id), so a designer finds it.
  where = obj->path();
  if (auto it = desc.find("id"); it != desc.end()) {
    // Ids are kept as text, so 12 and "12" name the same object.
    if (it->is_string()) ctx.ids.emplace_back(it->get<std::string>(), obj);
    else if (it->is_number_integer()) ctx.ids.emplace_back(std::to_string(it->get<long long>()), obj);
    else ctx.errors.push_back(where + ": id: expected a string or a whole number");
    // A faulty id adds nothing, and the last entry then belongs to another object; hence the check
    // before quoting it.
    if (!ctx.ids.empty() && ctx.ids.back().second == obj) where += " (id " + ctx.ids.back().first + ")";
  }
  ApplyPlacement(*obj, desc, ctx, where);
  if (auto it = desc.find("components"); it != desc.end()) AddComponents(*obj, *it, ctx, where);
  if (auto it = desc.find("set"); it != desc.end()) ApplyOverrides(*obj, *it, ctx, where);
  if (auto it = desc.find("children"); it != desc.end()) {
    if (!it->is_array()) {
      ctx.errors.push_back(where + ": children: expected a list");
    } else if (ctx.nesting >= kMaxChildDepth) {
      ctx.errors.push_back(where + ": children nested deeper than " + std::to_string(kMaxChildDepth));
    } else {
      // Raised once for the whole list and lowered after it, so siblings stand at the same level
      // and only real nesting counts towards the limit.
      ++ctx.nesting;
      // A child that fails has left its error in `ctx`, and its siblings are still built. `depth`
      // stays the same because no template is entered here.
      for (const Json& child : *it) Build(child, &obj->transform(), ctx, depth);
      --ctx.nesting;
    }
  }
  return obj;
}

namespace detail {

SceneObject* BuildObject(const Json& desc, Transform* parent, BuildContext& ctx, int depth) {
  return ObjectBuilder::Build(desc, parent, ctx, depth);
}

namespace {
// An object by its path, and by its id where its description had one (a map's object id).
std::string describeBuilt(const SceneObject& obj, const BuildContext& ctx) {
  // A linear search is enough, since it is made only to word an error.
  for (const auto& [id, o] : ctx.ids)
    if (o == &obj) return obj.path() + " (id " + id + ")";
  return obj.path();
}
}  // namespace

// Visits objects parent first and siblings in order. Roots and children go on the stack in reverse
// so that the first is popped first: A with children a1 and a2, then B, is reported as A, a1, a2,
// B.
void CheckRequiredFields(BuildContext& ctx) {
  std::vector<const SceneObject*> stack(ctx.roots.rbegin(), ctx.roots.rend());
  while (!stack.empty()) {
    const SceneObject* obj = stack.back();
    stack.pop_back();
    for (const auto& c : obj->components()) {
      const ComponentType* type = ComponentRegistry::Get().Find(c->typeName());
      if (!type) continue;
      // A field without an `isSet` function is optional. The comma operators keep both the flag
      // and the message under the one `if`.
      for (const FieldInfo& f : type->fields)
        if (f.isSet && !f.isSet(*c))
          ctx.unwired = true,
          ctx.errors.push_back(describeBuilt(*obj, ctx) + ": " + type->name + "." + f.name + " is required and not set");
    }
    const auto& children = obj->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
  }
}

// The order matters: fix-ups fill in references and may add errors, so they run before required
// fields are checked and before anything is logged.
bool FinishBuild(BuildContext& ctx, bool logErrors) {
  for (auto& f : ctx.fixups) f.run();
  ctx.fixups.clear();
  // Goes to the front of the list so that the cap on logged lines cannot cut it off.
  if (ctx.budget->spent)
    ctx.errors.insert(ctx.errors.begin(), "makes more than " + std::to_string(BuildContext::kMaxBuiltObjects) +
                                              " objects (the last from " + ctx.budget->lastFile +
                                              ": does a template include itself?); nothing of it is built");
  if (ctx.checkRequired) CheckRequiredFields(ctx);
  if (logErrors) {
    // With 130 errors, 100 are logged and a last line speaks of 30 more.
    for (size_t i = 0; i < ctx.errors.size() && i < kMaxErrors; ++i) LogError(ctx.file + ": " + ctx.errors[i]);
    if (ctx.errors.size() > kMaxErrors)
      LogError(ctx.file + ": and " + std::to_string(ctx.errors.size() - kMaxErrors) + " more problems");
  }
  return ctx.errors.empty();
}

}  // namespace detail

// Faults in single fields or children are logged and the copy is still returned. nullptr means
// that the root could not be made or that the object budget ran out.
SceneObject* Instantiate(const Template& tpl, Transform* parent) {
  World& world = World::Get();
  BuildContext ctx;
  ctx.file = tpl.path();
  ctx.pathsBelowRoot = true;
  // Must come before the first object is made, since it holds hooks back until the matching
  // EndBuild.
  world.BeginBuild();
  SceneObject* root = detail::BuildObject(tpl.root(), parent, ctx);
  if (root) {
    // Renamed before FinishBuild, so messages about required fields show the copy's name in their
    // paths.
    root->setName(tpl.name() + "(Clone)");
    ctx.roots.push_back(root);
  }
  detail::FinishBuild(ctx);
  if (ctx.budget->spent) {
    // A copy that ran out of objects is refused whole; its hooks have not run, so it just goes.
    world.EndBuild(nullptr);
    // Components that were never created or live get no hooks from Retire, and Destroy accepts the
    // nullptr left when not even the root was made.
    world.Destroy(root);
    return nullptr;
  }
  // Hooks run inside this call unless an outer build is still open. One of them may destroy the
  // copy; the pointer returned still holds until the World reclaims it at the end of the frame.
  world.EndBuild(root);
  return root;
}

}  // namespace eng
