/*
 * Turns the custom properties of a piece of Tiled JSON into parts of an object description.
 * ReadTiledProperties converts each value by its declared type, lets takeOption claim the reserved
 * names, and puts the rest under "set" as fields. Items named like "field[3]" are gathered first
 * and become lists after the last property, since they may come in any order. Faults go to
 * ctx.errors and the reading goes on, so `desc` may be partly filled when the result is false.
 */
#include "engine/tiled/TiledProperties.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/JsonValue.hpp"
#include "engine/tiled/TiledTilesets.hpp"

namespace eng {

namespace {

// A missing type counts as "string", and a type without a branch of its own passes its value on
// unchecked. ctx.objectIds must already hold the ids of the whole map, or a reference to a later
// object would be refused.
bool convertValue(const Json& prop, Json& out, TiledContext& ctx, const std::string& where) {
  std::string type = JsonValueOr<std::string>(prop, "type", std::string("string"));
  const std::string name = JsonValueOr<std::string>(prop, "name", std::string());
  auto it = prop.find("value");
  if (it == prop.end()) return ctx.Fail(where + ": property '" + name + "' has no value");
  const Json& v = *it;
  if (type == "object") {
    if (!v.is_number_integer()) return ctx.Fail(where + ": property '" + name + "' must hold an object id");
    long long id = v.get<long long>();
    // In Tiled, id 0 means that no object is chosen; it becomes null, as an empty colour or file
    // does below.
    if (id == 0) return out = nullptr, true;
    if (!ctx.objectIds.count(id))
      return ctx.Fail(where + ": property '" + name + "' refers to object " + std::to_string(id) + ", which is not in the map");
    std::string ref = std::to_string(id);
    ref.insert(ref.begin(), '#');
    out = std::move(ref);
    return true;
  }
  if (type == "color") {
    if (!v.is_string()) return ctx.Fail(where + ": property '" + name + "' must be a colour");
    std::string s = v.get<std::string>();
    if (s.empty()) return out = nullptr, true;
    out = TiledColor(s);
    return true;
  }
  if (type == "file") {
    if (!v.is_string()) return ctx.Fail(where + ": property '" + name + "' must be a file");
    out = v.get<std::string>().empty() ? Json(nullptr) : Json(TiledAssetPath(ctx.folder, v.get<std::string>()));
    return true;
  }
  out = v;
  return true;
}

// "Type.field[3]" -> key "Type.field", index 3; -1 without an index.
bool splitIndex(const std::string& name, std::string& key, int& index) {
  index = -1;
  key = name;
  if (name.empty() || name.back() != ']') return true;
  size_t open = name.rfind('[');
  if (open == std::string::npos || open == 0) return false;
  std::string digits = name.substr(open + 1, name.size() - open - 2);
  // For "Path[12]" the digits are "12" and the key is "Path". The limit of six digits keeps stoi
  // from overflowing and a list from growing past a million items.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::stoi(digits);
  key = name.substr(0, open);
  return true;
}

// The whole name is compared, so "tag" is the object's own tag while "Sign.tag" goes on to become
// a field. A reserved name with a bad value returns false with `taken` still true, and the caller
// skips it.
bool takeOption(const std::string& name, const Json& v, Json& desc, TiledObjectOptions& o, TiledContext& ctx,
                const std::string& where, bool& taken) {
  taken = true;
  auto bad = [&](const char* what) { return ctx.Fail(where + ": property '" + name + "' must be " + what); };
  if (name == "tag") {
    if (!v.is_string()) return bad("a string");
    desc["tag"] = v;
  } else if (name == "layer") {
    if (!v.is_string() && !v.is_number_integer()) return bad("a layer name");
    desc["layer"] = v;
  } else if (name == "active") {
    if (!v.is_boolean()) return bad("true or false");
    desc["active"] = v;
  } else if (name == "pointsField") {
    if (!v.is_string() || v.get<std::string>().empty()) return bad("a field name");
    o.pointsField = v.get<std::string>();
  } else if (name == "pointsSpace") {
    if (v != "local" && v != "world") return bad("\"local\" or \"world\"");
    o.pointsInWorld = v == "world";
  } else if (name == "sizeField") {
    if (!v.is_string()) return bad("a field name");
    o.sizeField = v.get<std::string>();
  } else if (name == "boxes3D") {
    if (!v.is_boolean()) return bad("true or false");
    o.boxes3D = v.get<bool>();
  } else {
    taken = false;
  }
  return true;
}

// "EndPos" and "GearMacObject.EndPos" name one field: the two may both be set only to one value.
void refuseConflictingSpellings(const Json& desc, TiledContext& ctx, const std::string& where) {
  auto set = desc.find("set");
  if (set == desc.end()) return;
  for (auto it = set->begin(); it != set->end(); ++it) {
    size_t dot = it.key().find('.');
    if (dot == std::string::npos) continue;
    // Only a dotted name and its bare form are compared: "Door.Speed" and "Lift.Speed" may differ.
    // When the values are equal, both entries stay.
    auto plain = set->find(it.key().substr(dot + 1));
    if (plain != set->end() && *plain != *it)
      ctx.Fail(where + ": properties '" + plain.key() + "' and '" + it.key() + "' set one field to different values");
  }
}

}  // namespace

std::string TiledColor(const std::string& tiled) {
  // Tiled writes alpha first, so "#80ff0000" becomes "#ff000080". A colour without alpha, such as
  // "#ff0000", is returned as it came.
  if (tiled.size() != 9 || tiled[0] != '#') return tiled;
  std::string out;
  out.reserve(9);
  out.push_back('#');
  out.append(tiled, 3, 6);
  out.append(tiled, 1, 2);
  return out;
}

bool ReadTiledProperties(const Json& tiled, Json& desc, TiledObjectOptions& options, TiledContext& ctx,
                         const std::string& where) {
  auto props = tiled.find("properties");
  if (props == tiled.end()) return true;
  if (!props->is_array()) return ctx.Fail(where + ": \"properties\" must be a list");
  std::map<std::string, std::vector<Json>> lists;
  std::map<std::string, std::vector<bool>> present;
  // Every property is looked at, so that one reading names all the bad ones.
  size_t faults = ctx.errors.size();
  for (const Json& p : *props) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      ctx.Fail(where + ": a property without a name");
      continue;
    }
    std::string name = p["name"].get<std::string>();
    Json value;
    if (!convertValue(p, value, ctx, where)) continue;
    bool taken = false;
    if (!takeOption(name, value, desc, options, ctx, where, taken) || taken) continue;
    std::string key;
    int index = -1;
    if (!splitIndex(name, key, index)) {
      ctx.Fail(where + ": property '" + name + "': bad list index");
      continue;
    }
    if (index < 0) {
      // A repeated name keeps its last value. A list with the same key, written after the loop,
      // replaces it.
      desc["set"][key] = std::move(value);
      continue;
    }
    auto& items = lists[key];
    auto& seen = present[key];
    // Skipped places are filled with null; `seen` tells them from items that were given but
    // converted to null, such as an unset object reference.
    if (items.size() <= static_cast<size_t>(index)) items.resize(index + 1), seen.resize(index + 1, false);
    items[index] = std::move(value);
    seen[index] = true;
  }
  for (auto& [key, items] : lists) {
    auto& seen = present[key];
    size_t gap = std::find(seen.begin(), seen.end(), false) - seen.begin();
    // Tiled saves only what a designer changed, so one half of a vector may come alone: the
    // other half (null here) keeps the template's value. Lists of other things need every item.
    bool numbers = std::all_of(items.begin(), items.end(), [](const Json& v) { return v.is_null() || v.is_number(); });
    // With only [1] = 5 given, the items are [null, 5] and pass as numbers. With only [1] = "x",
    // the gap at 0 is a fault. When nothing is missing, `gap` equals the size.
    if (gap < seen.size() && !numbers)
      ctx.Fail(where + ": list property '" + key + "' has no item [" + std::to_string(gap) + "]");
    else desc["set"][key] = Json(items);
  }
  // Runs once the lists are in place, so that list fields are compared too.
  refuseConflictingSpellings(desc, ctx, where);
  // ctx.errors is shared by the whole map and may have held faults before, so only its growth
  // during this call counts.
  return ctx.errors.size() == faults;
}

}  // namespace eng
