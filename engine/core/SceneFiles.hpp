#pragma once
// Scene files: <assets>/scenes/<Name>.json holds {"objects": [...object descriptions...]}.
// Other formats (Tiled maps) register a reader for their extension.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace eng {

struct SceneData {
  std::string name;
  std::string file;
  Json objects;  // array of object descriptions
  // Ids of the objects the file names itself, in file order (what a state dump lists).
  std::vector<std::string> listedIds;
};

namespace scenes {

// A reader turns a file into scene data; nullptr after logging an error naming the file.
using Reader = std::function<std::shared_ptr<SceneData>(const std::string& name, const std::string& file)>;
// Adds a reader for files ending in `extension` (".tmj"); at start-up, before any scene is read.
void RegisterFormat(std::string extension, Reader reader);

// True when <scenes>/<name> exists in a registered format; unsafe names (with / or ..) never do.
bool Exists(std::string_view name);
// Reads and checks the file; nullptr after logging the file and the fault. Builds nothing.
[[nodiscard]] std::shared_ptr<const SceneData> Read(std::string_view name);
// Builds every object of the scene into the active scene; errors are logged with the file. A
// scene that leaves a required field empty is refused whole: nothing of it stays, false.
[[nodiscard]] bool Build(const SceneData& data);
// Builds the scene's objects as Build does, but starts and keeps none of them: every fault
// of the build (fields, references, required fields) is added to `problems`.
void Check(const SceneData& data, std::vector<std::string>& problems);
// The objects the last built scene names itself (see SceneData::listedIds); destroyed ones
// read as absent.
const std::vector<Ref<SceneObject>>& ListedObjects();

}  // namespace scenes
}  // namespace eng
