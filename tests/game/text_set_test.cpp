// The English text set: every Chinese text a player can read, in the shipped data and in the
// code, has an English one; the table's patterns keep their placeholders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"
#include "engine/text/TextSet.hpp"

namespace {

namespace fs = std::filesystem;
// Three collectors gather Chinese strings from the shipped JSON files, the Tiled maps and the
// marked calls in the C++ sources into one map, and the first test looks each of them up in
// text/en.json. The remaining tests call eng::texts directly with known strings, locale names and
// environment variables. The current language and the environment belong to the whole process, so
// the test that switches to English switches back to Chinese before it ends, and the test that
// expects Chinese at its start depends on that.
const fs::path kAssets = URGECAT_SOURCE_ASSETS;
const fs::path kSource = URGECAT_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, which the JSON parser then rejects by throwing, so a missing data file fails the test
// instead of passing as one without texts.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Chinese text -> where it was found.
using Found = std::map<std::string, std::string>;

// emplace keeps the first entry for a key, so a text used in several places is reported only with
// the place where it was found first.
void Add(Found& found, const std::string& text, const std::string& where) {
  if (eng::texts::HoldsChinese(text)) found.emplace(text, where);
}

// The texts of labels ("text"), dropdowns ("options") and the cat's lines ("dialogueText")
// anywhere in a template, panel or scene file.
void Walk(const nlohmann::json& j, Found& found, const std::string& where) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "text" && value.is_string()) Add(found, value.get<std::string>(), where);
      // The strings of the list are taken here because the recursion below ignores them: Walk does
      // nothing with a bare string. Objects inside the same list are still reached by that
      // recursion.
      if ((key == "options" || key == "dialogueText") && value.is_array())
        for (const auto& line : value)
          if (line.is_string()) Add(found, line.get<std::string>(), where);
      Walk(value, found, where);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) Walk(e, found, where);
  }
}

// Object properties of a Tiled map that a player reads (a hint's content); sound and
// resource names are names, not texts.
void WalkMap(const nlohmann::json& map, Found& found, const std::string& where) {
  // The search is unanchored and ignores case, so a property is skipped when one of these words
  // occurs anywhere in its name: "clickSound" is left out, and so is "pressText", which contains
  // "res". A property whose text must be checked needs a name without them.
  static const std::regex kNames("sound|music|res|clip|anim", std::regex::icase);
  // Each level defaults to an empty array, so a layer without objects or an object without
  // properties adds nothing instead of throwing.
  for (const auto& layer : map.value("layers", nlohmann::json::array()))
    for (const auto& object : layer.value("objects", nlohmann::json::array()))
      for (const auto& p : object.value("properties", nlohmann::json::array()))
        if (p.contains("value") && p["value"].is_string() && !std::regex_search(p.value("name", ""), kNames))
          Add(found, p["value"].get<std::string>(), where + " object " + object.value("name", "?"));
}

// Texts marked in code: PlayerText("...") and the patterns of texts::Format("...", ...).
void WalkCode(const fs::path& file, Found& found) {
  // Group 2 is the text up to the next quote, so Format("第{0}难", {"3"}) yields 第{0}难. The literal
  // must follow the bracket directly: a call that passes a variable, or has a space or line break
  // before the quote, is not matched.
  static const std::regex kMarked(R"((PlayerText|Format)\(\"([^\"]*)\")");
  // The regex iterators point into this string, so it has to be a named local that outlives the
  // loop.
  const std::string code = ReadAll(file);
  for (std::sregex_iterator it(code.begin(), code.end(), kMarked), end; it != end; ++it)
    Add(found, (*it)[2].str(), fs::relative(file, kSource).string());
}

Found AllPlayerTexts() {
  Found found;
  for (const char* folder : {"catalog", "resources", "scenes"})
    for (const auto& e : fs::recursive_directory_iterator(kAssets / folder)) {
      const std::string where = fs::relative(e.path(), kAssets).string();
      // Parsing throws on malformed JSON, so one broken file ends the whole collection and fails
      // the test that asked for it.
      if (e.path().extension() == ".json") Walk(nlohmann::json::parse(ReadAll(e.path())), found, where);
      if (e.path().extension() == ".tmj") WalkMap(nlohmann::json::parse(ReadAll(e.path())), found, where);
    }
  for (const auto& level : nlohmann::json::parse(ReadAll(kAssets / "data" / "SceneInfos.json")))
    for (const char* field : {"Dp", "WinDp", "FailDp"})
      if (level.contains(field) && level[field].is_string())
        Add(found, level[field].get<std::string>(), "data/SceneInfos.json level " + level.value("Name", "?"));
  for (const char* folder : {"game", "engine"})
    for (const auto& e : fs::recursive_directory_iterator(kSource / folder))
      if (e.path().extension() == ".cpp" || e.path().extension() == ".hpp") WalkCode(e.path(), found);
  return found;
}

}  // namespace

