#pragma once
// Tapping the cat: a touch that begins on a collider tagged "PlayerUI" plays one of the
// animations Anim1..Anim3, says a random line in the bubble and meows with the same number.
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

class GameDialogueMgr;

class PlayerUICheck : public eng::Component {
 public:
  std::string _animPrefix = "Anim";
  eng::Ref<GameDialogueMgr> _dialogueMgr;
  std::vector<std::string> dialogueText;
  eng::Ref<eng::Animator> _animator;

  eng::Camera* uiCamera() const { return UICamera.get(); }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Excute();

  eng::Ref<eng::Camera> UICamera;
};
