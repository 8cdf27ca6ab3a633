// One physics step of a level-sized scene: 200 bodies resting and sliding on a floor of 100
// static tiles, 20 platforms moved by their transforms, 20 trigger areas, with contact
// delivery.
#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Time.hpp"

namespace {

eng::SceneObject* box(eng::Vec2 pos, eng::Vec2 size, bool trigger = false) {
  eng::SceneObject* obj = eng::World::Get().CreateObject("box");
  obj->transform().setPosition({pos.x, pos.y, 0});
  auto* c = obj->AddComponent<eng::BoxCollider2D>();
  c->setSize(size);
  c->setTrigger(trigger);
  return obj;
}

void BM_PhysicsStepLevel(benchmark::State& state) {
  eng::physics::Install();
  auto& world = eng::World::Get();
  world.Clear();
  for (int i = 0; i < 100; ++i) box({static_cast<float>(i), 0}, {1, 1});
  for (int i = 0; i < 200; ++i) {
    eng::SceneObject* b = world.CreateObject("ball");
    b->transform().setPosition({static_cast<float>(i % 100), 1.0f + static_cast<float>(i / 100)});
    b->AddComponent<eng::RigidBody2D>();
    b->AddComponent<eng::CircleCollider2D>()->setRadius(0.4f);
  }
  std::vector<eng::SceneObject*> platforms;
  for (int i = 0; i < 20; ++i) platforms.push_back(box({static_cast<float>(i * 5), 6}, {2, 0.5f}));
  for (int i = 0; i < 20; ++i) box({static_cast<float>(i * 5), 1.5f}, {1, 2}, true);
  for (int i = 0; i < 100; ++i) eng::physics::Step(eng::Time::kPhysicsStep);  // settle
  float t = 0;
  for (auto _ : state) {
    t += eng::Time::kPhysicsStep;
    for (auto* p : platforms) p->transform().Translate({0.02f * std::sin(t), 0, 0});
    eng::physics::Step(eng::Time::kPhysicsStep);
  }
  world.Clear();
}
BENCHMARK(BM_PhysicsStepLevel);

}  // namespace
