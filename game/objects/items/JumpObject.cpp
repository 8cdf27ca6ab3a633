/*
 * Pushes the cat straight up by AddJumpForce through its rigid body. The animation and sound sit
 * outside the player check, so they also run when the matching object is no PlayerObject or has no
 * body.
 */
#include "objects/items/JumpObject.hpp"

#include "engine/physics/RigidBody2D.hpp"
#include "framework/music/MusicMgr.hpp"
#include "objects/PlayerObject.hpp"

[[maybe_unused]] static const bool registered =
    ItemComponent<JumpObject>("JumpObject").Field("AddJumpForce", &JumpObject::AddJumpForce).Field("anim", &JumpObject::anim);

void JumpObject::ExcuteEffect(BaseObject* obj) {
  if (auto* player = dynamic_cast<PlayerObject*>(obj))
    if (eng::RigidBody2D* body = player->R2d()) body->AddForce({0, AddJumpForce}, eng::ForceMode::Force);
  if (eng::Animator* a = anim.get()) a->Play("On");
  MusicMgr::Instance()->PlaySound("弹簧_1", false, false);
}
