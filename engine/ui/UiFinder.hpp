#pragma once
// Lookups over the UI trees for scripted input and the state dump (not for every frame).
#include <functional>

namespace eng {

class SceneObject;
class TextGraphic;

class UiFinder {
 public:
  // A control: an object with an enabled component that takes touches.
  // Walks over live objects; the visitors must not add or destroy objects.
  static bool IsControl(const SceneObject& obj);
  // A control's own label: the first text graphic on the object itself, else the first
  // below it in hierarchy order, not looking inside other controls. `activeOnly` passes
  // over inactive objects and disabled labels.
  static const TextGraphic* OwnLabel(const SceneObject& obj, bool activeOnly);
  // Every object under a canvas (the canvas's own object included), in hierarchy order,
  // inactive ones too.
  static void ForEachUnderCanvases(const std::function<void(SceneObject&)>& visit);
  // The active control drawn last (on top) of those `match` accepts, over the active
  // canvases; null when none.
  static SceneObject* TopmostControl(const std::function<bool(SceneObject&)>& match);
};

}  // namespace eng
