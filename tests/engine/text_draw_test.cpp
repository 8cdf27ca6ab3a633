// Text on screen and in the world: placement, alignment, colour, the visible-character
// limit, glyph reuse, and the shipped font override.
#include <filesystem>

#include "engine/core/Template.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/WorldText.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Draws text through the fixture's renderer and reads the frame back to find where its pixels
// landed. A test makes a WorldText with Label, changes its fields, then calls InkIn, which renders
// anew and returns the bounds of the pixels in a given colour. Positions are checked with a few
// pixels of tolerance, because glyphs don't fill their cells. Other tests look at the layout and
// glyph cache counters, at fields set from a template, or at which font file is used.
class TextDrawTest : public RenderFixture {
 protected:
  // Columns [x0, x1) x rows [y0, y1) with a lit pixel.
  struct Ink {
    // The starting values are an inside-out box, so the first lit pixel sets all four sides. With
    // no ink x1 stays -1, which any() reads as empty.
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    bool any() const { return x1 >= 0; }
  };
  Ink InkIn(Rect area, Color color = Color::White()) {
    RenderSystem::Get().Render();
    Ink ink;
    for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y) {
      for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
        Color c = RenderSystem::Get().ReadPixel(x, y);
        // Dim edge pixels are dropped first. Then each channel above 0.2 is snapped to the wanted
        // colour's value and the others to 0, so a partly covered white pixel of 0.5 still counts
        // as white.
        if (c.r + c.g + c.b < 0.8f ||
            !SameColor({c.r > 0.2f ? color.r : 0, c.g > 0.2f ? color.g : 0, c.b > 0.2f ? color.b : 0, 1},
                       {color.r, color.g, color.b, 1}, 0.01f))
          continue;
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x + 1);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y + 1);
      }
    }
    return ink;
  }
  WorldText* Label(const std::string& text) {
    auto* t = World::Get().CreateObject("label")->AddComponent<WorldText>();
    t->text = text;
    t->fontSize = 1;  // 18 px
    // At 18 pixels a unit the box is 144 x 36 pixels, centred on the object.
    t->boxSize = {8, 2};
    return t;
  }
  Rect kAll{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
};

TEST_F(TextDrawTest, WorldTextIsCentredOnItsObject) {
  Label("你好");
  Ink ink = InkIn(kAll);
  ASSERT_TRUE(ink.any());
  EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 160, 3);
  EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 90, 4);
  EXPECT_NEAR(ink.x1 - ink.x0, 36, 4);  // two 18 px characters
}

TEST_F(TextDrawTest, AlignmentPlacesTextInItsBox) {
  WorldText* t = Label("你好");  // box 144 px wide: x 88..232
  struct Case {
    TextAlign align;
    int x0, x1;
  };
  const Case cases[] = {{TextAlign::Left, 88, 88 + 36}, {TextAlign::Center, 142, 178}, {TextAlign::Right, 232 - 36, 232}};
  for (const Case& c : cases) {
    t->alignment = c.align;
    Ink ink = InkIn(kAll);
    EXPECT_NEAR(ink.x0, c.x0, 3) << static_cast<int>(c.align);
    EXPECT_NEAR(ink.x1, c.x1, 3) << static_cast<int>(c.align);
  }
  t->verticalAlignment = TextVAlign::Top;  // box 36 px high: y 72..108
  Ink top = InkIn(kAll);
  // Centred text 18 pixels high would begin near y 81, so a start above 78 shows that it moved up.
  EXPECT_LT(top.y0, 78);
}

TEST_F(TextDrawTest, ColourTintsTheGlyphs) {
  WorldText* t = Label("你好");
  t->color = {1, 0, 0, 1};
  EXPECT_TRUE(InkIn(kAll, {1, 0, 0, 1}).any());
  // The red search ignores green and blue, so white glyphs would pass it as well; this search
  // rules them out.
  EXPECT_FALSE(InkIn(kAll, {1, 1, 1, 1}).any());
}

