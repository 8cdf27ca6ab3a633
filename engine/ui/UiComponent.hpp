#pragma once
// Common base of every UI control and graphic: images, texts, buttons, toggles, sliders,
// dropdowns, input fields and scroll views. Panels keep their controls by this type.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class Canvas;
struct UiNode;

class UiComponent : public Component {
 public:
  // Where the object is on screen, in pixels; empty when no canvas is above it.
  Rect screenRect() const;
  // The object's node of the UI layout (rects in canvas units and pixels); false without a canvas.
  bool Locate(UiNode& out) const;
  // The outermost canvas above, or null.
  Canvas* canvas() const;

  // For the state dump: the kind's name ("button", "image" ...), or null to stay unlisted.
  virtual const char* dumpKind() const { return nullptr; }
  // The text the control shows as its caption; false when it has none.
  virtual bool Caption(std::string& /*out*/) const { return false; }
  // Adds kind-specific fields (a toggle's state, a slider's value) to a dump entry.
  virtual void DumpValue(nlohmann::ordered_json& /*entry*/) const {}
};

}  // namespace eng
