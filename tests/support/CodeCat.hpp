#pragma once
// A cat built in code for tests that need one without the cat's template: an object tagged
// "Player" on the layer "Player" with a dynamic body, a box collider whose bottom is the
// object's position (the feet, as the ground check expects) and a PlayerObject, set up as
// the spawn point does. Game test folders only (it includes game headers).
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "objects/PlayerObject.hpp"

inline PlayerObject* MakeCodeCat(eng::Vec2 feet, float mass = 1) {
  eng::SceneObject* cat = eng::World::Get().CreateObject("Cat");
  cat->setTag("Player");
  cat->setLayer(eng::layers::NameToLayer("Player"));
  cat->transform().setPosition({feet.x, feet.y, 0});
  auto* body = cat->AddComponent<eng::RigidBody2D>();
  body->setFixedRotation(true);
  body->setMass(mass);
  auto* box = cat->AddComponent<eng::BoxCollider2D>();
  box->setSize({0.8f, 0.8f});
  box->setOffset({0, 0.4f});
  box->setFriction(0);
  auto* player = cat->AddComponent<PlayerObject>();
  player->debugGroundCheck = false;
  player->Init();
  return player;
}
