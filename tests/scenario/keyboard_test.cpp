// At a keyboard the HUD's keys work its controls as fingers would: arrows hold the walking
// controls, space jumps, escape pauses and continues; a covered control ignores its key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.hpp"
#include "scripted_level_run.hpp"

namespace {

// Key events at frames of a level 1 run at 60 fps (its HUD is up from about frame 160).
constexpr const char* kScript =
    R"({"at":400,"key":"right","down":true}
{"at":520,"key":"right","down":false}
{"at":600,"key":"space","down":true}
{"at":602,"key":"space","down":false}
{"at":700,"key":"escape","down":true}
{"at":701,"key":"escape","down":false}
{"at":760,"key":"space","down":true}
{"at":761,"key":"space","down":false}
{"at":820,"key":"escape","down":true}
{"at":821,"key":"escape","down":false}
)";

struct KeyboardRun : ScriptedLevelRun {
  KeyboardRun() : ScriptedLevelRun(1, kScript) {}
};

}  // namespace

TEST(Keyboard, ArrowsWalkSpaceJumpsAndEscapePausesOverWhichKeysAreInert) {
  KeyboardRun run;
  EXPECT_GT(ExpectWalkJumpAndPause(run, "arrows, space, escape"), 1.5f);
  run.RunTo(800);
  run.RunTo(830);
  EXPECT_EQ(run.Panel("GamePausePanel"), "hidden") << "escape again continues";
  EXPECT_FALSE(run.Cat().StateMachine->MoveData.IsJumpTrigger) << "the space pressed under the pause did nothing";
  run.RunTo(900);
  EXPECT_TRUE(run.Cat().StateMachine->MoveData.IsGrounded) << "no jump after continuing either";
}