TEST_F(TextDrawTest, VisibleLimitCountsUtf16Units) {
  WorldText* t = Label("你😀好");
  EXPECT_EQ(t->textLength(), 4);
  // Three 18-pixel cells centred on x 160 span 133 to 187, so these areas hold one character each.
  // Hidden characters keep their place in the line.
  Rect left{0, 0, 151, 180}, middle{151, 0, 18, 180}, right{169, 0, 151, 180};
  t->maxVisibleCharacters = 0;
  EXPECT_FALSE(InkIn(kAll).any());
  // The characters end at units 1, 3 and 4, and one is shown when its end is within the limit.
  t->maxVisibleCharacters = 2;  // half of the emoji is not the emoji
  EXPECT_TRUE(InkIn(left).any());
  EXPECT_FALSE(InkIn(middle).any());
  EXPECT_FALSE(InkIn(right).any());
  t->maxVisibleCharacters = 3;
  EXPECT_TRUE(InkIn(middle).any());  // the font's box for a missing emoji
  EXPECT_FALSE(InkIn(right).any());
  t->maxVisibleCharacters = -1;
  EXPECT_TRUE(InkIn(right).any());
}

TEST_F(TextDrawTest, TypewriterRevealRendersEachGlyphOnce) {
  WorldText* t = Label("天天向上向上");
  Pixel(0, 0);  // picks the glyph size for this zoom
  // Fetched after the first frame, which chose the glyph size.
  GlyphCache* cache = t->block().layout().glyphs();
  ASSERT_TRUE(cache);
  long renders = cache->renderCount();
  for (int shown = 0; shown <= t->textLength(); ++shown) {
    t->maxVisibleCharacters = shown;
    Pixel(0, 0);
  }
  // Changing the limit must not lay the text out again.
  EXPECT_EQ(t->block().layout().builds(), 1);
  EXPECT_EQ(cache->renderCount(), renders);  // 天, 向, 上 were rendered by the first frame
  t->text = "天向上好";
  Pixel(0, 0);
  EXPECT_EQ(cache->renderCount(), renders + 1);  // only 好 is new
}

TEST_F(TextDrawTest, ScreenTextDrawsInItsRect) {
  Vec2 size = TextRenderer::Measure("你好", 20);
  EXPECT_GT(size.x, 30);
  EXPECT_GT(size.y, 18);
  // The callback draws when InkIn renders.
  Overlay(0, [](RenderContext& ctx) {
    TextRenderer::Draw(ctx, "你好", {200, 100, 100, 60}, 20, {0, 1, 0, 1}, TextAlign::Right, TextVAlign::Bottom);
  });
  Ink ink = InkIn(kAll, {0, 1, 0, 1});
  ASSERT_TRUE(ink.any());
  EXPECT_NEAR(ink.x1, 300, 3);
  EXPECT_LE(ink.y1, 160);
  // Together with the bottom limit of 160 this rules out text at the top of the box, which would
  // begin near y 100.
  EXPECT_GT(ink.y0, 120);
}

TEST_F(TextDrawTest, TemplatesSetWorldTextFields) {
  Json desc = Json::parse(R"({ "name": "Bubble", "components": [ { "type": "WorldText", "text": "嗯？",
      "alignment": "right", "verticalAlignment": "top", "fontSize": 0.75, "maxVisibleCharacters": 1 } ] })");
  SceneObject* o = Instantiate(Template("Test/Bubble", desc));
  ASSERT_TRUE(o);
  auto* t = o->GetComponent<WorldText>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->alignment, TextAlign::Right);
  EXPECT_EQ(t->verticalAlignment, TextVAlign::Top);
  EXPECT_EQ(t->maxVisibleCharacters, 1);
  EXPECT_EQ(t->text, "嗯？");
  Json bad = Json::parse(R"({ "name": "Bad", "components": [ { "type": "WorldText", "alignment": "sideways" } ] })");
  // The unknown alignment must be reported in the log under its field's name.
  Instantiate(Template("Test/Bad", bad));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "alignment"));
}

TEST_F(TextDrawTest, ShippedFontOverridesTheSystemOne) {
  auto system = std::filesystem::path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  ASSERT_TRUE(std::filesystem::exists(system));
  // The copy must be in place before Font::Default() is asked for its file.
  std::filesystem::create_directories(dir / "assets/fonts");
  std::filesystem::copy_file(system, dir / "assets/fonts/default.ttc");
  EXPECT_EQ(Font::Default().file(), (dir / "assets/fonts/default.ttc").string());
  std::string error;
  dir.Write("notafont.ttf", "nope");
  EXPECT_EQ(Font::Load(dir / "notafont.ttf", error), nullptr);
  EXPECT_NE(error.find("notafont.ttf"), std::string::npos);
}

}  // namespace
