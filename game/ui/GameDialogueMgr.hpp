#pragma once
// The cat's speech bubble: shows a text with the bubble's entry animation, reveals it one
// character at a time and hides the bubble a while after the last one. Game time throughout.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/TextLabel.hpp"

class GameDialogueMgr : public eng::Component {
 public:
  void Init(const std::string& content, eng::Color color, float everyshowTime);

  eng::Ref<eng::Animator> animator;  // on the bubble object, which is shown and hidden
  eng::Ref<eng::TextLabel> txtDialogue;
  float afterFinishHideTime = 1.5f;

 protected:
  void OnFrame() override;

 private:
  int maxLength = 0;
  float everyCharShowTime = 0;
  float lastAddCharTime = 0;
};
