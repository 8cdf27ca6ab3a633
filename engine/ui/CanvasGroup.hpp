#pragma once
// Settings for a whole subtree: its alpha multiplies the drawing of everything below it, a
// group that is not interactable makes every control below it inert, and one that does not
// block raycasts lets touches pass through the subtree to what lies beneath. Panels fade
// with it.
#include "engine/core/Component.hpp"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Walks up from `obj`: false when an enabled group at or above it says no.
  static bool AllowsInteraction(const SceneObject& obj);
  // The same for touches: false when an enabled group at or above it does not block raycasts.
  static bool AllowsRaycasts(const SceneObject& obj);
};

}  // namespace eng
