#pragma once
// Runs the engine's frame phases without an App, for unit tests of components and managers.
#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"

inline void StepFrame(float dt = 1.0f / 60) {
  eng::Time::BeginFrame(dt);
  eng::Assets::Tick();  // the App runs it with the modules, right after the clock moves on
  eng::World& w = eng::World::Get();
  w.RunStarts();
  w.RunPhysicsStep();
  w.RunStarts();  // what the physics step made, as the App does
  w.RunFrame();
  w.RunRoutines();
  w.RunAfterFrame();
  w.EndFrame();
}
