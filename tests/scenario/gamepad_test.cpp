// With a game controller the HUD's controls work as fingers would: the d-pad and the stick
// walk, A jumps, Start pauses and continues; over a covering panel the HUD's buttons are inert.
#include <gtest/gtest.h>

#include "engine/time/Time.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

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

struct PadRun : HeadlessApp {
  TempDir scripts;
  PadRun() {
    scripts.Write("pad.jsonl", kScript);
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Config().startLevel = 0;
    Config().script = (scripts / "pad.jsonl").string();
    Start();
  }
  void RunTo(long f) { Frames(static_cast<int>(f - App().frame())); }
  PlayerObject& Cat() { return *LevelDataMgr::Instance()->Player(); }
  std::string Panel(const char* name) { return uidump::PanelState(App().StateDump(), name); }
};

}  // namespace

TEST(Gamepad, DpadWalksAJumpsStartPausesAndTheStickWalksToo) {
  PadRun run;
  run.RunTo(399);
  ASSERT_EQ(run.Panel("GamePanel"), "shown");
  float start = run.Cat().transform().position().x;
  run.RunTo(520);
  EXPECT_NEAR(run.Cat().transform().position().x - start, 6, 0.5) << "two seconds of d-pad right walk about 6 units";
  run.RunTo(540);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 0) << "letting go stops the cat";

  run.RunTo(610);
  EXPECT_GT(run.Cat().R2d()->velocity().y, 1) << "A jumps";

  run.RunTo(720);
  EXPECT_EQ(run.Panel("GamePausePanel"), "shown") << "start pauses";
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
