/*
 * Checks how JsonMgr stores and finds records, using temporary writable and packaged folders and a
 * captured log. A load tries the stored file, then its .bak copy, then the packaged file, and ends
 * at the type's defaults; a broken stored file is renamed with a .broken-N ending on the way. A
 * save takes the folder's lock, writes a temporary file, moves it over the target and then
 * refreshes the .bak copy. Most failures show up in the log and in what is left on disk, so the
 * tests look at both.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/MusicData.hpp"
#include "data/PlayerData.hpp"
#include "data/SceneInfo.hpp"
#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/DataFolderLock.hpp"
#include "engine/log/Log.hpp"
#include "framework/json/JsonMgr.hpp"
#include "support/TempGameFolders.hpp"

namespace fs = std::filesystem;

namespace {

// Differs from MusicData's defaults (0.7 and true), so a load that gives 0.3 or false must have
// read this text.
constexpr const char* kQuiet = R"({"MusicValue":0.3,"MusicIsOpen":false,"SoundValue":0.2,"SoundIsOpen":true})";

// Members are built in the order declared: the folders come first, then the log capture, and the
// manager is asked for last. Keep that order, so the manager is reached with the temporary folders
// already in place.
class JsonMgrTest : public ::testing::Test {
 protected:
  TempGameFolders folders;
  eng::log::Capture log;
  JsonMgr& json = *JsonMgr::Instance();

  std::string DataPath(const std::string& name) const { return (folders.DataFolder() / name).string(); }
  // The optional keeps a file that could not be read apart from an empty one. The broken-file test
  // needs this, as one of its kept files must compare equal to "".
  std::optional<std::string> StoredText(const std::string& name) const { return folders.Dir().Read("data/" + name); }
};

TEST_F(JsonMgrTest, MissingEverywhereGivesDefaultsAndWarns) {
  const MusicData music = json.LoadData<MusicData>("MusicData");
  EXPECT_EQ(music.MusicValue, 0.7f);
  EXPECT_TRUE(music.MusicIsOpen);
  EXPECT_EQ(music.SoundValue, 0.7f);
  EXPECT_TRUE(music.SoundIsOpen);
  const PlayerData player = json.LoadData<PlayerData>("PlayerData");
  EXPECT_EQ(player.FramePerSecond, 90);
  EXPECT_TRUE(player.IsFirst);
  EXPECT_FALSE(player.UnLockLevel.has_value());
  EXPECT_TRUE(json.LoadData<std::vector<SceneInfo>>("SceneInfos").empty());

  // The three loads cover a plain record, a record with an optional member and a list; each must
  // leave a warning with its own file name.
  for (const char* file : {"MusicData.json", "PlayerData.json", "SceneInfos.json"})
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, std::string("[JsonMgr] 包内数据文件夹和可写数据文件夹中都没有该文件: ") + file))
        << file;
  EXPECT_TRUE(fs::is_empty(folders.DataFolder())) << "loading never creates files";
}

TEST_F(JsonMgrTest, WritableFolderWinsOverPackaged) {
  folders.Packaged("PlayerData.json", R"({"FramePerSecond":120,"IsFirst":false})");
  EXPECT_EQ(json.LoadData<PlayerData>("PlayerData").FramePerSecond, 120);
  EXPECT_FALSE(fs::exists(DataPath("PlayerData.json"))) << "the packaged copy is not copied over";

  folders.Stored("PlayerData.json", R"({"FramePerSecond":60})");
  // The packaged file still says IsFirst is false, yet true comes back. The two files are not
  // merged: a key absent from the chosen file takes the type's default.
  const PlayerData player = json.LoadData<PlayerData>("PlayerData");
  EXPECT_EQ(player.FramePerSecond, 60);
  EXPECT_TRUE(player.IsFirst) << "a key missing from the stored file keeps its default";
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "[JsonMgr]"));
}

TEST_F(JsonMgrTest, SaveLogsThePathFirstAndKeepsALastGoodCopy) {
  const std::string path = DataPath("MusicData.json");
  // Starts as true so that the test also fails if the expected line is not logged at all. The sink
  // holds references to locals, so it has to be removed before they go out of scope.
  bool existedWhenLogged = true;
  const int sink = eng::log::AddSink([&](eng::LogLevel, std::string_view line) {
    if (line == "[JsonMgr] 保存路径: " + path) existedWhenLogged = fs::exists(path);
  });
  EXPECT_EQ(json.SaveData(MusicData{}, "MusicData"), path);
  eng::log::RemoveSink(sink);
  EXPECT_FALSE(existedWhenLogged);

  // 0.7f widened to double is about 0.69999999, so this text also pins that floats are written in
  // their short form, with compact output and the members in this order.
  const std::string expected = R"({"MusicValue":0.7,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})";
  EXPECT_EQ(StoredText("MusicData.json"), expected);
  EXPECT_EQ(StoredText("MusicData.json.bak"), expected);
  EXPECT_FALSE(fs::exists(eng::AtomicWriteTemporary(path)));

  MusicData quiet;
  quiet.MusicValue = 0.3f;
  EXPECT_EQ(json.SaveData(quiet, "MusicData", JsonType::Builtin), path) << "replaces the earlier content";
  EXPECT_EQ(json.LoadData<MusicData>("MusicData").MusicValue, 0.3f);
  // The .bak file follows the newest successful save; it does not hold the content from before it.
  EXPECT_EQ(StoredText("MusicData.json.bak"), StoredText("MusicData.json"));
}

TEST_F(JsonMgrTest, FailedSaveKeepsTheEarlierFileAndIsLogged) {
  folders.Stored("MusicData.json", kQuiet);
  folders.Stored("MusicData.json.bak", kQuiet);
  // The temporary file cannot be made where a folder sits.
  const fs::path temp = eng::AtomicWriteTemporary(folders.DataFolder() / "MusicData.json");
  // A folder with something in it cannot be removed by a plain remove, so clean-up after the
  // failed write must leave it there. The test works the name out beforehand and so relies on
  // AtomicWriteTemporary giving the save the same name.
  fs::create_directories(temp / "inside");

  // The path is returned even though nothing was saved, so a caller cannot tell failure from the
  // result; the log is where it shows.
  EXPECT_EQ(json.SaveData(MusicData{}, "MusicData"), DataPath("MusicData.json"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "MusicData.json"));
  EXPECT_EQ(StoredText("MusicData.json"), kQuiet);
  EXPECT_EQ(StoredText("MusicData.json.bak"), kQuiet);
  EXPECT_TRUE(fs::is_directory(temp / "inside")) << "nothing else removed";
}

TEST_F(JsonMgrTest, FailedReplaceLeavesNoTemporaryFile) {
  // Here the folder sits at the target itself. The temporary file can be written and it is the
  // final replace that fails, a later step than in the test before.
  fs::create_directories(folders.DataFolder() / "PlayerData.json" / "inside");
  json.SaveData(PlayerData{}, "PlayerData");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "PlayerData.json"));
  EXPECT_FALSE(fs::exists(eng::AtomicWriteTemporary(DataPath("PlayerData.json"))));
  EXPECT_FALSE(folders.Dir().Exists("data/PlayerData.json.bak")) << "no last-good copy of a failed save";

  // The failed save has already logged errors naming this file, so they are cleared before the
  // load's own messages are checked.
  log.Clear();
  folders.Packaged("PlayerData.json", R"({"FramePerSecond":60})");
  EXPECT_EQ(json.LoadData<PlayerData>("PlayerData").FramePerSecond, 60) << "an unreadable stored copy is passed over";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "无法读取文件 " + DataPath("PlayerData.json")));
  EXPECT_TRUE(fs::is_directory(folders.DataFolder() / "PlayerData.json" / "inside")) << "left where it is";
}

TEST_F(JsonMgrTest, BrokenStoredFileIsKeptAsideAndTheLastGoodCopyUsed) {
  // The zeroed case passes its length, because building a string from the bare literal would stop
  // at the first zero and repeat the empty case.
  const std::string broken[] = {
      R"({"MusicValue":0.5,"MusicIsOp)",  // cut off mid-write
      "",                                 // empty
      std::string("\0\0\0", 3),           // zeroed blocks
      R"([0.5])",                         // valid JSON of another shape
      R"({"MusicValue":"loud"})",         // valid JSON that does not fit
  };
  int n = 0;
  for (const std::string& text : broken) {
    ++n;
    log.Clear();
    folders.Stored("MusicData.json", text);
    // Both files are written again each round, since the load renames the stored one and the copy
    // must be known to be good.
    folders.Stored("MusicData.json.bak", kQuiet);
    const MusicData music = json.LoadData<MusicData>("MusicData");
    EXPECT_EQ(music.MusicValue, 0.3f) << text;
    EXPECT_FALSE(music.MusicIsOpen) << text;
    // The number is the next one free. Files from earlier rounds stay in the folder, so the third
    // text ends up as .broken-3.
    const std::string keptAs = "MusicData.json.broken-" + std::to_string(n);
    EXPECT_EQ(StoredText(keptAs), text) << "every broken file is kept, none overwritten";
    // The load reads the good copy but does not write it back under the main name, which stays
    // absent until a save.
    EXPECT_FALSE(folders.Dir().Exists("data/MusicData.json"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, DataPath("MusicData.json") + ":")) << text;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, keptAs));
  }
  // The log is cleared at the start of each round, so this sees the last text,
  // {"MusicValue":"loud"}, and expects the message to name the member.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, DataPath("MusicData.json") + ": MusicValue: 应为数字")) << "names the problem";
}

TEST_F(JsonMgrTest, BrokenStoredFileWithoutGoodCopyFallsBackToPackagedThenDefaults) {
  folders.Stored("PlayerData.json", "{\"FramePerSecond\":");
  // The copy is valid JSON, but 0 is not accepted as a boolean, so it is refused as well. It gets
  // a .broken-1 name of its own beside that of the main file.
  folders.Stored("PlayerData.json.bak", "{\"IsFirst\":0}");
  folders.Packaged("PlayerData.json", R"({"FramePerSecond":120})");
  EXPECT_EQ(json.LoadData<PlayerData>("PlayerData").FramePerSecond, 120);
  EXPECT_TRUE(folders.Dir().Exists("data/PlayerData.json.broken-1"));
  EXPECT_TRUE(folders.Dir().Exists("data/PlayerData.json.bak.broken-1"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, DataPath("PlayerData.json.bak") + ": IsFirst: 应为布尔值"));

  // MusicData has neither a .bak copy nor a packaged file here, so the chain runs to its end and
  // gives the default 0.7.
  folders.Stored("MusicData.json", "[");
  EXPECT_EQ(json.LoadData<MusicData>("MusicData").MusicValue, 0.7f);
  EXPECT_TRUE(folders.Dir().Exists("data/MusicData.json.broken-1"));
}

// A stop between moving a broken file aside and the next save leaves only the last good copy.
TEST_F(JsonMgrTest, MissingStoredFileFallsBackToTheLastGoodCopy) {
  folders.Stored("MusicData.json.bak", kQuiet);
  folders.Packaged("MusicData.json", R"({"MusicValue":0.9})");
  EXPECT_EQ(json.LoadData<MusicData>("MusicData").MusicValue, 0.3f) << "the copy wins over the packaged seed";
  // Falling back because the file is missing is logged as a warning; the broken files above are
  // logged as errors.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, DataPath("MusicData.json.bak")));
  EXPECT_EQ(StoredText("MusicData.json.bak"), kQuiet) << "loading leaves the copy alone";
}

TEST_F(JsonMgrTest, OversizedStoredFileIsKeptAsideUnread) {
  // The text is valid JSON with a usable MusicValue of 0.5, and 2u << 20 adds 2,097,152
  // characters. Getting 0.3 back therefore shows that the size alone ruled it out.
  std::string huge = R"({"MusicValue":0.5,"Pad":")";
  huge.append(2u << 20, 'x');
  huge += "\"}";
  folders.Stored("MusicData.json", huge);
  folders.Stored("MusicData.json.bak", kQuiet);
  EXPECT_EQ(json.LoadData<MusicData>("MusicData").MusicValue, 0.3f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "文件过大 " + DataPath("MusicData.json")));
  EXPECT_EQ(fs::file_size(folders.DataFolder() / "MusicData.json.broken-1"), huge.size());
}

// Copies take turns at the folder's lock; one that keeps it for seconds (stuck) costs this
// save, never a torn file.
TEST_F(JsonMgrTest, ACopyHoldingTheFolderPastTheWaitCostsThisSaveOnly) {
  folders.Stored("MusicData.json", kQuiet);
  // Another copy's lock: flock locks belong to an open file, so a second open conflicts.
  const fs::path lockFile = folders.DataFolder() / eng::folders::kDataFolderLockName;
  // O_CREAT is needed as no save has made the lock file yet. LOCK_NB makes the test fail at once,
  // not hang, if something already holds the lock.
  const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  json.SaveData(MusicData{}, "MusicData");
  EXPECT_EQ(StoredText("MusicData.json"), kQuiet);
  EXPECT_FALSE(folders.Dir().Exists("data/MusicData.json.bak"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "本次保存未完成"));
  ::close(other);
  // Closing the only descriptor of that open file released its lock, so the same call now goes
  // through.
  json.SaveData(MusicData{}, "MusicData");
  EXPECT_NE(StoredText("MusicData.json"), kQuiet) << "saved once the other copy let go";
}

TEST_F(JsonMgrTest, TheLockTakerClearsTemporariesOfAStoppedSave) {
  // The two names differ in their ending: digits are taken for a leftover temporary and cleared,
  // while other text is left alone.
  folders.Stored("PlayerData.json.tmp-12345", "{\"FramePer");
  folders.Stored("PlayerData.json.tmp-notes", "kept");
  json.SaveData(PlayerData{}, "PlayerData");
  EXPECT_FALSE(folders.Dir().Exists("data/PlayerData.json.tmp-12345"));
  EXPECT_TRUE(folders.Dir().Exists("data/PlayerData.json.tmp-notes")) << "only names of our own temporaries";
  // Ties the name check to the name maker. If the format of temporaries changed in one of them
  // only, leftovers would no longer be recognised.
  EXPECT_TRUE(eng::IsAtomicWriteTemporary(eng::AtomicWriteTemporary(DataPath("PlayerData.json"))));
}

TEST_F(JsonMgrTest, BrokenPackagedTableGivesDefaultsAndStaysInPlace) {
  // The second record has text for its Id, reported below as [1].Id, counting from zero. One bad
  // record drops the whole table, the good Level0 included.
  const std::string table = R"([{"Id":0,"Name":"Level0"},{"Id":"one"}])";
  folders.Packaged("SceneInfos.json", table);
  EXPECT_TRUE(json.LoadData<std::vector<SceneInfo>>("SceneInfos").empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (folders.PackagedFolder() / "SceneInfos.json").string() + ": [1].Id"));
  EXPECT_EQ(folders.Dir().Read("assets/data/SceneInfos.json"), table);
  // The packaged folder still holds one entry, so no .broken file or other copy was made beside
  // the table.
  EXPECT_EQ(std::distance(fs::directory_iterator(folders.PackagedFolder()), fs::directory_iterator()), 1);
}

TEST_F(JsonMgrTest, RoundTripsRecordsListsAndDictionaries) {
  PlayerData player;
  player.FramePerSecond = 120;
  player.IsFirst = false;
  player.UnLockLevel.emplace();
  player.UnLockLevel->Add("10", true);
  player.UnLockLevel->Add("2", false);
  json.SaveData(player, "PlayerData");
  const PlayerData back = json.LoadData<PlayerData>("PlayerData");
  EXPECT_EQ(back.FramePerSecond, 120);
  EXPECT_FALSE(back.IsFirst);
  EXPECT_EQ(back.UnLockLevel, player.UnLockLevel);

  SceneInfo level;
  level.Id = 4;
  level.Name = "Level4";
  // Text outside ASCII together with double quotes, so the round trip covers both UTF-8 and
  // escaping.
  level.Dp = "第四关：\"夜\"";
  level.Speed = 2.5f;
  level.NextId = -1;
  // The second record keeps its defaults; its Name must come back as no value, not as an empty
  // string.
  json.SaveData(std::vector<SceneInfo>{level, SceneInfo{}}, "SceneInfos");
  const auto levels = json.LoadData<std::vector<SceneInfo>>("SceneInfos");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].Dp, level.Dp);
  EXPECT_EQ(levels[0].Speed, 2.5f);
  EXPECT_EQ(levels[0].NextId, -1);
  EXPECT_FALSE(levels[1].Name.has_value());
}

}  // namespace
