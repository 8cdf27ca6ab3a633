#pragma once
// A template: the description of an object tree, read from a JSON file, from which any
// number of copies are built. A copy's root is named "<name>(Clone)".
//
// Object description:
//   { "name": "Box", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [x, y] | [x, y, z], "rotation": degrees, "scale": [sx, sy],
//     "components": [ { "type": "BoxObject", "<field>": value, ... } ],
//     "children": [ ...object descriptions... ],
//     "template": "Items/Box",                // build this object from another template
//     "set": { "field" | "Type.field": value }, // then override fields of its components
//     "id": 12                                 // references may name it "#12" (unique per file)
//   }
// At a template's top level, "placeable": false keeps it out of the level editor's list (a
// template only code makes, such as the cat); the builder does not read it.
#include <memory>
#include <string>

#include "engine/core/FieldCodec.hpp"

namespace eng {

class SceneObject;
class Transform;

class Template {
 public:
  Template(std::string path, Json root) : path_(std::move(path)), root_(std::move(root)) {}
  // Reads and checks a template file; nullptr with an error naming the file when broken.
  [[nodiscard]] static std::shared_ptr<Template> LoadFile(const std::string& filePath, const std::string& displayPath);

  // Where it came from (for messages) and the root object description.
  const std::string& path() const { return path_; }
  const Json& root() const { return root_; }
  // The root's "name", else the last part of the path; copies are named "<name>(Clone)".
  std::string name() const;

 private:
  std::string path_;
  Json root_;
};

// Builds a copy under `parent` (nullptr: a root of the active scene). The copy keeps the
// template's local placement. Returns nullptr, after logging, when the description is broken.
SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr);

// Resolves template paths named inside files ("template": ...). Set by the asset system.
void SetTemplateResolver(std::function<std::shared_ptr<Template>(const std::string&)> resolver);
// The template at that path, or nullptr (logged by the resolver) when there is none.
std::shared_ptr<Template> ResolveTemplate(const std::string& path);

namespace detail {
// Builds one object description (and its subtree). Errors go to ctx.errors.
SceneObject* BuildObject(const Json& desc, Transform* parent, BuildContext& ctx, int depth = 0);
// Runs the fix-ups and logs the errors of a build (unless told not to: they stay in
// ctx.errors); true when there were none.
bool FinishBuild(BuildContext& ctx, bool logErrors = true);
}  // namespace detail

}  // namespace eng
