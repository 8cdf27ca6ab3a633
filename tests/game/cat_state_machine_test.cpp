// The cat's state machine: each state's way out, the animator parameters it leaves behind and
// the sounds of the states, on a bare animator with the game clock running.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anim/CharacterStateMachine.hpp"
#include "anim/PlayerStates.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "framework/music/MusicMgr.hpp"
#include "support/HeadlessApp.hpp"

namespace {

// Looks the state up by its short name and hands back a new, unentered object owned by the caller.
// An unknown name makes states.at throw std::out_of_range, so a misspelt test case fails loudly
// and never passes a null state on.
std::unique_ptr<BaseCharacterState> make(const std::string& name, CharacterStateMachine* m) {
  // The map is built once, on the first call, and kept. That is why the lambdas take the machine
  // as their own parameter: one captured from the outer m would stay tied to the first test's
  // machine.
  static const std::map<std::string, std::function<std::unique_ptr<BaseCharacterState>(CharacterStateMachine*)>> states = {
      {"Idle", [](CharacterStateMachine* m) { return std::make_unique<IdleState>(m); }},
      {"Walk", [](CharacterStateMachine* m) { return std::make_unique<WalkState>(m); }},
      {"Jump", [](CharacterStateMachine* m) { return std::make_unique<JumpState>(m); }},
      {"Fall", [](CharacterStateMachine* m) { return std::make_unique<FallState>(m); }},
      {"Land", [](CharacterStateMachine* m) { return std::make_unique<LandState>(m); }},
      {"Hurt", [](CharacterStateMachine* m) { return std::make_unique<HurtState>(m); }},
      {"Dead", [](CharacterStateMachine* m) { return std::make_unique<DeadState>(m); }}};
  return states.at(name)(m);
}

struct Machine : HeadlessApp {
  CharacterStateMachine machine;
  eng::Animator* animator = nullptr;

  // The stored 60 frames per second matches the frame counts of the tests: 6 frames are 0.1 s and
  // 13 are about 0.217 s.
  Machine() {
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Start();
    Frames(2);
    animator = eng::World::Get().CreateObject("CatBody")->AddComponent<eng::Animator>();
    // Entering a state already writes animator parameters, so the reference has to be set before
    // the first Enter.
    machine.Animator = eng::Ref<eng::Animator>(animator);
  }
  // A new state object goes in on each call, so entering the same name twice is a real re-entry
  // with nothing left from the earlier object.
  void Enter(const std::string& state) { machine.SwitchState(make(state, &machine)); }
  std::string Current() const { return machine.CurrentState()->ClassName(); }
  // Counts the requests the music manager has recorded since they were last cleared, whether or
  // not anything was audible.
  long Sounds(const std::string& name) const {
    const auto& s = MusicMgr::Instance()->SoundsRequested();
    return std::count(s.begin(), s.end(), name);
  }
};

struct Case {
  const char* name;
  const char* start;
  eng::Vec2 input;
  bool isUp, grounded;
  float moveSpeed;   // of the move data: 1 with the special status
  int framesBefore;  // game time passing in the state before the update
  const char* expected;
  std::vector<std::pair<const char*, float>> params;  // animator parameters afterwards
};

class CatStateMachine : public ::testing::TestWithParam<Case> {};

}  // namespace

// The table drives one Update from a known state. Only the parameters listed in a case are
// compared, so a case says nothing about the others.
TEST_P(CatStateMachine, LeavesEachStateOnlyOnItsOwnCondition) {
  const Case& c = GetParam();
  Machine m;
  // 0.5 lies between left (0) and right (1), so a case that still reads 0.5 shows that the update
  // left the facing alone.
  m.animator->SetFloat("Dir", 0.5f);
  m.Enter(c.start);
  PlayerMoveData& data = m.machine.MoveData;
  // The move data is written after the entry. The walk case that expects MoveSpeed 1 therefore
  // proves that Update carries the speed over, not just the entry.
  data.MoveInput = c.input;
  data.IsUp = c.isUp;
  data.IsGrounded = c.grounded;
  data.MoveSpeed = c.moveSpeed;
  // Raised in each case, also where Idle or Walk is expected to stay: the trigger alone starts no
  // jump from these states.
  data.IsJumpTrigger = true;
  m.Frames(c.framesBefore);
  m.machine.Update();
  EXPECT_EQ(m.Current(), c.expected);
  for (auto& [param, value] : c.params) EXPECT_FLOAT_EQ(m.animator->GetFloat(param), value) << param;
}

