#include "anim/PlayerUICheck.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/time/Random.hpp"
#include "engine/ui/UiRaycaster.hpp"
#include "framework/music/MusicMgr.hpp"
#include "ui/GameDialogueMgr.hpp"

URGE_COMPONENT(PlayerUICheck)
    .Field("_animPrefix", &PlayerUICheck::_animPrefix)
    .Field("_dialogueMgr", &PlayerUICheck::_dialogueMgr)
    .Field("dialogueText", &PlayerUICheck::dialogueText)
    .Field("_animator", &PlayerUICheck::_animator);

namespace {
const eng::Color kLightGrey{228 / 255.0f, 228 / 255.0f, 228 / 255.0f, 1};
}

void PlayerUICheck::OnStart() {
  eng::SceneObject* obj = eng::World::Get().Find("UICamera(Clone)");
  UICamera = eng::Ref<eng::Camera>(obj ? obj->GetComponent<eng::Camera>() : nullptr);
}

void PlayerUICheck::OnFrame() {
  if (eng::Input::touchCount() == 0) return;
  const eng::Touch& touch = eng::Input::GetTouch(0);
  if (touch.phase != eng::TouchPhase::Began) return;
  // A touch on a HUD control or panel belongs to the UI, not to the cat behind it.
  if (eng::UiRaycaster::Raycast(touch.position)) return;
  // The UI camera draws only the canvas; the world is shown by the main camera, so that one
  // turns the screen point into a world point.
  eng::Camera* world = eng::Camera::Main();
  if (!world) return;
  eng::Collider2D* hit = eng::Physics2D::ColliderAtPoint(world->ScreenToWorld(touch.position));
  if (hit && hit->object().CompareTag("PlayerUI")) {
    Excute();
    eng::Log("触发逻辑");
  }
}

void PlayerUICheck::Excute() {
  int n = eng::Random::Range(1, 4);
  std::string number = std::to_string(n);
  if (eng::Animator* anim = _animator.get()) anim->Play(_animPrefix + number);
  // With no lines the cat still reacts, but says nothing.
  if (!dialogueText.empty()) {
    int i = eng::Random::Range(0, static_cast<int>(dialogueText.size()));
    if (GameDialogueMgr* bubble = _dialogueMgr.get()) bubble->Init(dialogueText[i], kLightGrey, 0.15f);
  }
  MusicMgr::Instance()->PlaySound("猫叫_" + number, false, false);
}
