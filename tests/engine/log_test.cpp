/*
 * Follows log lines from the call to where they end up, either a Capture in memory or a file that
 * is read back from a temporary folder. The level, the open file and the size limit belong to the
 * whole process, so a test that changes one sets it back before it ends. File tests open, log,
 * then flush or close before reading, because plain lines wait in a buffer. The file tests also
 * cover what may already stand at the path: a link, a pipe, or a file left nearly full.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.hpp"
#include "support/TempDir.hpp"

using namespace eng;

namespace {
// Counts the calls of expensive(), which shows whether a log macro evaluated its argument at all.
int built = 0;
std::string expensive() {
  ++built;
  return "costly line";
}
}  // namespace

TEST(Log, LinesBelowTheActiveLevelAreDroppedWithoutBeingBuilt) {
  log::Capture capture;
  // Works because URGE_VERBOSE is a macro: a plain function would have its argument built before
  // the level could be looked at.
  URGE_VERBOSE(expensive());
  EXPECT_EQ(built, 0) << "verbose lines are below the default level";
  log::SetLevel(LogLevel::Warning);
  URGE_LOG(expensive());
  EXPECT_EQ(built, 0);
  URGE_WARN("careful");
  URGE_ERROR("broken");
  log::SetLevel(LogLevel::Verbose);
  URGE_VERBOSE(expensive());
  // Back to the level plain lines need, both for the next line and for the tests that follow.
  log::SetLevel(LogLevel::Plain);
  Log("plain again");
  // Three macros were given expensive() and one was let through, under Verbose.
  EXPECT_EQ(built, 1);
  ASSERT_EQ(capture.Lines().size(), 4u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[2].level, LogLevel::Verbose);
  EXPECT_EQ(capture.Lines()[2].text, "costly line");
  EXPECT_EQ(capture.Lines()[3].text, "plain again");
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
  // Missing folders are not created; opening fails instead.
  EXPECT_FALSE(log::OpenFile((dir / "no/such/folder/x.log").string()));
}

// A link in the log's place (one planted in the data folder could point anywhere) is replaced
// by a file, as saves replace theirs; a named pipe there is refused at once, never waited on.
TEST(Log, TheFileLogNeverWritesThroughALinkNorWaitsOnAPipe) {
  TempDir dir;
  dir.Write("outside.txt", "mine\n");
  // The link's target exists, so an ordinary open for appending would follow it and add to
  // outside.txt.
  std::filesystem::create_symlink(dir / "outside.txt", dir / "game.log");
  ASSERT_TRUE(log::OpenFile((dir / "game.log").string()));
  LogWarning("written here");
  log::CloseFile();
  EXPECT_EQ(dir.Read("outside.txt").value_or("?"), "mine\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "game.log"));
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "[warning] written here\n");

  // Opening a pipe for writing normally blocks until someone reads from it, so a wrong open would
  // hang here and not merely fail.
  ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0644), 0);
  EXPECT_FALSE(log::OpenFile((dir / "pipe.log").string()));
}

TEST(Log, FileLinesWaitForTheFlushButWarningsAndErrorsGoOutAtOnce) {
  TempDir dir;
  ASSERT_TRUE(log::OpenFile((dir / "game.log").string()));
  Log("first");
  Log("second");
  // "?" stands for a missing file, so this passes only when the file exists and is still empty.
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "") << "plain lines are buffered";
  log::Flush();
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "first\nsecond\n");
  Log("third");
  LogWarning("careful");
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "first\nsecond\nthird\n[warning] careful\n")
      << "a warning takes what came before it along";
  Log("last");
  log::CloseFile();
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "first\nsecond\nthird\n[warning] careful\nlast\n");
}

TEST(Log, AFullFileMovesAsideAndOnlyOneOldFileIsKept) {
  TempDir dir;
  // 96 bytes with the newline. "line one" needs 9 more, and 105 is over the limit of 100.
  dir.Write("game.log", std::string(95, 'x') + "\n");  // left by an earlier run
  log::SetFileLimit(100);
  ASSERT_TRUE(log::OpenFile((dir / "game.log").string()));
  Log("line one");  // would pass the limit: the earlier run's file moves aside
  Log("line two");
  log::Flush();
  EXPECT_EQ(dir.Read("game.log.1").value_or("?"), std::string(95, 'x') + "\n");
  EXPECT_EQ(dir.Read("game.log").value_or("?"), "line one\nline two\n");
  // These lines come to 290 bytes, so the file moves aside more than once and the earlier
  // game.log.1 has to give way.
  for (int i = 0; i < 30; ++i) Log("filler " + std::to_string(i));
  log::CloseFile();
  log::SetFileLimit(log::kDefaultFileLimit);
  auto current = dir.Read("game.log").value_or("");
  auto old = dir.Read("game.log.1").value_or("");
  EXPECT_LE(current.size(), 100u);
  EXPECT_LE(old.size(), 100u);
  EXPECT_EQ(old.find("line one"), std::string::npos) << "the oldest file was replaced";
  EXPECT_NE(current.find("filler 29\n"), std::string::npos) << "the newest line is in the current file";
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));
}

TEST(Log, LevelNamesParse) {
  LogLevel l;
  // Looked at only after a successful parse, as it has no value of its own before that.
  EXPECT_TRUE(log::ParseLevel("warning", l));
  EXPECT_EQ(l, LogLevel::Warning);
  EXPECT_TRUE(log::ParseLevel("verbose", l));
  EXPECT_EQ(l, LogLevel::Verbose);
  EXPECT_FALSE(log::ParseLevel("loud", l));
}
