#pragma once
// One button of the level list: its caption, and whether the level may be entered.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

class LevelButton : public eng::Component {
 public:
  eng::Ref<eng::TextLabel> txt;
  eng::Ref<eng::Button> btn;
  eng::Ref<eng::SceneObject> lockIcon;  // shown on locked levels

  void Init(int id);

 private:
  void Enter();
  int id = 0;
  bool IsCanEnter = false;
};
