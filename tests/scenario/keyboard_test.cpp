// At a keyboard the HUD's keys work its controls as fingers would: arrows hold the walking
// controls, space jumps, escape pauses and continues; a covered control ignores its key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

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

struct KeyboardRun : HeadlessApp {
  TempDir scripts;
  KeyboardRun() {
    scripts.Write("keys.jsonl", kScript);
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Config().startLevel = 1;
    Config().script = (scripts / "keys.jsonl").string();
    Start();
  }
  long frame() { return App().frame(); }
  void RunTo(long f) { Frames(static_cast<int>(f - frame())); }
  PlayerObject& Cat() { return *LevelDataMgr::Instance()->Player(); }
  std::string Panel(const char* name) { return uidump::PanelState(App().StateDump(), name); }
};

}  // namespace

TEST(Keyboard, ArrowsWalkSpaceJumpsAndEscapePausesOverWhichKeysAreInert) {
  KeyboardRun run;
  run.RunTo(399);
  ASSERT_EQ(run.Panel("GamePanel"), "shown");
  float start = run.Cat().transform().position().x;
  run.RunTo(430);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 3) << "the right arrow walks the cat right";
  run.RunTo(519);
  EXPECT_GT(run.Cat().transform().position().x - start, 1.5f);
  run.RunTo(540);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 0) << "letting go of the key stops the cat";

  run.RunTo(610);
  EXPECT_GT(run.Cat().R2d()->velocity().y, 1) << "space jumps";

  run.RunTo(720);
  EXPECT_EQ(run.Panel("GamePausePanel"), "shown") << "escape pauses";
  run.RunTo(800);
  run.RunTo(830);
  EXPECT_EQ(run.Panel("GamePausePanel"), "hidden") << "escape again continues";
  EXPECT_FALSE(run.Cat().StateMachine->MoveData.IsJumpTrigger) << "the space pressed under the pause did nothing";
  run.RunTo(900);
  EXPECT_TRUE(run.Cat().StateMachine->MoveData.IsGrounded) << "no jump after continuing either";
}
