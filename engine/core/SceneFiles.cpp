/*
 * Turns a scene name into a file, the file into SceneData, and SceneData into live objects. Read
 * picks the first registered format whose file exists and hands it to that format's reader. Build
 * and Check then run the same steps over the data, creating the roots, finishing the build and
 * closing it without activation; Build goes on to activate the roots, while Check destroys them
 * and keeps only the errors.
 */
#include "engine/core/SceneFiles.hpp"

#include <filesystem>
#include <vector>

#include "engine/assets/Folders.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"

namespace eng::scenes {

namespace {

std::shared_ptr<SceneData> readJsonScene(const std::string& name, const std::string& file) {
  std::string problem;
  std::optional<Json> parsed = ReadJsonFile(file, problem);
  if (!parsed) {
    LogError("scene " + name + ": " + problem);
    return nullptr;
  }
  Json root = std::move(*parsed);
  // A root that is not an object gets end() here, and the test below checks is_object() first, so
  // find never runs on a list or number.
  auto it = root.is_object() ? root.find("objects") : root.end();
  if (!root.is_object() || it == root.end() || !it->is_array()) {
    LogError("scene " + name + ": " + file + " needs an \"objects\" list");
    return nullptr;
  }
  auto data = std::make_shared<SceneData>();
  data->name = name;
  data->file = file;
  data->objects = std::move(*it);
  return data;
}

struct Format {
  std::string extension;
  Reader reader;
};

// Search order is list order: with both a .json and a later registered format present for one
// name, the .json file wins.
std::vector<Format>& formats() {
  static std::vector<Format> f{{".json", readJsonScene}};
  return f;
}

bool validName(std::string_view name) {
  // Scene names come from data files; keep them inside the scenes folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos && name != "." &&
         name != "..";
}

// The result points into formats(), so a RegisterFormat call that grows the vector leaves it
// dangling; register before reading.
const Format* findFile(std::string_view name, std::string& file) {
  if (!validName(name)) return nullptr;
  for (auto& f : formats()) {
    auto p = folders::ScenesFolder() / (std::string(name) + f.extension);
    if (std::filesystem::is_regular_file(p)) {
      file = p.string();
      return &f;
    }
  }
  return nullptr;
}

// Refs do not keep their targets alive, so this list may outlast the scene's objects.
std::vector<Ref<SceneObject>>& listed() {
  static std::vector<Ref<SceneObject>> objects;
  return objects;
}

}  // namespace

void RegisterFormat(std::string extension, Reader reader) { formats().push_back({std::move(extension), std::move(reader)}); }

bool Exists(std::string_view name) {
  std::string file;
  return findFile(name, file) != nullptr;
}

std::shared_ptr<const SceneData> Read(std::string_view name) {
  std::string file;
  const Format* f = findFile(name, file);
  if (!f) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not among the game's scenes");
    return nullptr;
  }
  return f->reader(std::string(name), file);
}

const std::vector<Ref<SceneObject>>& ListedObjects() { return listed(); }

void Check(const SceneData& data, std::vector<std::string>& problems) {
  World& world = World::Get();
  BuildContext ctx;
  ctx.file = data.file;
  ctx.checkRequired = true;
  world.BeginBuild();
  for (const Json& desc : data.objects)
    if (SceneObject* obj = detail::BuildObject(desc, nullptr, ctx)) ctx.roots.push_back(obj);
  // References are looked up through ctx.roots and ctx.ids, so the loop above must have added
  // every root first.
  detail::FinishBuild(ctx, false);
  world.EndBuild(nullptr);
  // Never activated, so no hook of the scene's components has run.
  for (SceneObject* r : ctx.roots) world.Destroy(r);
  problems.insert(problems.end(), ctx.errors.begin(), ctx.errors.end());
}

bool Build(const SceneData& data) {
  World& world = World::Get();
  BuildContext ctx;
  ctx.file = data.file;
  ctx.checkRequired = true;
  // Cleared before anything is built, so a refused scene leaves an empty list and not the previous
  // scene's.
  listed().clear();
  world.BeginBuild();
  for (const Json& desc : data.objects)
    if (SceneObject* obj = detail::BuildObject(desc, nullptr, ctx)) ctx.roots.push_back(obj);
  detail::FinishBuild(ctx);
  world.EndBuild(nullptr);
  // Entries in ctx.errors alone do not refuse the scene; only these two flags do.
  if (ctx.unwired || ctx.budget->spent) {
    // Never start a half-wired mechanism, nor part of a scene that ran out of objects: their
    // hooks have not run, so the objects just go.
    for (SceneObject* r : ctx.roots) world.Destroy(r);
    return false;
  }
  // Keeps the order of listedIds; an id with no object is skipped, and for a duplicate the first
  // one built counts.
  for (const std::string& id : data.listedIds)
    for (const auto& [key, obj] : ctx.ids)
      if (key == id) {
        listed().emplace_back(obj);
        break;
      }
  // Activate every root once the whole scene exists, so OnCreate sees its references set.
  for (SceneObject* r : ctx.roots) {
    world.BeginBuild();
    world.EndBuild(r);
  }
  return true;
}

}  // namespace eng::scenes
