/*
 * Runs the game without a display on a small made-up level table and gives the tests a cat to
 * steer and observe. The stored files and the start level are set before the start; then the
 * constructor waits until the cat exists, stands on the ground and has been idle for a second.
 * Commands go in through the input mediator, as immediate calls, while readings come straight from
 * the cat's state machine and body. The cat is looked up anew on each access, so all of these need
 * a level with a cat in it.
 */
#include "cat_sandbox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "anim/CharacterStateMachine.hpp"
#include "engine/core/World.hpp"
#include "framework/music/MusicMgr.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

namespace {

// The level table of a test ground: the tutorial and an ordinary level, both in `scene`.
std::string levelTable(const CatSandbox::Ground& g) {
  // The tail shared by both levels: it begins with the comma after the fields before it and closes
  // the object.
  std::string rest = ",\"ShiYiValue\":" + std::to_string(g.maximum) + ",\"Speed\":" + std::to_string(g.speed) +
                     ",\"WinDp\":\"到了\",\"FailDp\":\"没忍住\",\"InitStatus\":1}";
  // Level 0 leads to level 7, and level 7 ends the chain with -1. The scene name goes in as it is,
  // so it must not contain characters that JSON would need escaped.
  return std::string("[{\"Id\":0,\"Name\":\"") + g.scene + "\",\"Dp\":\"沙盒：教程\",\"NextId\":7," +
         "\"MusicRes\":\"Level0Music\"" + rest + ",{\"Id\":7,\"Name\":\"" + g.scene +
         "\",\"Dp\":\"沙盒\",\"NextId\":-1,\"MusicRes\":\"Level1Music\"" + rest + "]";
}

}  // namespace

CatSandbox::CatSandbox(int levelId) : CatSandbox(Ground{}, levelId) {}

CatSandbox::CatSandbox(const Ground& ground, int levelId) {
  Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  Stored("SceneInfos.json", levelTable(ground));
  Config().startLevel = levelId;
  Start();
  bool ready = RunUntil([] { return LevelDataMgr::Instance()->Player() != nullptr; }, 30);
  EXPECT_TRUE(ready) << "no cat in the Sandbox";
  // Grounded and the other readings dereference the cat, so the waiting below may not run without
  // one.
  if (!ready) return;
  // The first second of game time holds back the final action; standing still meanwhile.
  RunUntil([this] { return Grounded(); }, 60);
  // The meter rises during this second too, so tests set the value themselves or note where it
  // starts.
  Seconds(1);
}

PlayerObject& CatSandbox::Cat() const { return *LevelDataMgr::Instance()->Player(); }

void CatSandbox::Send(BaseCommand&& command) const { InputMediator::Instance()->DispatchCommand(command); }

eng::Vec2 CatSandbox::Position() const { return Cat().transform().position().xy(); }

eng::Vec2 CatSandbox::Velocity() const { return Cat().R2d()->velocity(); }

// Empty when there is no state machine or no current state, so a comparison simply fails.
std::string CatSandbox::StateName() const {
  const BaseCharacterState* s = Cat().StateMachine ? Cat().StateMachine->CurrentState() : nullptr;
  return s ? s->ClassName() : "";
}

bool CatSandbox::Grounded() const { return Cat().StateMachine && Cat().StateMachine->MoveData.IsGrounded; }

// A missing marker fails the test but does not end it: the caller goes on with the origin.
eng::Vec2 CatSandbox::Marker(const std::string& name) const {
  eng::SceneObject* m = eng::World::Get().Find(name);
  EXPECT_NE(m, nullptr) << "no marker " << name << " in the Sandbox";
  return m ? m->transform().position().xy() : eng::Vec2{};
}

void CatSandbox::PlaceAt(const std::string& marker) {
  eng::Vec2 p = Marker(marker);
  Cat().transform().setPosition({p.x, p.y, 0});
  // Speed left from before the move would carry the cat off the marker. The half second then lets
  // it settle; a move command still in force is not cleared.
  Cat().R2d()->setVelocity({0, 0});
  Seconds(0.5f);
}

void CatSpecialCases::SetUp() {
  sandbox.emplace();
  // Sent once the sandbox is ready, so the status is already on when the test body takes its first
  // reading.
  if (GetParam().special) sandbox->Send(SpecialCommand());
}

std::string SpecialCaseName(const ::testing::TestParamInfo<SpecialCase>& info) {
  return info.param.special ? "Special" : "Normal";
}

// Counts requests with exactly this name, so tests compare totals and not single events.
long CatSandbox::SoundCount(const std::string& name) const {
  const auto& sounds = MusicMgr::Instance()->SoundsRequested();
  return std::count(sounds.begin(), sounds.end(), name);
}