TEST(TextSet, EveryChineseTextAPlayerReadsHasAnEnglishOne) {
  const nlohmann::json table = nlohmann::json::parse(ReadAll(kAssets / "text" / "en.json"));
  ASSERT_TRUE(table["texts"].is_object());
  const Found found = AllPlayerTexts();
  // Without a lower bound, a walk that found nothing would let the loop below pass without a
  // single check.
  EXPECT_GT(found.size(), 100u) << "the walk finds the game's texts";
  for (const auto& [zh, where] : found) {
    // The key must be confirmed before the next line, because indexing a const json object with a
    // missing key is undefined. The assertion also stops at the first missing text, so one run
    // names one gap.
    ASSERT_TRUE(table["texts"].contains(zh)) << "no English for \"" << zh << "\" (" << where << ")";
    const std::string en = table["texts"][zh].get<std::string>();
    EXPECT_FALSE(en.empty()) << zh;
    // Only the presence of each slot is compared, in both directions: a slot dropped from the
    // English fails, and so does one added to it. Order and repetition are free, since a
    // translation may need to move them.
    for (const char* slot : {"{0}", "{1}"})
      EXPECT_EQ(zh.find(slot) == std::string::npos, en.find(slot) == std::string::npos)
          << "\"" << zh << "\" and \"" << en << "\" differ in " << slot;
  }
}

TEST(TextSet, ChineseIsShownAsWrittenAndEnglishFromTheTable) {
  EXPECT_EQ(eng::texts::Language(), eng::texts::kChinese);
  EXPECT_EQ(eng::texts::Shown("返回"), "返回");
  EXPECT_EQ(eng::texts::Format("第{0}难", {"3"}), "第3难");
  EXPECT_EQ(eng::texts::Format("柿意值消耗:{0}", {"57"}), "柿意值消耗:57");
}

TEST(TextSet, EnglishComesFromTheTableAndAMissingTextFallsBackToChineseWithOneWarning) {
  eng::folders::SetAssetsFolder(kAssets);
  // The counter is compared with its value here, not with a fixed number, as earlier language
  // changes in the same process may have moved it. Ending at before + 1 also shows that the
  // refused "fr" did not count as a change.
  const int before = eng::texts::Generation();
  EXPECT_FALSE(eng::texts::SetLanguage("fr"));
  ASSERT_TRUE(eng::texts::SetLanguage("en"));
  EXPECT_EQ(eng::texts::Generation(), before + 1);
  EXPECT_EQ(eng::texts::Shown("返回"), "Back");
  EXPECT_EQ(eng::texts::Format("第{0}难", {"3"}), "Level 3");
  EXPECT_EQ(eng::texts::Format("柿意值消耗:{0}", {"57"}), "Urge spent: 57");
  EXPECT_EQ(eng::texts::Shown("120"), "120") << "a text without Chinese needs none";
  eng::log::Capture log;
  EXPECT_EQ(eng::texts::Shown("没有的文本"), "没有的文本");
  EXPECT_EQ(eng::texts::Shown("没有的文本"), "没有的文本");
  EXPECT_EQ(log.Count("没有的文本"), 1u) << "named once, not every frame";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "没有的文本"));
  // Later tests in this process would otherwise run in English.
  ASSERT_TRUE(eng::texts::SetLanguage("zh"));
  EXPECT_EQ(eng::texts::Shown("返回"), "返回");
}

TEST(TextSet, ALocaleNamesChineseByItsLanguageOnly) {
  // An empty answer differs from "en": C, POSIX and an empty string name no language at all, while
  // de_DE and ja_JP name one that is not Chinese and so get English.
  const std::pair<const char*, const char*> cases[] = {{"zh_CN.UTF-8", "zh"}, {"zh_TW", "zh"}, {"zh-Hans", "zh"}, {"zh", "zh"},
                                                       {"en_US.UTF-8", "en"}, {"de_DE", "en"}, {"ja_JP", "en"},   {"C", ""},
                                                       {"C.UTF-8", ""},       {"POSIX", ""},   {"", ""}};
  for (const auto& [locale, language] : cases) EXPECT_EQ(eng::texts::LanguageOfLocale(locale), language) << locale;
}

TEST(TextSet, TheSystemsLanguageComesFromTheFirstLocaleVariableThatNamesOne) {
  struct Case {
    const char *all, *messages, *lang, *want;
  };
  // The columns are LC_ALL, LC_MESSAGES and LANG, in falling priority. In the third row LC_ALL is
  // "C", which names no language, and LC_MESSAGES is empty, so LANG decides; in the last row
  // LC_ALL wins over two Chinese values.
  const Case cases[] = {{"", "", "en_US.UTF-8", "en"},
                        {"", "", "zh_CN.UTF-8", "zh"},
                        {"C", "", "zh_CN.UTF-8", "zh"},
                        {"", "zh_TW.UTF-8", "en_GB.UTF-8", "zh"},
                        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"}};
  for (const Case& c : cases) {
    // All three are overwritten in each round, with an empty string where the case has no value,
    // so neither the machine's own settings nor the previous case can decide the result.
    setenv("LC_ALL", c.all, 1);
    setenv("LC_MESSAGES", c.messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(eng::texts::SystemLanguage(), c.want) << c.all << " / " << c.messages << " / " << c.lang;
  }
}
