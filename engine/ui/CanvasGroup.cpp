/*
 * Answers whether the groups at or above an object permit interaction or raycasts, with one upward
 * walk shared by both questions.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

namespace {

template <bool CanvasGroup::*Flag>
bool allowed(const SceneObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->object().GetComponent<CanvasGroup>();
    // Tests enabled() alone, so a group's active state plays no part; the first refusal settles
    // it.
    if (g && g->enabled() && !(g->*Flag)) return false;
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& obj) { return allowed<&CanvasGroup::interactable>(obj); }

bool CanvasGroup::AllowsRaycasts(const SceneObject& obj) { return allowed<&CanvasGroup::blocksRaycasts>(obj); }

}  // namespace eng
