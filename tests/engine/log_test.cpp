#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {
int built = 0;
std::string expensive() {
  ++built;
  return "costly line";
}
}  // namespace

TEST(Log, LinesBelowTheActiveLevelAreDroppedWithoutBeingBuilt) {
  log::Capture capture;
  log::SetLevel(LogLevel::Warning);
  URGE_LOG(expensive());
  EXPECT_EQ(built, 0);
  URGE_WARN("careful");
  URGE_ERROR("broken");
  log::SetLevel(LogLevel::Plain);
  Log("plain again");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[2].text, "plain again");
}

TEST(Log, FileSinkAppendsEveryLineWithItsLevel) {
  TempDir dir;
  ASSERT_TRUE(log::OpenFile((dir / "game.log").string()));
  Log("保存路径");
  LogError("坏了");
  log::CloseFile();
  auto text = dir.Read("game.log");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "保存路径\n[error] 坏了\n");
  EXPECT_FALSE(log::OpenFile((dir / "no/such/folder/x.log").string()));
}

TEST(Log, LevelNamesParse) {
  LogLevel l;
  EXPECT_TRUE(log::ParseLevel("warning", l));
  EXPECT_EQ(l, LogLevel::Warning);
  EXPECT_FALSE(log::ParseLevel("loud", l));
}
