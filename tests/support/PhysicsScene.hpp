#pragma once
// Helpers for physics tests: a clean world with the physics components registered, objects
// with bodies and colliders in one call, and physics steps without an App.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody2D.hpp"

class PhysicsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::physics::Install();
    eng::layers::Set(
        {"Default", "TransparentFX", "IgnoreRaycast", "Water", "UI", "Player", "Ground", "Obstacle", "Collision", "Item"});
    eng::PhysicsWorld::Get().Configure({});
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::PhysicsWorld::Get().Configure({});
  }

 public:
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) eng::physics::Step(eng::Time::kPhysicsStep);
  }
  // An object at `pos` on `layer` with a box collider, optionally with a dynamic body.
  static eng::SceneObject* Box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, const char* layer = "Default",
                               bool body = false, bool trigger = false) {
    eng::SceneObject* obj = eng::World::Get().CreateObject(name);
    obj->transform().setPosition({pos.x, pos.y, 0});
    obj->setLayer(eng::layers::NameToLayer(layer));
    if (body) obj->AddComponent<eng::RigidBody2D>();
    auto* box = obj->AddComponent<eng::BoxCollider2D>();
    box->setSize(size);
    box->setTrigger(trigger);
    return obj;
  }
  static eng::Vec2 Pos(eng::SceneObject* obj) { return obj->transform().position().xy(); }
};
