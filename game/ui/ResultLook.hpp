#pragma once
// Gives the result card the look of its view, so a win and a failure differ at a glance: the
// view's own group (heading and picture) is shown and the other's hidden, and the card and its
// header take the view's colour and picture. The texts stay the panel's.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

class ResultLook : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> winLook, failLook;
  eng::Ref<eng::Image> card, header;
  eng::Color winCardColor = eng::Color::White(), failCardColor = eng::Color::White();
  std::string winHeaderSprite, failHeaderSprite;

  void Show(bool win);
};
