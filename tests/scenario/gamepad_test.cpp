// With a game controller the HUD's controls work as fingers would: the d-pad and the stick
// walk, A jumps, Start pauses and continues; over a covering panel the HUD's buttons are inert.
#include <gtest/gtest.h>

#include "engine/time/Time.hpp"
#include "scripted_level_run.hpp"

namespace {

// Pad events at frames of a tutorial run at 60 fps (its HUD is up from about frame 160).
constexpr const char* kScript =
    R"({"at":400,"padDown":"dpright"}
{"at":520,"padUp":"dpright"}
{"at":600,"padDown":"a"}
{"at":602,"padUp":"a"}
{"at":700,"padDown":"start"}
{"at":701,"padUp":"start"}
{"at":760,"padDown":"a"}
{"at":761,"padUp":"a"}
{"at":800,"padDown":"start"}
{"at":801,"padUp":"start"}
{"at":830,"padDown":"start"}
{"at":831,"padUp":"start"}
{"at":900,"padAxis":"leftx","value":-1}
{"at":960,"padAxis":"leftx","value":0.1}
)";

struct PadRun : ScriptedLevelRun {
  PadRun() : ScriptedLevelRun(0, kScript) {}
};

}  // namespace

TEST(Gamepad, DpadWalksAJumpsStartPausesAndTheStickWalksToo) {
  PadRun run;
  EXPECT_NEAR(ExpectWalkJumpAndPause(run, "d-pad, A, start"), 6, 0.5) << "two seconds of d-pad right walk about 6 units";
  EXPECT_EQ(eng::Time::timeScale(), 0);
  run.RunTo(770);
  EXPECT_EQ(run.Panel("GamePausePanel"), "hidden") << "A on the pause panel continues";
  EXPECT_FALSE(run.Cat().StateMachine->MoveData.IsJumpTrigger) << "the same A did not also jump";
  run.RunTo(810);
  EXPECT_EQ(run.Panel("GamePausePanel"), "shown") << "start pauses";
  run.RunTo(840);
  EXPECT_EQ(run.Panel("GamePausePanel"), "hidden") << "and start continues";
  EXPECT_EQ(eng::Time::timeScale(), 1);

  run.RunTo(930);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, -3) << "the stick held left walks left";
  run.RunTo(980);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 0) << "the stick let back to the centre stops";
}
