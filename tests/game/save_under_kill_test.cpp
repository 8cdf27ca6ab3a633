// Saves under SIGKILL (200 kills): a copy of the game is killed at random moments while it recovers its
// files at start-up and while it saves a burst of unlocks; after every kill the next launch
// must have every unlock that a finished save had reported. Each launch is a forked process
// running the real load and save code, so the kills land inside it as they would in the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/TempGameFolders.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 210;  // at most one new unlock per kill
constexpr int kKills = 200;

std::string LevelTable() {
  std::string table = "[";
  for (int id = 0; id < kLevels; ++id)
    table.append(id ? "," : "")
        .append(R"({"Id":)")
        .append(std::to_string(id))
        .append(R"(,"NextId":)")
        .append(std::to_string(id + 1))
        .append(id == 0 ? R"(,"InitStatus":1})" : "}");
  return table + "]";
}

// In a forked child: start as the game does, unlock the next level, write its number to
// `report` once its save has returned, then keep saving until killed. Never
// returns.
[[noreturn]] void Burst(int report, int from) {
  eng::log::EnableStderr(false);
  GameDataMgr& data = *GameDataMgr::Instance();
  if (from < kLevels) {
    data.MarkTheUnLockLevel(from);
    if (::write(report, &from, sizeof from) != sizeof from) ::_exit(1);
  }
  for (int n = 0; n < 100000; ++n) data.HaveBeenPlot();
  ::_exit(0);
}

// In a forked child: the next launch. Exit 0 when every level up to `saved` is unlocked.
[[noreturn]] void Verify(int saved) {
  eng::log::EnableStderr(false);
  GameDataMgr& data = *GameDataMgr::Instance();
  const auto& unlocks = data.PlayerData().UnLockLevel;
  if (!unlocks) ::_exit(2);
  for (int id = 0; id <= saved; ++id) {
    const bool* open = unlocks->Find(std::to_string(id));
    if (!open || !*open) ::_exit(3);
  }
  ::_exit(0);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

TEST(SaveUnderKill, EveryReportedUnlockSurvivesAKillAtAnyMoment) {
  // A kill is not a power cut: memory-backed files keep the same order of events and spare the
  // disk hundreds of flushes.
  if (fs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
  TempGameFolders folders;
  folders.Packaged("SceneInfos.json", LevelTable());
  std::mt19937 random(20261224);
  // Kills spread over about two launches of this machine: start-up, recovery and the burst.
  const auto started = std::chrono::steady_clock::now();
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) Verify(0);
  ASSERT_EQ(WEXITSTATUS(WaitFor(first)), 0);
  const auto launch = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::uniform_int_distribution<long> delay(0, std::max<long>(2 * launch.count(), 2000));
  int saved = 0;  // the highest level whose save had returned before a kill
  int interrupted = 0;
  for (int kill = 0; kill < kKills && saved + 1 < kLevels; ++kill) {
    // Now and then the main file is left broken, so the next start has to recover from the copy.
    if (kill % 5 == 4) folders.Stored("PlayerData.json", "{\"FramePerSecond\":90,\"UnLock");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      ::close(pipeFds[0]);
      Burst(pipeFds[1], saved + 1);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(game, SIGKILL);
    const int status = WaitFor(game);
    interrupted += WIFSIGNALED(status) ? 1 : 0;
    int id = 0;
    while (::read(pipeFds[0], &id, sizeof id) == sizeof id) saved = std::max(saved, id);
    ::close(pipeFds[0]);

    const pid_t next = ::fork();
    ASSERT_GE(next, 0);
    if (next == 0) Verify(saved);
    const int verdict = WaitFor(next);
    ASSERT_TRUE(WIFEXITED(verdict) && WEXITSTATUS(verdict) == 0)
        << "after kill " << kill << " the next launch lacks an unlock up to level " << saved;
  }
  EXPECT_GT(interrupted, kKills / 2) << "most kills land while the game is still saving";
  EXPECT_GT(saved, 0);
  RecordProperty("launchMicroseconds", static_cast<int>(launch.count()));
  RecordProperty("unlocksSaved", saved);
}

// Two copies started on one data folder, both saving as fast as they can: they take turns at
// the folder's lock, so every file is whole, and each save folds in the other's, so every
// unlock of both copies is kept.
TEST(SaveUnderKill, TwoCopiesOnOneFolderNeverTearAFile) {
  if (fs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
  TempGameFolders folders;
  folders.Packaged("SceneInfos.json", LevelTable());
  pid_t copies[2];
  for (int c = 0; c < 2; ++c) {
    copies[c] = ::fork();
    ASSERT_GE(copies[c], 0);
    if (copies[c] == 0) {
      eng::log::EnableStderr(false);
      GameDataMgr& data = *GameDataMgr::Instance();
      for (int id = 1; id < 200; ++id) data.MarkTheUnLockLevel(c * 100 + id % 100);
      ::_exit(0);
    }
  }
  for (pid_t copy : copies) ASSERT_EQ(WEXITSTATUS(WaitFor(copy)), 0);
  for (const char* name : {"PlayerData.json", "PlayerData.json.bak", "MusicData.json", "MusicData.json.bak"}) {
    const std::optional<std::string> text = folders.Dir().Read(fs::path("data") / name);
    ASSERT_TRUE(text) << name;
    EXPECT_TRUE(nlohmann::json::accept(*text)) << name << ": " << *text;
  }
  for (const auto& entry : fs::directory_iterator(folders.DataFolder()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  const nlohmann::json saved = nlohmann::json::parse(folders.Dir().Read("data/PlayerData.json").value_or("{}"));
  for (int level = 0; level < 200; ++level)
    EXPECT_EQ(saved["UnLockLevel"].value(std::to_string(level), false), true) << "level " << level;
}
