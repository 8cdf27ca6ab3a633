#pragma once
// Questions about the state dump's UI part: panel states and the controls of one panel.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace uidump {

using Json = nlohmann::ordered_json;

// "loading", "shown", "hidden", "cancelled", or "none" for a panel never asked for.
inline std::string PanelState(const Json& dump, std::string_view panel) {
  const Json& panels = dump["panels"];
  auto it = panels.find(std::string(panel));
  return it == panels.end() ? "none" : it->get<std::string>();
}

// The dump entries of `panel` whose object is called `name`, in hierarchy order.
inline std::vector<Json> Controls(const Json& dump, std::string_view panel, std::string_view name) {
  std::vector<Json> out;
  for (const Json& c : dump["controls"])
    if (c["panel"] == panel && c["name"] == name) out.push_back(c);
  return out;
}

// The first such entry; an empty object when there is none.
inline Json Control(const Json& dump, std::string_view panel, std::string_view name) {
  auto all = Controls(dump, panel, name);
  return all.empty() ? Json::object() : all.front();
}

}  // namespace uidump
