// Sprite atlases: named regions of one picture with pivots, folders of pictures, and the
// errors a level designer gets for broken ones.
#include "engine/assets/Assets.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Puts the two-coloured picture in place before each test. The tests then write their own atlas
// descriptions beside it, so the same pixels are cut up in different ways, well-formed or broken.
class AtlasTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // 200x100: red left half, blue right half.
    Resource("Atlas/pair.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='100' height='100' "
             "fill='red'/><rect x='100' width='100' height='100' fill='blue'/></svg>");
  }
};

TEST_F(AtlasTest, RegionsAreSpritesWithTheirOwnPivot) {
  Resource("Atlas/pair.atlas.json", R"({ "image": "pair.svg", "pixelsPerUnit": 50, "sprites": {
      "red":  { "rect": [0, 0, 100, 100] },
      "blue": { "rect": [100, 0, 100, 100], "pivot": [0, 0] } } })");
  // The atlas is asked for by its path without the ".atlas.json" ending.
  auto atlas = SpriteCache::Get().LoadAtlas("Atlas/pair");
  ASSERT_TRUE(atlas);
  // Names come back in alphabetical order, although the file lists red first.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"blue", "red"}));
  // The region is 100 pixels wide and high at 50 pixels per unit, which makes 2 by 2 units.
  EXPECT_EQ(atlas->GetSprite("red")->worldSize(), (Vec2{2, 2}));
  EXPECT_EQ(atlas->GetSprite("green"), nullptr);

  auto* r = World::Get().CreateObject("r")->AddComponent<SpriteRenderer>();
  r->SetSpritePath("blue", "Atlas/pair");
  // Pivot at the lower-left corner: the sprite extends up and right of the origin.
  EXPECT_TRUE(SameColor(Pixel(160 + 18, 90 - 18), kBlue));
  // The opposite side of the origin stays background. With a centred pivot the sprite would cover
  // this point too.
  EXPECT_TRUE(SameColor(Pixel(160 - 18, 90 + 18), kBlack));
  r->SetSprite(atlas->GetSprite("red"));
  // Red names no pivot in the file, and it covers a point to the left of and below the origin,
  // where blue with its corner pivot showed nothing.
  EXPECT_TRUE(SameColor(Pixel(160 - 10, 90 + 10), kRed));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(AtlasTest, FolderPicturesAreNamedAfterTheirFiles) {
  Resource("Atlas/Icons/star.svg", Square("#ff0000"));
  Resource("Atlas/Icons/moon.svg", Square("#0000ff", 50));
  // A file in the folder that isn't a picture must not turn into a sprite; the list of names below
  // has no entry for it.
  Resource("Atlas/Icons/notes.txt", "not a picture");
  auto atlas = SpriteCache::Get().LoadAtlas("Atlas/Icons");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"moon", "star"}));
  // The moon is drawn 50 pixels wide, and without an atlas file to set a scale 100 pixels make one
  // unit, hence 0.5.
  EXPECT_EQ(atlas->GetSprite("moon")->worldSize(), (Vec2{0.5f, 0.5f}));
  // A second load returns the same atlas object rather than reading the folder again into another
  // one.
  EXPECT_EQ(SpriteCache::Get().LoadAtlas("Atlas/Icons"), atlas);  // shared
}

TEST_F(AtlasTest, TheAssetSystemLoadsSpritesAndAtlases) {
  Resource("Atlas/pair.atlas.json", R"({ "image": "pair.svg", "sprites": { "red": { "rect": [0, 0, 100, 100] } } })");
  // In this atlas the picture lies in a subfolder, and its path is given relative to the atlas
  // file.
  dir.Write("assets/catalog/Icons/pair.atlas.json",
            R"({ "image": "Pictures/pair.svg", "sprites": { "blue": { "rect": [100, 0, 100, 100] } } })");
  dir.Write("assets/catalog/Icons/Pictures/pair.svg", *dir.Read("assets/resources/Atlas/pair.svg"));
  // One path serves two kinds of asset, and the requested type decides. As a Sprite it is the
  // whole picture, 200 by 100 pixels or 2 by 1 units; as a SpriteLookup it is the atlas with its
  // named regions.
  auto whole = Assets::Load<Sprite>("Atlas/pair");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->worldSize(), (Vec2{2, 1}));
  auto lookup = Assets::Load<SpriteLookup<Sprite>>("Atlas/pair");
  ASSERT_TRUE(lookup);
  EXPECT_TRUE(lookup->GetSprite("red"));
  auto byAddress = Assets::LoadAddressAsync<SpriteLookup<Sprite>>("Icons/pair");
  // The result of an asynchronous load is read only after the asset system has ticked; a single
  // tick is enough here.
  Assets::Tick();
  ASSERT_TRUE(byAddress->succeeded());
  EXPECT_TRUE(byAddress->Get<SpriteLookup<Sprite>>()->GetSprite("blue"));
  Resource("Atlas/broken.svg", "not a picture");
  EXPECT_FALSE(Assets::Load<Sprite>("Atlas/broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.svg"));
}

TEST_F(AtlasTest, BrokenAtlasesAreLoggedWithTheirReason) {
  // One broken atlas file, with a piece of text that the logged error must contain so that the
  // reader learns what to correct.
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // Each entry breaks one rule. The outside rectangle starts at x = 150 and is 100 wide, so it
  // would end at 250 in a picture of 200; the bad pivot is a single number where a pair is needed.
  const Case cases[] = {
      {"NoImage", R"({ "sprites": {} })", "\"image\""},
      {"MissingImage", R"({ "image": "gone.svg", "sprites": {} })", "gone.svg"},
      {"EscapingImage", R"({ "image": "../pair.svg", "sprites": {} })", "relative path"},
      {"OutsideRect", R"({ "image": "pair.svg", "sprites": { "x": { "rect": [150, 0, 100, 100] } } })", "outside"},
      {"BadPivot", R"({ "image": "pair.svg", "sprites": { "x": { "rect": [0, 0, 10, 10], "pivot": 3 } } })", "pivot"},
      {"NotJson", "{ nope", "JSON"},
  };
  for (const Case& c : cases) {
    Resource(std::string("Atlas/") + c.name + ".atlas.json", c.text);
    EXPECT_EQ(SpriteCache::Get().LoadAtlas(std::string("Atlas/") + c.name), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.name;
    // The log collects the errors of all cases, so each must also name its own file; the reason
    // alone wouldn't say which atlas is meant.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.name)) << c.name;
  }
  // An atlas that doesn't exist gives a null sprite and an error with the atlas path, even when
  // only one of its sprites is asked for.
  EXPECT_EQ(SpriteCache::Get().LoadFromAtlas("Atlas/none", "x"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/none"));
}

TEST_F(AtlasTest, UnknownSpriteOfAnAtlasShowsTheChecker) {
  Resource("Atlas/pair.atlas.json", R"({ "image": "pair.svg", "sprites": { "red": { "rect": [0, 0, 100, 100] } } })");
  auto* r = World::Get().CreateObject("r")->AddComponent<SpriteRenderer>();
  r->SetSpritePath("purple", "Atlas/pair");
  EXPECT_TRUE(r->missing());
  // The renderer still has a sprite to draw, the fallback, while missing() tells that it isn't the
  // one asked for.
  EXPECT_TRUE(r->shown()->isFallback());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"purple\""));
}

}  // namespace
