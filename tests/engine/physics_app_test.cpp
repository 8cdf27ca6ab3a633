// The App drives the physics: its settings come from project.json, steps run at the fixed
// physics step of game time, and a time scale of 0 freezes them. Each App starts its own clock.
#include <gtest/gtest.h>

#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Time.hpp"
#include "support/HeadlessApp.hpp"

using namespace eng;

TEST(PhysicsApp, TheAppReadsTheSettingsAndStepsTheWorldInGameTime) {
  HeadlessApp app;
  app.Start();
  EXPECT_EQ(PhysicsWorld::Get().gravity(), (Vec2{0, -9.81f}));
  EXPECT_FALSE(PhysicsWorld::Get().LayersCollide(layers::NameToLayer("UI"), layers::NameToLayer("Player")))
      << "the shipped project keeps UI objects out of the simulation";

  SceneObject* stone = World::Get().CreateObject("Stone");
  stone->transform().setPosition({0, 100, 0});
  stone->AddComponent<RigidBody2D>();
  stone->AddComponent<BoxCollider2D>();
  World::Get().KeepAcrossLoads(stone);  // the first scene moves on to the menu
  app.Frames(60);                       // one second at 60 frames: 50 steps
  float fell = 100 - stone->transform().position().y;
  EXPECT_NEAR(fell, 0.5f * 9.81f, 0.2f);

  Time::setTimeScale(0);
  float y = stone->transform().position().y;
  app.Frames(30);
  EXPECT_EQ(stone->transform().position().y, y) << "time scale 0 freezes the physics";
  Time::setTimeScale(1);
}

TEST(PhysicsApp, ASecondAppStartsItsOwnClockAndInputWhateverTheFirstLeft) {
  {
    HeadlessApp first;
    first.Start();
    first.Frames(30);
    Time::setTimeScale(0);  // as a result card leaves it
    Input::SetKey("right", true);
    Application::Quit();
  }
  HeadlessApp second;
  second.Start();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Input::GetKey("right"));
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(second.Frames(30), 30) << "the second App runs";
  EXPECT_NEAR(Time::time(), 0.5f, 1e-4f) << "game time counts from this App's start";
}
