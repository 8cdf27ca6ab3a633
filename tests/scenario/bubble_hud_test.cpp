// The cat's bubble never sits under the HUD: level 1's opening hint, said while the cat runs up
// the planks near the top of the screen, at a desktop's, a wide desktop's and a phone's shape,
// in Chinese and in (longer) English.
// Every frame the bubble shows whole, its body (as drawn: the picture less its tail, mirrored
// when it hangs below) lies on screen and clear of every piece of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/UiLayout.hpp"
#include "support/HeadlessApp.hpp"
#include "ui/BubbleFit.hpp"
#include "ui/GamePanel.hpp"

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

std::string Shipped(const char* replay) {
  std::ifstream in(std::filesystem::path(URGECAT_SOURCE_DIR) / "tests/e2e" / replay);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The drawn body in screen pixels: the picture (320 x 200) has its body in rows 4..160 and the
// tail below them, upside down when the bubble hangs below the cat.
eng::Rect DrawnBody(const eng::SpriteRenderer& picture, const eng::Camera& camera) {
  const eng::Vec2 at = picture.transform().position().xy();
  const eng::Vec2 half = picture.size * 0.5f;
  const float top = picture.flipY ? 40.0f / 200 : 4.0f / 200, bottom = picture.flipY ? 196.0f / 200 : 160.0f / 200;
  const eng::Vec2 a = camera.WorldToScreen({at.x - half.x, at.y + half.y - top * picture.size.y});
  const eng::Vec2 b = camera.WorldToScreen({at.x + half.x, at.y + half.y - bottom * picture.size.y});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

class BubbleClearOfHud : public ::testing::TestWithParam<std::tuple<int, int, const char*>> {};

TEST_P(BubbleClearOfHud, TheOpeningHintStaysOnScreenOffTheHud) {
  auto [w, h, language] = GetParam();
  HeadlessApp app;
  app.Stored("GameSettings.json", std::string(R"({"Language":")") + language + "\"}");
  app.Config().windowWidth = w;
  app.Config().windowHeight = h;
  app.Config().startLevel = 1;
  app.Config().fps = 60;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Stored("level1.jsonl", Shipped("level1_win.jsonl"));
  app.Config().script = (app.DataFolder() / "level1.jsonl").string();
  app.Start();

  int shown = 0, below = 0;
  for (int frame = 1; frame <= 700; ++frame) {
    app.Frames(1);
    auto* fit = eng::World::Get().FindObjectOfType<BubbleFit>();
    auto* panel = eng::World::Get().FindObjectOfType<GamePanel>();
    eng::Camera* camera = eng::Camera::Main();
    if (!fit || !panel || !camera || std::abs(fit->transform().localScale().x - 1) > 1e-3f) continue;  // hidden, or popping in
    std::vector<eng::Rect> hud;  // laid out here, not through the HUD's own record of them
    for (size_t i = 0; i < panel->transform().childCount(); ++i) {
      eng::UiNode piece;
      const eng::SceneObject& child = panel->transform().GetChild(i)->object();
      if (child.activeInHierarchy() && eng::UiLayout::Locate(child, piece)) hud.push_back(piece.screen);
    }
    EXPECT_EQ(panel->ShownPieces(), hud) << "frame " << frame;
    ASSERT_GE(hud.size(), 7u) << "the plate, the buttons at the top and the thumbs' controls";
    const eng::Rect body = DrawnBody(*fit->GetComponent<eng::SpriteRenderer>(), *camera);
    ++shown;
    below += fit->side().below;
    EXPECT_TRUE(body.x >= 0 && body.y >= 0 && body.x + body.w <= w && body.y + body.h <= h)
        << "on screen at frame " << frame << ", " << w << "x" << h;
    for (size_t i = 0; i < hud.size(); ++i)
      EXPECT_FALSE(Overlap(body, hud[i])) << "clear of HUD piece " << i << " at frame " << frame << ", " << w << "x" << h;
  }
  EXPECT_GT(shown, 100) << "the opening hint was said";
  EXPECT_EQ(eng::texts::Language(), language);
  if (w == 1920) {
    EXPECT_GT(below, 0) << "where the planks take the cat up under the plate, it hangs below";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BubbleClearOfHud,
                         ::testing::Combine(::testing::Values(1280), ::testing::Values(720), ::testing::Values("zh", "en")));
INSTANTIATE_TEST_SUITE_P(WideScreens, BubbleClearOfHud,
                         ::testing::Combine(::testing::Values(1920, 2340), ::testing::Values(1080), ::testing::Values("zh", "en")));
