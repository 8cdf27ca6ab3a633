// One physics step of a level-sized scene: 200 bodies resting and sliding on a floor of 100
// static tiles, 20 platforms moved by their transforms, 20 trigger areas, with contact
// delivery; the same bodies in a bare Box2D world (the engine's cost is the ratio of the two);
// and making and clearing 500, 2,000 and 8,000 objects with bodies (linear, not quadratic).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

// What Box2D alone does for the scene above: the same shapes, moves and iterations, a
// listener that only counts.
class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++begun; }
  void EndContact(b2Contact*) override { ++ended; }
  long begun = 0, ended = 0;
};

void BM_BareBox2DStepLevel(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  world.SetAllowSleeping(false);
  CountingListener listener;
  world.SetContactListener(&listener);
  auto add = [&](b2BodyType type, b2Vec2 at, const b2Shape& shape, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fix;
    fix.shape = &shape;
    fix.isSensor = sensor;
    fix.density = 1;
    body->CreateFixture(&fix);
    return body;
  };
  b2PolygonShape tile;
  tile.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < 100; ++i) add(b2_staticBody, {static_cast<float>(i), 0}, tile, false);
  b2CircleShape ball;
  ball.m_radius = 0.4f;
  for (int i = 0; i < 200; ++i)
    add(b2_dynamicBody, {static_cast<float>(i % 100), 1.0f + static_cast<float>(i / 100)}, ball, false);
  b2PolygonShape plank;
  plank.SetAsBox(1, 0.25f);
  std::vector<b2Body*> platforms;
  for (int i = 0; i < 20; ++i) platforms.push_back(add(b2_kinematicBody, {static_cast<float>(i * 5), 6}, plank, false));
  b2PolygonShape area;
  area.SetAsBox(0.5f, 1);
  for (int i = 0; i < 20; ++i) add(b2_staticBody, {static_cast<float>(i * 5), 1.5f}, area, true);
  for (int i = 0; i < 100; ++i) world.Step(eng::Time::kPhysicsStep, 8, 3);
  float t = 0;
  for (auto _ : state) {
    t += eng::Time::kPhysicsStep;
    for (b2Body* p : platforms) p->SetTransform(p->GetPosition() + b2Vec2(0.02f * std::sin(t), 0), 0);
    world.Step(eng::Time::kPhysicsStep, 8, 3);
  }
  benchmark::DoNotOptimize(listener.begun);
}
BENCHMARK(BM_BareBox2DStepLevel);

// Objects with a rigid body and a box collider made, given their bodies by a physics step,
// then all cleared at once.
void BM_MakeAndClearObjects(benchmark::State& state) {
  eng::physics::Install();
  auto& world = eng::World::Get();
  world.Clear();
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      eng::SceneObject* obj = world.CreateObject("crate");
      obj->transform().setPosition({static_cast<float>(i % 200), static_cast<float>(i / 200) * 2, 0});
      obj->AddComponent<eng::RigidBody2D>();
      obj->AddComponent<eng::BoxCollider2D>()->setSize({0.9f, 0.9f});
    }
    eng::physics::Step(eng::Time::kPhysicsStep);
    world.Clear();
    eng::physics::Step(eng::Time::kPhysicsStep);
  }
  state.SetComplexityN(n);
  // Reads as microseconds per object (an inverted rate of millions of objects per second).
  state.counters["us/object"] = benchmark::Counter(static_cast<double>(n) * 1e-6,
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeAndClearObjects)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
