/*
 * Makes the cat while the level is being created, moves it to the spawn point and then initialises
 * it.
 */
#include "objects/CharacterPosObject.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "objects/PlayerObject.hpp"

URGE_COMPONENT(CharacterPosObject).Field("PlayerObj", &CharacterPosObject::PlayerObj);

void CharacterPosObject::OnCreate() {
  auto tpl = PlayerObj.empty() ? nullptr : eng::Assets::Load<eng::Template>(PlayerObj);
  eng::SceneObject* cat = tpl ? eng::Instantiate(*tpl) : nullptr;
  PlayerObject* player = cat ? cat->GetComponent<PlayerObject>() : nullptr;
  if (!player) {
    eng::LogError(object().path() + ": the spawn point's cat template '" + PlayerObj + "' does not make a cat");
    // An object without a PlayerObject is removed again, not left standing in the level.
    if (cat) eng::World::Get().Destroy(cat);
    return;
  }
  cat->transform().setPosition(transform().position());
  // Registers the cat with LevelDataMgr at once, without waiting for its own start-up.
  player->Init();
}
