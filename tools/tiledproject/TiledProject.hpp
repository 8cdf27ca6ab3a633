#pragma once
// The Tiled project that lets a level designer pick our templates from a list: every
// placeable template under <assets>/resources becomes an object type (Tiled 1.8 reads them from
// the object types file) and a class of the same name (Tiled 1.9 and later), whose members are
// the fields a designer sets on the template's components (as the designer fields file lists
// them: "field", or "Type.field" where two components share a name; vectors as "field[0]"...),
// with their kinds and the values a copy of the template starts with.
//
// Placeable: an object template (not an animation) in a folder of resources, except UI/ and
// Sound/; a template made only by code says "placeable": false at its top level.
#include <filesystem>
#include <string>
#include <vector>

namespace tiledproject {

inline constexpr const char* kProjectFile = "urgecat.tiled-project";
inline constexpr const char* kObjectTypesFile = "urgecat.objecttypes.json";
// Per template, the fields a level designer sets (the rest is wiring the template does):
// { "Items/Gear": ["StartPos", "EndPos", "MoveSpeed"], "Items/Box": [] }. Every placeable
// template must be listed, so a new one is a decision, not an accident.
inline constexpr const char* kDesignerFieldsFile = "urgecat.designer-fields.json";

struct Output {
  std::string project;      // <assets>/urgecat.tiled-project
  std::string objectTypes;  // <assets>/urgecat.objecttypes.json
};

// Template paths as maps name them ("Items/Box"), sorted.
std::vector<std::string> PlaceableTemplates(const std::filesystem::path& assets);

// Both files' text. A template that cannot be read, or names an unknown component, is a
// problem (and left out).
Output Generate(const std::filesystem::path& assets, std::vector<std::string>& problems);

}  // namespace tiledproject
