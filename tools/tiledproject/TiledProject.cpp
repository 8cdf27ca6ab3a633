/*
 * Turns the object templates on disk into the text of the two Tiled files. Generate takes the
 * sorted template paths, has ClassBuilder flatten each template and the ones it is made from into
 * "Type.field" members with default values, narrows those to what the designer fields file offers,
 * and writes the same property list into both outputs. Problems gather in one shared vector and
 * don't stop the run: a template that fails is left out and the next one is tried.
 */
#include "tiledproject/TiledProject.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace tiledproject {

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Bounds the chain of "template" links, so templates that name each other in a circle end in a
// problem instead of endless recursion. Depths 0 to 16 pass, which allows a chain of 17 files.
constexpr int kMaxTemplateDepth = 16;

// Parses without exceptions: malformed or empty text gives a discarded value, which is reported as
// false just like a file that can't be opened.
bool readJson(const fs::path& file, Json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = Json::parse(text.str(), nullptr, false);
  return !out.is_discarded();
}

bool isObjectTemplate(const Json& root) {
  return root.is_object() && !root.contains("clips") &&
         (root.contains("components") || root.contains("children") || root.contains("template"));
}

// The template's own value for a field, in the field's editor kind; null when it has none
// that the editor could show.
Json templateValue(const Json& v, const eng::FieldShape& shape) {
  // The shape's current value decides the form: an array here means only an array of floats with
  // the same count is taken, so [1, 2] fits a two-number vector and [1, 2, 3] gives null.
  if (shape.value.is_array()) {
    // A vector's numbers; a list keeps its one offered item.
    if (shape.kind != "float" || !v.is_array() || v.size() != shape.value.size()) return nullptr;
    Json list = shape.value;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return nullptr;
      list[i] = eng::detail::ShortestDouble(v[i].get<float>());
    }
    return list;
  }
  // Null tells the callers to keep the value they already have, so a mismatch is no error. An int
  // field refuses 2.0, while a float field accepts 2.
  if (shape.kind == "bool") return v.is_boolean() ? v : Json();
  if (shape.kind == "int") return v.is_number_integer() ? v : Json();
  if (shape.kind == "float") return v.is_number() ? Json(eng::detail::ShortestDouble(v.get<float>())) : Json();
  if (shape.kind == "string") return v.is_string() ? v : Json();
  if (shape.kind == "color") {
    eng::Color c;
    eng::BuildContext ctx;
    std::string err;
    return eng::FieldCodec<eng::Color>::Read(v, c, ctx, err) ? Json(eng::EditorColor(c)) : Json();
  }
  return nullptr;  // references: a template's paths mean nothing in a map
}

// While a template is built, `name` is the full "Type.field"; offered() may shorten it to the
// field alone. An array `value` stands for several editor properties.
struct Member {
  std::string name, kind;
  Json value;
};

// Holds no state per template, so one builder serves them all. It keeps a reference to `problems`,
// which must outlive it.
class ClassBuilder {
 public:
  ClassBuilder(const fs::path& resources, std::vector<std::string>& problems) : resources_(resources), problems_(problems) {}

  // The members of the template's root object: its components' fields, then what its
  // "set" (and that of the templates it is made from) gives them.
  bool Build(const std::string& path, std::vector<Member>& members, int depth = 0) {
    Json root;
    if (depth > kMaxTemplateDepth || !readJson(resources_ / (path + ".json"), root) || !isObjectTemplate(root))
      return problems_.push_back(path + ": not a readable object template"), false;
    // The inner template goes first, so its members exist before this one's "set" is applied and
    // the outermost "set" wins: a field defaulting to 1, set to 2 by the inner template and to 5
    // by the outer one, ends as 5. On failure `members` may be partly filled, and the caller has
    // to drop it.
    if (auto inner = root.find("template"); inner != root.end()) {
      if (!inner->is_string() || !Build(inner->get<std::string>(), members, depth + 1)) return false;
    }
    if (auto list = root.find("components"); list != root.end() && list->is_array())
      for (const Json& c : *list)
        if (!AddComponent(path, c, members)) return false;
    if (auto set = root.find("set"); set != root.end() && set->is_object())
      for (auto it = set->begin(); it != set->end(); ++it) Override(it.key(), *it, members);
    return true;
  }

 private:
  bool AddComponent(const std::string& path, const Json& desc, std::vector<Member>& members) {
    std::string typeName = desc.is_object() ? desc.value("type", std::string()) : std::string();
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(typeName);
    if (!type) return problems_.push_back(path + ": unknown component type '" + typeName + "'"), false;
    // A newly made component supplies the defaults: each field's shape is read from it, and the
    // description replaces a value only where it converts.
    std::shared_ptr<eng::Component> fresh = type->make();
    for (const eng::FieldInfo& f : type->fields) {
      if (!f.shape) continue;
      eng::FieldShape shape = f.shape(*fresh);
      if (shape.kind.empty()) continue;
      Json value = shape.value;
      if (auto it = desc.find(f.name); it != desc.end())
        if (Json own = templateValue(*it, shape); !own.is_null()) value = std::move(own);
      std::string name = type->name + "." + f.name;
      auto known = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
      // The first component to claim a name keeps it, including one that came from an inner
      // template.
      if (known != members.end()) continue;  // a second component of one type shares the names
      members.push_back({name, shape.kind, std::move(value)});
    }
    return true;
  }