// Values follow the field order of Case. The limits are tried from both sides: an input of exactly
// 0.1 stays idle, so the threshold is strict, and a state of 0.2 s still holds after 6 frames but
// has ended after 13. Twelve frames would sit on the limit itself and depend on rounding. The
// names become test names, so they must be unique and contain letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cat, CatStateMachine,
    ::testing::Values(
        Case{"IdleWalksOnInput", "Idle", {1, 0}, false, true, 0, 0, "WalkState", {{"Dir", 1}, {"MoveSpeed", 0}}},
        Case{"IdleFacesLeft", "Idle", {-1, 0}, false, true, 0, 0, "WalkState", {{"Dir", 0}}},
        Case{"IdleNeedsMoreThanATenth", "Idle", {0.1f, 0}, false, true, 0, 0, "IdleState", {{"Dir", 0.1f}}},
        Case{"NoInputKeepsTheFacing", "Idle", {0, 0}, false, true, 0, 0, "IdleState", {{"Dir", 0.5f}}},
        Case{"WalkStopsWithoutInput", "Walk", {0, 0}, false, true, 1, 0, "IdleState", {{"MoveSpeed", 0}}},
        Case{"WalkStopsBelowATenth", "Walk", {0.09f, 0}, false, true, 1, 0, "IdleState", {{"MoveSpeed", 0}}},
        Case{"WalkCarriesTheSpecialSpeed", "Walk", {1, 0}, false, true, 1, 0, "WalkState", {{"MoveSpeed", 1}}},
        Case{"JumpHoldsWhileRising", "Jump", {0, 0}, true, false, 0, 10, "JumpState", {{"IsJump", 1}, {"IsGround", 0}}},
        Case{"JumpFallsOnceNotRising",
             "Jump",
             {0, 0},
             false,
             false,
             0,
             0,
             "FallState",
             {{"IsJump", 0}, {"IsFall", 1}, {"IsGround", 0}}},
        Case{"FallHoldsInTheAir", "Fall", {1, 0}, false, false, 0, 60, "FallState", {{"IsFall", 1}}},
        Case{"FallLandsOnTheGround",
             "Fall",
             {0, 0},
             false,
             true,
             0,
             0,
             "LandState",
             {{"IsFall", 0}, {"IsGround", 1}, {"IsLand", 1}}},
        Case{"LandHoldsAFifthOfASecond", "Land", {0, 0}, false, true, 0, 6, "LandState", {{"IsLand", 1}}},
        Case{"LandEndsAfterAFifthOfASecond", "Land", {0, 0}, false, true, 0, 13, "IdleState", {{"IsLand", 0}}},
        Case{"LandEndsEarlyOnInput", "Land", {-1, 0}, false, true, 0, 0, "IdleState", {{"IsLand", 0}, {"Dir", 0}}},
        Case{"HurtHoldsAFifthOfASecond", "Hurt", {1, 0}, false, true, 0, 6, "HurtState", {{"IsHurt", 1}}},
        Case{"HurtEndsInIdle", "Hurt", {0, 0}, false, false, 0, 13, "IdleState", {{"IsHurt", 0}}},
        Case{"DeadHasNoWayOut", "Dead", {1, 0}, false, true, 1, 120, "DeadState", {{"IsDead", 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(CatStates, EveryStateEntryPlaysItsSoundOnce) {
  Machine m;
  const std::vector<std::pair<std::string, std::string>> sounds = {
      {"Jump", "弹跳"}, {"Land", "落地"}, {"Hurt", "猫叫_8"}, {"Dead", "猫叫_4"}};
  for (auto& [state, sound] : sounds) {
    m.Enter(state);
    EXPECT_EQ(m.Sounds(sound), 1) << state;
  }
  m.Enter("Idle");
  m.Enter("Walk");
  m.Enter("Fall");
  // Four requests in total also rule out a second sound from the four states above, and one from
  // starting the app.
  EXPECT_EQ(MusicMgr::Instance()->SoundsRequested().size(), sounds.size()) << "the other states are silent";
}

TEST(CatStates, AHurtDuringTheJumpRunsTheJumpExitButLeavesTheGroundFlagDown) {
  Machine m;
  m.Enter("Jump");
  // Raised by hand after the entry, so finding it down later can only come from the switch to
  // Hurt.
  m.machine.MoveData.IsJumpTrigger = true;
  m.Enter("Hurt");
  EXPECT_FALSE(m.machine.MoveData.IsJumpTrigger);
  EXPECT_FALSE(m.animator->GetBool("IsJump"));
  EXPECT_FALSE(m.animator->GetBool("IsGround"));
  m.Frames(13);
  m.machine.Update();
  EXPECT_EQ(m.Current(), "IdleState") << "to idle, not to fall, though in the air";
}

TEST(CatStates, HurtAgainWhileHurtStartsOverWithAFreshCry) {
  Machine m;
  m.Enter("Hurt");
  m.Frames(9);
  // The second entry comes 0.15 s into the first. If it did not restart the timer, the Update
  // below would find the 0.2 s used up and go to idle.
  m.Enter("Hurt");
  m.Frames(9);  // 0.3 s after the first hurt, 0.15 s after the second
  m.machine.Update();
  EXPECT_EQ(m.Current(), "HurtState");
  EXPECT_TRUE(m.animator->GetBool("IsHurt"));
  EXPECT_EQ(m.Sounds("猫叫_8"), 2);
}

TEST(CatStates, LeavingTheWalkStateResetsItsSpeedParameterWhateverComesNext) {
  Machine m;
  // Set before the entry this time, because the check after it runs no Update: the entry itself
  // must write the parameter.
  m.machine.MoveData.MoveSpeed = 1;
  m.Enter("Walk");
  EXPECT_FLOAT_EQ(m.animator->GetFloat("MoveSpeed"), 1);
  m.Enter("Jump");
  EXPECT_FLOAT_EQ(m.animator->GetFloat("MoveSpeed"), 0);
}
