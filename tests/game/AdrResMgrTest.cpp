// AdrResMgr: background loads by address that call back only on success, and sprites by
// address or from an atlas.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/PackagedFile.hpp"
#include "engine/log/Log.hpp"
#include "framework/res/AdrResMgr.hpp"
#include "support/Frames.hpp"
#include "support/TempAssets.hpp"

namespace {

// The name is the only content, which lets a test tell where a sprite came from.
struct TestSprite {
  std::string name;
};

// An atlas file lists its sprites' names, one a line.
class TestAtlas : public eng::SpriteLookup<TestSprite> {
 public:
  std::vector<std::shared_ptr<TestSprite>> sprites;
  // Returns the first sprite of that name, or null when the atlas has none.
  std::shared_ptr<TestSprite> GetSprite(std::string_view name) const override {
    for (auto& s : sprites)
      if (s->name == name) return s;
    return nullptr;
  }
};

// A .sprite asset is named after the path passed to its loader, an atlas sprite after its bare
// line, so "Icons/Star" and "Star" reveal the source. Atlases are registered under the
// SpriteLookup interface rather than TestAtlas, as that is the type asked for when loading. Call
// this before any sprite request.
void registerSpriteTypes() {
  eng::RegisterAssetType<TestSprite>(
      "TestSprite", {".sprite"}, [](auto&, const std::string& path) { return std::make_shared<TestSprite>(TestSprite{path}); });
  eng::RegisterAssetType<eng::SpriteLookup<TestSprite>>("TestSpriteAtlas", {".atlas"}, [](auto& file, auto&) {
    std::string text;
    EXPECT_TRUE(eng::ReadWholeFile(file, text));
    auto atlas = std::make_shared<TestAtlas>();
    std::istringstream lines(text);
    // getline drops the line ends, so the final newline adds no empty sprite.
    for (std::string line; std::getline(lines, line);) atlas->sprites.push_back(std::make_shared<TestSprite>(TestSprite{line}));
    return atlas;
  });
}

class AdrResMgrTest : public ::testing::Test {
 protected:
  TempAssets assets;
  eng::log::Capture capture;
  AdrResMgr& adr = *AdrResMgr::Instance();
  std::vector<std::string> got;
};

}  // namespace

TEST_F(AdrResMgrTest, EveryLoadCallsBackOnALaterFrameWithTheAsset) {
  assets.Catalog("Sound/Jump.txt", "boing");
  // Both requests name one address; each still gets its own callback, in the order asked, and
  // neither runs inside LoadResAsync.
  adr.LoadResAsync<Note>("Sound/Jump", [&](std::shared_ptr<Note> n) { got.push_back("1:" + n->text); });
  adr.LoadResAsync<Note>("Sound/Jump", [&](std::shared_ptr<Note> n) { got.push_back("2:" + n->text); });
  EXPECT_TRUE(got.empty());
  StepFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"1:boing", "2:boing"}));
}

TEST_F(AdrResMgrTest, AFailedLoadIsLoggedAndNeverCallsBack) {
  assets.Catalog("Sound/Broken.txt", "broken");
  // The second address is in the catalogue, yet its load has to fail too, and the third tries to
  // reach the same file through "..".
  for (const char* name : {"Sound/None", "Sound/Broken", "../catalog/Sound/Broken"}) {
    adr.LoadResAsync<Note>(name, [&](std::shared_ptr<Note>) { got.push_back(name); });
    StepFrame();
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, std::string("资源") + name + "加载失败")) << name;
  }
  // One more frame, to catch a callback that comes late.
  StepFrame();
  EXPECT_TRUE(got.empty());
}

TEST_F(AdrResMgrTest, SpritesComeByTheirOwnAddressOrFromAnAtlas) {
  registerSpriteTypes();
  assets.Catalog("Icons/Star.sprite", "");
  assets.Catalog("Atlases/Icons.atlas", "Moon\nStar\n");
  auto record = [&](std::shared_ptr<TestSprite> s) { got.push_back(s ? s->name : "none"); };
  adr.GetSpriteAsync<TestSprite>("Icons/Star", record);
  adr.GetSpriteAsync<TestSprite>("Star", record, "Atlases/Icons");
  adr.GetSpriteAsync<TestSprite>("Sun", record, "Atlases/Icons");
  adr.GetSpriteAsync<TestSprite>("Star", record, "Atlases/None");
  StepFrame();
  // Four requests give three results. "Sun" is missing from an atlas that did load, so its
  // callback runs with null; an atlas that fails to load is only logged and its callback never
  // runs.
  EXPECT_EQ(got, (std::vector<std::string>{"Icons/Star", "Star", "none"}));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "资源Atlases/None加载失败"));
}
