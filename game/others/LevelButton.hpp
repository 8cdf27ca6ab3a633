#pragma once
// One button of the level list: its caption, and whether the level may be entered. A locked
// level's caption ("Locked" in English) is set smaller than a level's number, and smaller still
// where a language's word would not leave the tile a margin.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/text/TextBlock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"

class LevelButton : public eng::Component {
 public:
  eng::Ref<eng::TextLabel> txt;
  eng::Ref<eng::Button> btn;
  eng::Ref<eng::SceneObject> lockIcon;  // shown on locked levels
  float lockedFontSize = 38;            // canvas units
  float lockedMaxWidth = 0.6f;          // of the tile's width, the most the locked caption takes

  void Init(int id);

 private:
  void Enter();
  // The locked caption's size: lockedFontSize, or less where the text would be wider than allowed.
  float LockedCaptionSize(const std::string& shown);

  int id = 0;
  bool IsCanEnter = false;
  float captionFontSize_ = 0;  // for levels that may be entered
  eng::TextBlock measure_;
};
