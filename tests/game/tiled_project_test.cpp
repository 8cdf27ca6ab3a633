// The shipped Tiled project is what the generator makes of today's templates and field
// tables, and it offers every placeable template with its fields, kinds and starting values.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/App.hpp"
#include "support/TempDir.hpp"
#include "tiledproject/TiledProject.hpp"

namespace {

// The generator is run on the shipped assets and on a small made-up assets folder, and its JSON is
// compared with the committed files, with the templates' own values and with the problems it
// should report. Generate returns the project and the object types as text and appends its
// complaints to a vector passed in by the caller. Each test calls InstallModules before Generate,
// and that order has to stay.
const std::filesystem::path kAssets = URGECAT_SOURCE_ASSETS;

// Read in binary, so the comparison with the generated text is byte for byte and a changed line
// ending counts as a difference.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns a copy of the first member with that name, or a null json when there is none, which
// callers test with is_null(). The class must have a "members" list, as indexing a const json with
// a missing key is undefined.
nlohmann::json member(const nlohmann::json& cls, const std::string& name) {
  for (const auto& m : cls["members"])
    if (m["name"] == name) return m;
  return nullptr;
}

}  // namespace

TEST(TiledProject, TheShippedFilesAreTheGeneratorsOutput) {
  eng::App::InstallModules();
  std::vector<std::string> problems;
  tiledproject::Output out = tiledproject::Generate(kAssets, problems);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  const char* hint = "out of date: run  cmake --build build/debug --target tiled-project  and commit the result";
  EXPECT_EQ(readAll(kAssets / tiledproject::kProjectFile), out.project) << tiledproject::kProjectFile << " is " << hint;
  EXPECT_EQ(readAll(kAssets / tiledproject::kObjectTypesFile), out.objectTypes)
      << tiledproject::kObjectTypesFile << " is " << hint;
}

TEST(TiledProject, EveryPlaceableTemplateIsAClassWithItsFieldsKindsAndValues) {
  eng::App::InstallModules();
  std::vector<std::string> problems;
  auto project = nlohmann::json::parse(tiledproject::Generate(kAssets, problems).project);
  std::map<std::string, nlohmann::json> classes;
  // Keyed by name, so two classes of the same name would collapse into one entry and show up as a
  // wrong size in the count further down.
  for (const auto& c : project["propertyTypes"]) classes[c["name"]] = c;
  for (const char* path :
       {"Items/Box",           "Items/Stone",        "Items/Toilet",     "Items/Tip",          "Items/Trap",
        "Items/TrapBlock",     "Items/Spring",       "Items/EndToilet",  "Objects/SpawnPoint", "Objects/CameraPath",
        "Objects/LevelCamera", "Backgrounds/Meadow", "Backgrounds/Town", "Backgrounds/Garden", "Items/Gear",
        "Items/GearSwitch",    "Items/Fire",         "Items/FireSwitch", "Items/PushStone",    "Enemies/Dude",
        "Enemies/Frog"}) {
    // This has to come before the indexing below: operator[] on a map inserts an entry for an
    // unknown path, which would distort the count that follows.
    ASSERT_TRUE(classes.count(path)) << path;
    EXPECT_EQ(classes[path]["useAs"], nlohmann::json::array({"object"})) << path;
  }
  // The list above names the paths that must be present; the equal count also catches a placeable
  // template that is not in that list but got no class.
  EXPECT_EQ(classes.size(), tiledproject::PlaceableTemplates(kAssets).size());
  for (const char* hidden :
       {"Objects/Cat", "Objects/Bubble", "Enemies/DudeBullet", "UI/Canvas", "Items/SpringAnim", "Sound/soundObj", "PersimmonObj"})
    EXPECT_FALSE(classes.count(hidden)) << hidden << " is made by code, or is no object template";

  // The template's own value of a component's field, as its file has it.
  auto own = [](const char* cls, const char* type, const char* field) {
    // Expected values are read from the template file, so retuning a template does not break this
    // test. A missing component or field comes back as null, which the loop below reports as a
    // value the template no longer sets.
    auto tpl = nlohmann::json::parse(readAll(kAssets / "resources" / (std::string(cls) + ".json")));
    for (const auto& c : tpl["components"])
      if (c.value("type", "") == type) return c.value(field, nlohmann::json());
    return nlohmann::json();
  };
  // A dotted name has its component in front, and a name ending in [0] stands for the first item
  // of a list field, so EndPos[0] is compared with element 0 of the template's EndPos. An object
  // reference that is not set is expected as 0.
  struct Case {
    const char* cls;
    const char* name;
    const char* kind;
    nlohmann::json value;
  } cases[] = {
      {"Items/Tip", "content", "string", ""},  // a fresh component's: the template leaves it
      {"Items/Spring", "AddJumpForce", "float", own("Items/Spring", "JumpObject", "AddJumpForce")},
      {"Objects/CameraPath", "MoveSpeed", "float", own("Objects/CameraPath", "CameraFollowObject", "MoveSpeed")},
      {"Objects/LevelCamera", "CameraRig.confine", "bool", false},  // spelt as the maps have it
      {"Objects/LevelCamera", "CameraFollow.Camerafollow", "object", 0},
      {"Items/Gear", "addValue", "float", own("Items/Gear", "GearMacObject", "addValue")},
      {"Items/FireSwitch", "FireObjectsList[0]", "object", 0},  // a list, by its first item
      {"Items/Gear", "EndPos[0]", "float", own("Items/Gear", "GearMacObject", "EndPos")[0]},
  };
  for (const Case& c : cases) {
    nlohmann::json m = member(classes[c.cls], c.name);
    ASSERT_FALSE(m.is_null()) << c.cls << " " << c.name;
    EXPECT_EQ(m["type"], c.kind) << c.name;
    ASSERT_FALSE(c.value.is_null()) << c.name << ": the template no longer sets it";
    EXPECT_EQ(m["value"], c.value) << c.name;
  }
  // One name per field, and none of the template's own wiring.
  for (const auto& [path, cls] : classes)
    for (const auto& m : cls["members"]) {
      std::string name = m["name"];
      // These are searched as case-sensitive substrings, so "anim" rules out a name that has it
      // anywhere, while "Animator." matches only with its dot.
      for (const char* wiring : {"TagType", "RigidBody2D.", "Collider2D.", "Animator.", "animator", "anim", "effector"})
        EXPECT_EQ(name.find(wiring), std::string::npos) << path << " offers " << name;
      // For "CameraRig.confine" this looks for a plain "confine" in the same class; finding it
      // would mean one field is offered twice.
      if (size_t dot = name.find('.'); dot != std::string::npos) {
        EXPECT_TRUE(member(cls, name.substr(dot + 1)).is_null()) << path << ": " << name << " under two names";
      }
    }
  EXPECT_EQ(project["objectTypesFile"], tiledproject::kObjectTypesFile) << "Tiled 1.8 lists object types from it";
}

