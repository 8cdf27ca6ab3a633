// The speech bubble fits what the cat says: every shipped hint, the tutorial's warning, the
// gamble's lines and the tap lines are laid out in balanced lines inside the bubble's body,
// drawn in as many lines as they were fitted in (1280x720), with no lone character on a last
// line, in a bubble that stays on screen and whose colour the text reads on; in Chinese and in
// English, at the normal and at the larger text size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "anim/PlayerUICheck.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/WorldText.hpp"
#include "hud_stage.hpp"
#include "support/TempDir.hpp"
#include "ui/BubbleFit.hpp"

using hud_stage::Stage;

namespace {

const std::filesystem::path kSource = URGECAT_SOURCE_DIR;
const eng::Color kGrey{228 / 255.0f, 228 / 255.0f, 228 / 255.0f, 1};
const eng::Color kRed{1, 0, 0, 1};

struct Line {
  std::string text;
  eng::Color color;
};

// The hints of every level map, in grey as a hint item says them.
std::vector<Line> ShippedHints() {
  std::vector<Line> lines;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets/scenes")) {
    if (entry.path().extension() != ".tmj" || entry.path().stem().string().rfind("Level", 0) != 0) continue;
    std::ifstream in(entry.path());
    nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    for (const auto& layer : map.value("layers", nlohmann::json::array()))
      for (const auto& object : layer.value("objects", nlohmann::json::array()))
        for (const auto& p : object.value("properties", nlohmann::json::array()))
          if (p.value("name", "") == "content") lines.push_back({p.value("value", ""), kGrey});
  }
  return lines;
}

float Luminance(const eng::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(const eng::Color& a, const eng::Color& b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

class BubbleLayout : public ::testing::TestWithParam<std::pair<const char*, float>> {};

TEST_P(BubbleLayout, EveryLineTheCatSaysFitsItsBubble) {
  const auto [language, textScale] = GetParam();
  std::vector<Line> lines = ShippedHints();
  ASSERT_GE(lines.size(), 8u) << "the hints of the shipped levels";
  lines.push_back({"就知道人不老实..还好我早有防备为了防止人按这个键喵特意把教程关的柿意值做了一定限制", kRed});
  for (const char* s : {"好像有累累舒服喵~", "感觉还可以再拉一点喵~", "难道真的不会喷发吗喵~"}) lines.push_back({s, kGrey});
  for (const char* s : {"都是人害的喵!", "跟你说过不要按那个键喵!", "龙象尽显喵!"}) lines.push_back({s, kRed});

  Stage stage("", hud_stage::CatKind::Template);
  TempDir shots;
  const long first = hud_stage::kReadyFrame + 1;
  for (size_t i = 0; i < lines.size() + 8; ++i)
    stage.app.Config().screenshots.push_back(
        {first + static_cast<long>(i), (shots / std::string("s").append(std::to_string(i)).append(".png")).string()});
  stage.Start();
  for (const std::string& s : stage.cat->GetComponent<PlayerUICheck>()->dialogueText) lines.push_back({s, kGrey});
  stage.RunTo(first - 1);
  ASSERT_TRUE(eng::texts::SetLanguage(language));
  eng::TextGraphic::SetLargeTextScale(textScale);

  eng::Transform* bubble = stage.cat->transform().Find("Bubble");
  ASSERT_NE(bubble, nullptr);
  auto* fit = bubble->object().GetComponent<BubbleFit>();
  auto* label = bubble->Find("txtDialogue")->object().GetComponent<eng::WorldText>();
  auto* picture = bubble->object().GetComponent<eng::SpriteRenderer>();
  ASSERT_TRUE(fit && label && picture);
  // The game's view is 14 units high; the cat's feet are at most at 55 % of it.
  const float viewHeight = 14, viewWidth = viewHeight * 5 / 3, roomAbove = 0.45f * viewHeight;

  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    stage.Bubble()->Init(line.text, line.color, 0.15f);
    label->maxVisibleCharacters = -1;  // drawn whole, so the drawn layout can be compared
    stage.app.Frames(1);
    eng::Rect body = fit->body();
    eng::Vec2 box = fit->textBox();
    const eng::Vec2 textAt = label->transform().localPosition().xy() + bubble->localPosition().xy();
    EXPECT_LE(body.x, textAt.x - box.x / 2) << "inside on the left";
    EXPECT_GE(body.x + body.w, textAt.x + box.x / 2) << "inside on the right";
    EXPECT_LE(body.y, textAt.y - box.y / 2) << "inside at the bottom";
    EXPECT_GE(body.y + body.h, textAt.y + box.y / 2) << "inside at the top";
    EXPECT_GT(body.y, 1) << "above the cat's head";
    EXPECT_LE(body.y + body.h, roomAbove) << "below the top of the screen";
    EXPECT_LE(body.w, viewWidth / 2) << "well inside the screen's width";
    EXPECT_FLOAT_EQ(label->boxSize.x, box.x);

    const auto& drawn = label->block().layout().lines();
    EXPECT_EQ(static_cast<int>(drawn.size()), fit->lines()) << "drawn as it was fitted";
    if (drawn.size() > 1) {
      EXPECT_GE(drawn.back().count, 3) << "no lone character on the last line";
    }
    // Chinese breaks anywhere, so its lines are even to a character; English by whole words.
    const int slack = std::string_view(language) == "zh" ? 1 : 8;
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_LE(drawn[i].count, drawn[0].count + slack) << "balanced lines";

    EXPECT_FLOAT_EQ(picture->color.a, 1) << "opaque: nothing shows through";
    EXPECT_GE(Contrast(line.color, picture->color), 3.5f) << "the text reads on the bubble";
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, BubbleLayout,
                         ::testing::Values(std::pair{"zh", 1.0f}, std::pair{"en", 1.0f}, std::pair{"zh", 1.25f},
                                           std::pair{"en", 1.25f}));
