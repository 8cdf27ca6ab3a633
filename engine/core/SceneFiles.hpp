#pragma once
// Scene files: <assets>/scenes/<Name>.json holds {"objects": [...object descriptions...]}.
// Other formats (Tiled maps) register a reader for their extension.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace eng {

struct SceneData {
  std::string name;
  std::string file;
  Json objects;  // array of object descriptions
};

namespace scenes {

// A reader turns a file into scene data; nullptr after logging an error naming the file.
using Reader = std::function<std::shared_ptr<SceneData>(const std::string& name, const std::string& file)>;
void RegisterFormat(std::string extension, Reader reader);

bool Exists(std::string_view name);
std::shared_ptr<const SceneData> Read(std::string_view name);
// Builds every object of the scene into the active scene.
void Build(const SceneData& data);

}  // namespace scenes
}  // namespace eng
