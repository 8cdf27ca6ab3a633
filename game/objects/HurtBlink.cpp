/*
 * Polls the cat's time since its last hurt after each frame and derives the body's colour from it,
 * so no blink timer is kept here. tinted_ makes the end of a blink, or death, restore white once.
 */
#include "objects/HurtBlink.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "objects/HitGrace.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(HurtBlink)
    .Field("player", &HurtBlink::player)
    .Field("flash", &HurtBlink::flash)
    .Field("period", &HurtBlink::period);

namespace {
const eng::Color kFlash{1, 0.45f, 0.4f, 1};
const eng::Color kFaded{1, 0.8f, 0.8f, 0.35f};
}  // namespace

void HurtBlink::OnStart() {
  sprite_ = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>());
  if (!player) {
    eng::Transform* parent = transform().parent();
    if (parent) player = eng::Ref<PlayerObject>(parent->object().GetComponent<PlayerObject>());
  }
}

void HurtBlink::OnAfterFrame() {
  eng::SpriteRenderer* sprite = sprite_.get();
  PlayerObject* cat = player.get();
  if (!sprite || !cat) return;
  float since = cat->SinceHurt();
  bool hurting = since >= 0 && since < HitGrace::kSeconds && !cat->IsDead;
  if (!hurting) {
    if (tinted_) sprite->color = eng::Color::White();
    tinted_ = false;
    return;
  }
  tinted_ = true;
  // Counts from the end of the flash: with a period of 0.16, 0.03 seconds in is shown, 0.13 is
  // past half and faded.
  bool faded = period > 0 && std::fmod(since - flash, period) > period / 2;
  sprite->color = since < flash ? kFlash : faded ? kFaded : eng::Color::White();
}
