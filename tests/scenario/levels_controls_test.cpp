// The thumbs never hide the game: every shipped level is played through its winning replay on
// two screen shapes, and at every frame from the HUD's appearance to the win the cat's box,
// with the ground just under its feet, stays clear of every on-screen control. Levels come
// from the level table, so a new level with a replay is checked without touching this file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiComponent.hpp"
#include "levels_fixture.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"

using levels_test::Level;
using levels_test::PanelState;

namespace {

const std::filesystem::path kSource = URGECAT_SOURCE_DIR;
const char* const kControls[] = {"btnLeft", "btnRight", "btnJump", "btnSp", "btnFinal", "btnTemp", "btnReStart"};
// The ground the cat stands on: this far below its feet must show too.
constexpr float kFooting = 0.3f;

struct Case {
  int level;
  int w, h;
};

void PrintTo(const Case& c, std::ostream* out) { *out << "level " << c.level << " at " << c.w << "x" << c.h; }

std::string Replay(int level) { return (kSource / "tests/e2e" / ("level" + std::to_string(level) + "_win.jsonl")).string(); }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::ifstream in(kSource / "assets/data/SceneInfos.json");
  nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_array()) return cases;
  for (const auto& info : table) {
    int id = info.value("Id", -1);
    if (id < 0 || !std::filesystem::exists(Replay(id))) continue;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}}) cases.push_back({id, w, h});
  }
  return cases;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The cat's collider box and its footing, in screen pixels (y down).
eng::Rect CatOnScreen(PlayerObject& cat, const eng::Camera& camera) {
  eng::Rect box = cat.GetComponent<eng::Collider2D>()->bounds();
  eng::Vec2 topLeft = camera.WorldToScreen({box.x, box.y + box.h});
  eng::Vec2 bottomRight = camera.WorldToScreen({box.x + box.w, box.y - kFooting});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

class LevelControls : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(LevelControls, TheCatAndItsFootingAreNeverUnderAControl) {
  const Case c = GetParam();
  Level level(c.level, Replay(c.level));
  level.Config().windowWidth = c.w;
  level.Config().windowHeight = c.h;
  level.Start();
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GamePanel") == "shown"; }, 900));
  const std::string scene = "Level" + std::to_string(c.level);
  int checked = 0, reported = 0;
  auto won = [&] { return PanelState("GameOverPanel") == "shown" || eng::World::Get().activeSceneName() != scene; };
  bool finished = level.RunUntil(
      [&] {
        if (won()) return true;
        PlayerObject* cat = LevelDataMgr::Instance()->Player();
        eng::Camera* camera = eng::Camera::Main();
        if (!cat || !camera || !cat->GetComponent<eng::Collider2D>()) return false;
        eng::Rect box = CatOnScreen(*cat, *camera);
        ++checked;
        for (const char* name : kControls) {
          eng::SceneObject* control = eng::World::Get().Find(name);
          if (!control || !control->activeInHierarchy()) continue;
          eng::Rect r = control->GetComponent<eng::UiComponent>()->screenRect();
          if (Overlap(box, r) && reported++ < 5)
            ADD_FAILURE() << "frame " << level.App().frame() << ": the cat at (" << cat->transform().position().x << ", "
                          << cat->transform().position().y << ") is under " << name;
        }
        return false;
      },
      60 * 240);
  EXPECT_TRUE(finished) << "the replay wins " << scene;
  EXPECT_GT(checked, 600) << "the cat was watched over the whole run";
  EXPECT_EQ(reported, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelControls, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});