TEST(TiledProject, ANewTemplateShowsUpAndABrokenOneIsNamed) {
  eng::App::InstallModules();
  TempDir dir;
  dir.Write("assets/resources/Mechanisms/Gear.json",
            R"({"name": "Gear", "components": [{"type": "TrapObject", "addValue": 3}, {"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]})");
  dir.Write("assets/resources/Mechanisms/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
  dir.Write("assets/resources/Mechanisms/OnlyByCode.json", R"({"placeable": false, "components": []})");
  dir.Write("assets/resources/Mechanisms/Unlisted.json", R"({"name": "Unlisted", "components": [{"type": "TrapObject"}]})");
  // Gear lists one field that no component has, and Broken has an empty list so that its unknown
  // component is its only fault. Unlisted is left out on purpose, and OnlyByCode needs no entry
  // because it declares itself not placeable.
  dir.Write(std::string("assets/") + tiledproject::kDesignerFieldsFile,
            R"({"Mechanisms/Gear": ["addValue", "color", "Nonsense"], "Mechanisms/Broken": []})");
  std::vector<std::string> problems;
  auto project = nlohmann::json::parse(tiledproject::Generate(dir / "assets", problems).project);
  // Only Gear becomes a class: the broken, the unlisted and the non-placeable template each yield
  // none. The assertion protects the index 0 below.
  ASSERT_EQ(project["propertyTypes"].size(), 1u);
  const auto& gear = project["propertyTypes"][0];
  EXPECT_EQ(gear["name"], "Mechanisms/Gear");
  EXPECT_EQ(member(gear, "addValue")["value"], 3);
  // The template's color is red, green, blue, alpha from 0 to 1, so [1, 0, 0, 1] becomes alpha ff
  // first, then ff, 00, 00.
  EXPECT_EQ(member(gear, "color")["value"], "#ffff0000") << "Tiled's #AARRGGBB";
  EXPECT_TRUE(member(gear, "addForce").is_null()) << "offered only as the fields file lists";
  std::vector<std::string> expected = {
      "Mechanisms/Broken: unknown component type 'NoSuchThing'",
      "Mechanisms/Gear: the fields file offers 'Nonsense', which no component of it has",
      std::string("Mechanisms/Unlisted: not in ") + tiledproject::kDesignerFieldsFile + " (list the fields a designer sets, or [])"};
  // Sorting makes the check independent of the order in which templates are visited; the expected
  // list is already written in sorted order.
  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems, expected);
}