  static void Override(const std::string& key, const Json& v, std::vector<Member>& members) {
    for (Member& m : members) {
      // A bare key reaches that field in every component that has it, while "Type.field" reaches
      // one. The member's present value serves as the shape, so a "set" can't change a vector's
      // size.
      bool named = m.name == key || m.name.substr(m.name.find('.') + 1) == key;
      if (!named) continue;
      eng::FieldShape shape{m.kind, m.value};
      if (Json own = templateValue(v, shape); !own.is_null()) m.value = std::move(own);
    }
  }

  fs::path resources_;
  std::vector<std::string>& problems_;
};

// The members a designer sets, in the order the fields file lists them, each under one name:
// the file's spelling ("EndPos", or "CameraRig.follow"), made "Type.field" where a plain name
// fits two components. Everything else is the template's wiring and stays out of the editor.
std::vector<Member> offered(const std::string& path, const std::vector<Member>& members, const Json& offers,
                            std::vector<std::string>& problems) {
  auto field = [](const std::string& name) { return name.substr(name.find('.') + 1); };
  std::vector<Member> out;
  for (const Json& entry : offers) {
    if (!entry.is_string()) {
      problems.push_back(path + ": the fields file lists something that is not a field name");
      continue;
    }
    const std::string wanted = entry.get<std::string>();
    size_t found = 0;
    for (const Member& m : members) {
      if (m.name != wanted && field(m.name) != wanted) continue;
      // Counts over all members, not just the offered ones. With A.speed, B.speed and A.size, the
      // entry "speed" yields both A.speed and B.speed, "size" yields size, and "A.size" stays as
      // written.
      size_t sharing = std::count_if(members.begin(), members.end(), [&](const Member& o) { return field(o.name) == field(m.name); });
      out.push_back({sharing > 1 || wanted == m.name ? m.name : field(m.name), m.kind, m.value});
      ++found;
    }
    if (found == 0) problems.push_back(path + ": the fields file offers '" + wanted + "', which no component of it has");
  }
  return out;
}

// Members as editor properties: a vector's numbers one by one.
Ordered properties(const std::vector<Member>& members) {
  Ordered list = Ordered::array();
  for (const Member& m : members) {
    // A member EndPos holding [3, 4] becomes EndPos[0] = 3 and EndPos[1] = 4; an empty array adds
    // no property.
    if (m.value.is_array()) {
      for (size_t i = 0; i < m.value.size(); ++i)
        list.push_back({{"name", m.name + "[" + std::to_string(i) + "]"}, {"type", m.kind}, {"value", m.value[i]}});
    } else {
      list.push_back({{"name", m.name}, {"type", m.kind}, {"value", m.value}});
    }
  }
  return list;
}

// A colour per folder, so the kinds of objects tell apart on the map.
std::string folderColor(const std::string& path) {
  std::string folder = path.substr(0, path.find('/'));
  if (folder == "Items") return "#ffe57a1f";
  if (folder == "Objects") return "#ff3a7bd5";
  if (folder == "Backgrounds") return "#ff5aa05a";
  return "#ffa0a0a4";
}

}  // namespace

std::vector<std::string> PlaceableTemplates(const fs::path& assets) {
  fs::path resources = assets / "resources";
  std::vector<std::string> found;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the walk just ends
  // with what was found so far.
  for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path relative = fs::relative(it->path(), resources);
    std::string folder = relative.begin()->string();
    if (relative.parent_path().empty() || folder == "UI" || folder == "Sound") continue;
    Json root;
    // isObjectTemplate must come before value(), which throws on JSON that isn't an object.
    if (!readJson(it->path(), root) || !isObjectTemplate(root) || root.value("placeable", true) == false) continue;
    found.push_back(relative.replace_extension().generic_string());
  }
  // Directory order is unspecified, and both the class ids and the order of the output follow this
  // list. Sorting keeps the text the same between runs, which the exact comparison of --check
  // relies on.
  std::sort(found.begin(), found.end());
  return found;
}

Output Generate(const fs::path& assets, std::vector<std::string>& problems) {
  ClassBuilder builder(assets / "resources", problems);
  Json fields;
  if (!readJson(assets / kDesignerFieldsFile, fields) || !fields.is_object()) {
    problems.push_back(std::string(kDesignerFieldsFile) + ": missing, or not a JSON object of template -> field names");
    // With an empty object the loop still runs, and each template that builds is then reported as
    // not listed.
    fields = Json::object();
  }
  Ordered classes = Ordered::array();
  Ordered objectTypes = Ordered::array();
  int id = 0;
  for (const std::string& path : PlaceableTemplates(assets)) {
    std::vector<Member> members;
    if (!builder.Build(path, members)) continue;
    auto offers = fields.find(path);
    // An empty list is a valid answer: the template still gets its class, with no members.
    if (offers == fields.end() || !offers->is_array()) {
      problems.push_back(path + ": not in " + kDesignerFieldsFile + " (list the fields a designer sets, or [])");
      continue;
    }
    Ordered props = properties(offered(path, members, *offers, problems));
    classes.push_back({{"color", folderColor(path)},
                       {"drawFill", true},
                       {"id", ++id},
                       {"members", props},
                       {"name", path},
                       {"type", "class"},
                       {"useAs", {"object"}}});
    objectTypes.push_back({{"color", folderColor(path)}, {"name", path}, {"properties", props}});
  }
  Ordered project = {{"automappingRulesFile", ""}, {"commands", Ordered::array()},        {"extensionsPath", "extensions"},
                     {"folders", {"scenes"}},      {"objectTypesFile", kObjectTypesFile}, {"propertyTypes", classes}};
  return {project.dump(4) + "\n", objectTypes.dump(4) + "\n"};
}

}  // namespace tiledproject
