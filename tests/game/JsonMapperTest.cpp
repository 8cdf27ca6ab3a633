/*
 * Pins the JSON text the mapper writes for the game's records and the rules by which it reads text
 * back. Written output is compared as whole strings or fragments, read records field by field, and
 * refused text by the path that JsonReadError reports through Where(). No files or managers are
 * involved; records and texts go straight through ToJson and FromJson. The locale test changes
 * process-wide state, which it has to put back for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "data/CatExpressInfo.hpp"
#include "data/MusicData.hpp"
#include "data/PlayerData.hpp"
#include "data/SceneInfo.hpp"
#include "framework/json/JsonMapper.hpp"

namespace {

TEST(JsonMapper, WritesDefaultRecordsCompactlyInFieldOrder) {
  EXPECT_EQ(JsonMapper::ToJson(MusicData{}), R"({"MusicValue":0.7,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})");
  EXPECT_EQ(JsonMapper::ToJson(PlayerData{}), R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":null})");

  PlayerData progress;
  progress.UnLockLevel.emplace();
  // Added as 2 and then 0, and expected in that order: entries are written as inserted, not
  // sorted.
  progress.UnLockLevel->Add("2", false);
  progress.UnLockLevel->Add("0", true);
  EXPECT_EQ(JsonMapper::ToJson(progress), R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":{"2":false,"0":true}})");

  CatExpressInfo face;
  face.Res = "UI/Face/normal_0";
  face.Flag = 1;
  // The empty braces add a default record, so the list shows set and unset fields side by side.
  // Unset text is written as null and its key is kept.
  EXPECT_EQ(JsonMapper::ToJson(std::vector<CatExpressInfo>{face, {}}),
            R"([{"Value":0,"Id":0,"Name":null,"Res":"UI/Face/normal_0","Flag":1},)"
            R"({"Value":0,"Id":0,"Name":null,"Res":null,"Flag":0}])");
}

// A float is written with the fewest digits that still read back as the same float, so 0.7f gives
// 0.7 and not the 0.699999988 it really holds. Whole values get no decimal point.
TEST(JsonMapper, WritesFloatsInShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.7f, "0.7"},
                        {1.0f, "1"},
                        {0.0f, "0"},
                        {0.1f, "0.1"},
                        {100.0f, "100"},
                        {-2.5f, "-2.5"},
                        {1e-7f, "1e-07"},
                        {16777216.0f, "16777216"},
                        {std::numeric_limits<float>::max(), "3.4028235e+38"}};
  for (const Case& c : cases) {
    MusicData data;
    data.MusicValue = c.value;
    const std::string text = JsonMapper::ToJson(data);
    EXPECT_EQ(text, std::string(R"({"MusicValue":)") + c.text + R"(,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})");
    // Exact comparison, because a short form is of use only if no bit of the value is lost.
    EXPECT_EQ(JsonMapper::FromJson<MusicData>(text).MusicValue, c.value) << c.text;
  }
  // JSON has no notation for NaN or infinity, so both are written as null. Null leaves the default
  // in place on reading, so such a volume would come back as 0.7.
  MusicData broken;
  broken.MusicValue = std::nanf("");
  broken.SoundValue = std::numeric_limits<float>::infinity();
  EXPECT_EQ(JsonMapper::ToJson(broken), R"({"MusicValue":null,"MusicIsOpen":true,"SoundValue":null,"SoundIsOpen":true})");
}

TEST(JsonMapper, EscapesStringsAndKeepsChinese) {
  SceneInfo info;
  info.Name = "猫\"的\\家\n\t\x01";
  // Split into two literals because a hex escape takes in all hex digits that follow it; written
  // together, the b of byte would become part of the escape.
  info.Dp = std::string(
      "bad\xFF"
      "byte\xE4\xB8");  // stray byte, cut-off sequence
  const std::string text = JsonMapper::ToJson(info);
  EXPECT_NE(text.find(R"("Name":"猫\"的\\家\n\t\u0001")"), std::string::npos) << text;
  // EF BF BD is the UTF-8 form of the replacement character U+FFFD. The stray FF turns into one,
  // the cut-off E4 B8 into two, one per byte.
  EXPECT_NE(text.find("\"Dp\":\"bad\xEF\xBF\xBD"
                      "byte\xEF\xBF\xBD\xEF\xBF\xBD\""),
            std::string::npos)
      << text;
  // Name alone is compared, since the bytes replaced in Dp cannot be recovered.
  EXPECT_EQ(JsonMapper::FromJson<SceneInfo>(text).Name, info.Name);
}

TEST(JsonMapper, ReadsIntoDefaultsAndSkipsUnknownKeys) {
  // Extra matches no field and holds an array inside an object, so the reader has to step over the
  // whole nested value to reach NextId behind it.
  const SceneInfo level = JsonMapper::FromJson<SceneInfo>(
      R"({"Id":3,"ShiYiValue":100,"Speed":2.5,"Name":null,"Dp":"第一关","Extra":{"x":[1,2]},"NextId":-1})");
  EXPECT_EQ(level.Id, 3);
  EXPECT_EQ(level.ShiYiValue, 100.0f);
  EXPECT_EQ(level.Speed, 2.5f);
  EXPECT_FALSE(level.Name.has_value());
  EXPECT_EQ(level.Dp, "第一关");
  EXPECT_EQ(level.NextId, -1);
  EXPECT_FALSE(level.MusicRes.has_value());
  EXPECT_EQ(level.InitStatus, 0);

  const PlayerData player = JsonMapper::FromJson<PlayerData>(R"({"FramePerSecond":60,"UnLockLevel":{"2":true,"0":false}})");
  EXPECT_EQ(player.FramePerSecond, 60);
  EXPECT_TRUE(player.IsFirst);
  ASSERT_TRUE(player.UnLockLevel.has_value());
  // Copied into a vector of pairs so that the comparison depends on order: 2 comes first in the
  // text and must come first here.
  std::vector<std::pair<std::string, bool>> entries(player.UnLockLevel->begin(), player.UnLockLevel->end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{{"2", true}, {"0", false}}));

  // null on a plain value means "no value": the default stays.
  EXPECT_EQ(JsonMapper::FromJson<MusicData>(R"({"MusicValue":null,"SoundValue":0.25})").MusicValue, 0.7f);
  EXPECT_FALSE(JsonMapper::FromJson<PlayerData>(R"({"UnLockLevel":null})").UnLockLevel.has_value());
  EXPECT_TRUE(JsonMapper::FromJson<std::vector<SceneInfo>>("[]").empty());
}

// Nothing is converted to make it fit: 1.5 is not cut to 1, the text 2 is not read as a number and
// true is not taken as 1. Where() gives the path from the root, so [1].Id is the Id of the second
// element and an empty path is the root itself.
TEST(JsonMapper, RejectsTextThatDoesNotFitTheRecordAndSaysWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case sceneCases[] = {
      {R"([{"Id":0},{"Id":1.5}])", "[1].Id"},  // an integer field takes only integers
      {R"([{"Id":"2"}])", "[0].Id"},
      {R"([{"Id":3000000000}])", "[0].Id"},  // beyond 32 bits
      {R"([{"Speed":"fast"}])", "[0].Speed"},
      {R"([{"Name":5}])", "[0].Name"},
      {R"([{"InitStatus":true}])", "[0].InitStatus"},
      {R"([{"ShiYiValue":1e300}])", "[0].ShiYiValue"},  // beyond 32-bit floats
      {R"({"Id":0})", ""},                              // an object where a list belongs
      {R"([1])", "[0]"},
  };
  for (const Case& c : sceneCases) {
    try {
      JsonMapper::FromJson<std::vector<SceneInfo>>(c.text);
      // Reached when FromJson returns normally, so text that is wrongly accepted fails the test.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.Where(), c.where) << c.text << " -> " << e.what();
    }
  }
  try {
    JsonMapper::FromJson<PlayerData>(R"({"UnLockLevel":{"0":true,"1":1}})");
    ADD_FAILURE() << "accepted a number as bool";
  } catch (const JsonReadError& e) {
    // A dictionary key is joined to the path with a dot, whereas a list position stands in
    // brackets.
    EXPECT_EQ(e.Where(), "UnLockLevel.1");
  }
  for (const char* notJson : {"", "{\"MusicValue\":", "{\"MusicValue\":0.7,}", "garbage", "\xEF\xBB\xBF{}x"})
    EXPECT_THROW(JsonMapper::FromJson<MusicData>(notJson), JsonReadError) << notJson;
}

// A decimal comma as some device languages use it.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds one byte of value 3, not the digit, which means groups of three. A stream
  // using this facet would print 1234.5 as 1.234,5.
  std::string do_grouping() const override { return "\3"; }
};

TEST(JsonMapper, UsesDecimalPointUnderAnyLocale) {
  // The locale takes ownership of the facet and deletes it, so the new needs no matching delete.
  // global() returns the locale that was active, kept for restoring.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  // Where the system has a decimal-comma locale, the C library gets it too.
  const bool cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  MusicData data;
  data.MusicValue = 0.25f;
  data.SoundValue = 1234.5f;
  const std::string text = JsonMapper::ToJson(data);
  const MusicData back = JsonMapper::FromJson<MusicData>(R"({"MusicValue":0.25,"SoundValue":1234.5})");
  // Both locales are put back before the first check, so a failed check cannot leave the comma
  // behind for later output and tests.
  std::locale::global(previous);
  if (cLocale) std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, R"({"MusicValue":0.25,"MusicIsOpen":true,"SoundValue":1234.5,"SoundIsOpen":true})");
  EXPECT_EQ(back.MusicValue, 0.25f);
  EXPECT_EQ(back.SoundValue, 1234.5f);
}

}  // namespace
