#pragma once
// A level entered as --start-level does, with an input script, for a returning player at
// 60 fps; the test runs it frame by frame and looks at the cat and the panels.
#include <gtest/gtest.h>

#include <string>

#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

struct ScriptedLevelRun : HeadlessApp {
  TempDir scripts;
  ScriptedLevelRun(int level, const char* script) {
    scripts.Write("input.jsonl", script);
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Config().startLevel = level;
    Config().script = (scripts / "input.jsonl").string();
    Start();
  }
  long frame() { return App().frame(); }
  void RunTo(long f) { Frames(static_cast<int>(f - frame())); }
  PlayerObject& Cat() { return *LevelDataMgr::Instance()->Player(); }
  std::string Panel(const char* name) { return uidump::PanelState(App().StateDump(), name); }
};

// What the keyboard's and the pad's scripts begin with: walking right held from frame 400 to
// 520, a jump at 600 and a pause at 700. Returns how far the walk took the cat.
inline float ExpectWalkJumpAndPause(ScriptedLevelRun& run, const std::string& device) {
  run.RunTo(399);
  EXPECT_EQ(run.Panel("GamePanel"), "shown");
  float start = run.Cat().transform().position().x;
  run.RunTo(430);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 3) << device << ": walking right";
  run.RunTo(520);
  float walked = run.Cat().transform().position().x - start;
  run.RunTo(540);
  EXPECT_FLOAT_EQ(run.Cat().R2d()->velocity().x, 0) << device << ": letting go stops the cat";
  run.RunTo(610);
  EXPECT_GT(run.Cat().R2d()->velocity().y, 1) << device << ": a jump";
  run.RunTo(720);
  EXPECT_EQ(run.Panel("GamePausePanel"), "shown") << device << ": paused";
  return walked;
}
