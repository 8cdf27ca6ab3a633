#pragma once
// The UI's part of the state dump:
//   "controls": every control and label under a canvas, in hierarchy order, each
//       { "panel", "name", "kind", "active", "text"?, "value"? } ("text" for labels and
//       controls with a caption; "value" for toggles, sliders and dropdowns);
//   "texts": name -> text of every active label, the first in hierarchy order where several
//       share a name.
// The game says which panel an object belongs to, and which labels count as shown.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class SceneObject;

class UiStateDump {
 public:
  // Panel name of an object; empty for none (written as null).
  using PanelNameResolver = std::function<std::string(const SceneObject&)>;
  // Whether an active label is listed in "texts".
  using TextFilter = std::function<bool(const SceneObject&)>;

  // Set once by the game at start-up; without them objects have no panel and every label counts.
  static void SetPanelNameResolver(PanelNameResolver resolver);
  static void SetTextFilter(TextFilter filter);
  // Sets "controls" and "texts" in `dump`, replacing any already there.
  static void Write(nlohmann::ordered_json& dump);
};

}  // namespace eng
