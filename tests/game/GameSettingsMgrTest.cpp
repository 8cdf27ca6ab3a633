// The further settings' file: what a stored file may hold is brought back to what works, a
// binding takes its key from the control that had it, and the HUD's keys come back on reset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/TextSet.hpp"
#include "manager/GameSettingsMgr.hpp"
#include "support/TempGameFolders.hpp"

namespace {

// A missing file reads as empty text, and the parse has exceptions turned off, so bad or absent
// JSON gives a discarded value instead of throwing out of the test.
nlohmann::json Stored(const TempGameFolders& folders) {
  return nlohmann::json::parse(folders.Dir().Read("data/GameSettings.json").value_or(""), nullptr, false);
}

}  // namespace

TEST(GameSettingsMgr, StoredBindingsThatCannotWorkAndAnUnknownLanguageAreDropped) {
  TempGameFolders folders;
  // One good key, "j", sits among an unknown key name, an unknown control and a pad key under the
  // keyboard's table. PadKeys has the reverse mistake, a keyboard key beside a good pad key.
  folders.Stored("GameSettings.json",
                 R"({"Language":"fr","Keys":{"btnJump":"j","btnLeft":"nokey","btnNope":"k","btnRight":"pad:a"},)"
                 R"("PadKeys":{"btnSp":"pad:y","btnFinal":"q"},"Extra":1})");
  // The file is put in place before the manager is asked for, since the test expects its values in
  // effect on the first query.
  GameSettingsMgr& mgr = *GameSettingsMgr::Instance();
  EXPECT_EQ(mgr.Settings().Language, "zh") << "headless: Chinese";
  EXPECT_EQ(eng::texts::Language(), "zh");
  ASSERT_NE(mgr.BoundKey("btnJump", false), nullptr);
  EXPECT_EQ(*mgr.BoundKey("btnJump", false), "j");
  EXPECT_EQ(mgr.BoundKey("btnLeft", false), nullptr) << "an unknown key";
  EXPECT_EQ(mgr.BoundKey("btnRight", false), nullptr) << "a pad key among the keys";
  EXPECT_EQ(mgr.BoundKey("btnFinal", true), nullptr) << "a keyboard key among the pad keys";
  ASSERT_NE(mgr.BoundKey("btnSp", true), nullptr);
  // The test asks for no save, yet the stored file must already hold the cleaned settings.
  // Comparing the whole Keys object also shows that btnNope is gone, which no lookup above checks.
  nlohmann::json saved = Stored(folders);
  EXPECT_EQ(saved["Keys"], nlohmann::json({{"btnJump", "j"}})) << saved.dump();
  EXPECT_EQ(saved["Language"], "zh");
}

TEST(GameSettingsMgr, AKeyBoundToOneControlLeavesTheOtherAndResetBringsBackTheHudsKeys) {
  TempGameFolders folders;
  GameSettingsMgr& mgr = *GameSettingsMgr::Instance();
  const int generation = mgr.BindingsGeneration();
  mgr.BindKey("btnJump", "j");
  mgr.BindKey("btnSp", "j");
  // The keyboard key and the pad key of a control are held apart, so "pad:b" joins "j" on btnSp
  // and does not replace it.
  mgr.BindKey("btnSp", "pad:b");
  mgr.BindKey("btnNope", "k");
  mgr.BindKey("btnJump", "nokey");
  EXPECT_EQ(mgr.BoundKey("btnJump", false), nullptr) << "J went to the dash";
  ASSERT_NE(mgr.BoundKey("btnSp", false), nullptr);
  EXPECT_EQ(*mgr.BoundKey("btnSp", false), "j");
  ASSERT_NE(mgr.BoundKey("btnSp", true), nullptr);
  EXPECT_EQ(*mgr.BoundKey("btnSp", true), "pad:b");
  // Five calls were made and three count: j to btnJump, j to btnSp and pad:b to btnSp. Taking j
  // away from btnJump is part of the second binding, not a step of its own.
  EXPECT_EQ(mgr.BindingsGeneration(), generation + 3) << "only the bindings made count";
  EXPECT_EQ(Stored(folders)["Keys"], nlohmann::json({{"btnSp", "j"}}));
  mgr.ResetBindings();
  EXPECT_EQ(mgr.BoundKey("btnSp", false), nullptr);
  // empty() is true for a null value as well as for an empty object, so this holds whether the
  // tables are written out empty or left out.
  EXPECT_TRUE(Stored(folders)["Keys"].empty() && Stored(folders)["PadKeys"].empty());
}
