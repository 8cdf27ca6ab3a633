// Nine levels in the list at desktop and phone shapes: every tile lies whole inside the
// list's view, nothing covers its centre, and a tap on the last one enters its level. A locked
// level's caption leaves its tile a margin, in English as in Chinese.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.hpp"
#include "engine/text/TextBlock.hpp"
#include "engine/text/TextSet.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiLayout.hpp"
#include "manager/LevelDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "ui/LevelChoosePanel.hpp"

namespace {

// Nine levels on the shipped scenes, every one unlocked.
std::string nineLevels() {
  // Nine levels share three scenes by id % 3, so level 8 plays in Level2, which the tap test looks
  // for in the log. Only level 0 has InitStatus 1; the tests open others through UnLockLevel in
  // PlayerData.json.
  nlohmann::json table = nlohmann::json::array();
  for (int id = 0; id < 9; ++id)
    table.push_back({{"Id", id},
                     {"Name", "Level" + std::to_string(id % 3)},
                     {"ShiYiValue", 100},
                     {"Speed", 1},
                     {"Dp", "第" + std::to_string(id) + "关"},
                     {"WinDp", "赢"},
                     {"FailDp", "输"},
                     {"NextId", id < 8 ? id + 1 : -1},
                     {"MusicRes", "Level1Music"},
                     {"InitStatus", id == 0 ? 1 : 0}});
  return table.dump();
}

// The list's tile container.
eng::SceneObject* content() {
  // The panel may sit under any root, so each is searched. The result is null while no level list
  // is found, and callers assert on it.
  for (eng::SceneObject* root : eng::World::Get().roots())
    if (auto* panel = root->GetComponentInChildren<LevelChoosePanel>()) return panel->content.get();
  return nullptr;
}

}  // namespace

// The parameter is the window's width and height in pixels.
class LevelListShapes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelListShapes, NineTilesAreWholeInViewAndTakeTheirTaps) {
  auto [w, h] = GetParam();
  HeadlessApp app;
  app.Config().windowWidth = w;
  app.Config().windowHeight = h;
  app.Stored(
      "PlayerData.json",
      R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"1":true,"2":true,"3":true,"4":true,"5":true,"6":true,"7":true,"8":true}})");
  app.Stored("SceneInfos.json", nineLevels());
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  // The layout is checked at frame 50, between the two taps: the first opens the list at frame 10,
  // the second picks the tile reading "8" at frame 60. Moving the second tap before 50 would leave
  // the list while it is being measured.
  app.Stored("input.jsonl", "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n{\"at\":60,\"tapText\":\"8\"}\n");
  app.Start();
  app.Frames(50);

  eng::SceneObject* list = content();
  ASSERT_NE(list, nullptr);
  std::vector<eng::SceneObject*> all;
  for (eng::Transform* child : list->transform().children()) all.push_back(&child->object());
  ASSERT_EQ(all.size(), 9u);
  eng::UiNode view;
  // The container's parent serves as the visible area, as the container itself may differ in size
  // from what is shown.
  ASSERT_TRUE(eng::UiLayout::Locate(list->transform().parent()->object(), view));
  for (size_t i = 0; i < all.size(); ++i) {
    eng::UiNode tile;
    ASSERT_TRUE(eng::UiLayout::Locate(*all[i], tile));
    const eng::Rect& r = tile.screen;
    // Both rectangles are upright, so having two opposite corners inside means the whole tile is
    // inside.
    EXPECT_TRUE(view.screen.Contains({r.x, r.y}) && view.screen.Contains({r.x + r.w, r.y + r.h}))
        << "tile " << i << " is cut off at " << w << "x" << h;
    // The limit follows the screen's height: 86.4 pixels at 720 and 129.6 at 1080.
    EXPECT_GT(r.w, h * 0.12f) << "tile " << i << " is big enough for a finger";
    // The hit must be the tile itself, so this also fails if one of the tile's children or
    // something lying over it would take the tap.
    eng::SceneObject* hit = eng::EventSystem::ControlAt({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(hit, all[i]) << "tile " << i << " takes a tap at its centre";
  }
  app.Frames(30);
  EXPECT_EQ(LevelDataMgr::Instance()->CurLevelId(), 8) << "the last tile enters its level";
  EXPECT_TRUE(app.Log().Contains("进入关卡Level2"));
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelListShapes,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}));

// The parameter is the language code written to GameSettings.json.
class LockedCaptions : public ::testing::TestWithParam<const char*> {};

TEST_P(LockedCaptions, LeaveTheTileAMarginWhileNumbersKeepTheirSize) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"1":true}})");
  app.Stored("GameSettings.json", std::string(R"({"Language":")") + GetParam() + "\"}");
  app.Stored("SceneInfos.json", nineLevels());
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n");
  app.Start();
  app.Frames(50);
  // Checked first, since the caption widths below would say nothing about this language if the
  // setting had not been taken up.
  ASSERT_EQ(eng::texts::Language(), GetParam());

  eng::SceneObject* list = content();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->transform().childCount(), 9u);
  eng::TextBlock block;
  int locked = 0;
  for (size_t i = 0; i < 9; ++i) {
    eng::SceneObject& tile = list->transform().GetChild(i)->object();
    auto* caption = tile.transform().Find("txt")->object().GetComponent<eng::TextLabel>();
    eng::UiNode node;
    ASSERT_TRUE(caption && eng::UiLayout::Locate(tile, node));
    eng::TextStyle style;
    // The shown size times the node's scale gives screen pixels, the unit of node.screen.w.
    // Wrapping is off, so the caption is measured as a single line.
    style.size = caption->shownFontSize() * node.space.scale.y;
    style.wrap = false;
    const float width = block.Measure(caption->shownText(), 0, style).x;
    if (tile.transform().Find("lockIcon")->object().activeSelf()) {
      ++locked;
      // The caption must fill between 0.3 and 0.62 of the tile: on a tile 200 pixels wide, from 60
      // to 124 pixels. The lower bound stops a caption from being shrunk until it is unreadable.
      EXPECT_LE(width, 0.62f * node.screen.w) << "tile " << i << ": \"" << caption->shownText() << "\" leaves a margin";
      EXPECT_GE(width, 0.3f * node.screen.w) << "tile " << i << ": \"" << caption->shownText() << "\" still reads";
    } else {
      EXPECT_FLOAT_EQ(caption->fontSize, 56) << "tile " << i << " keeps its number's size";
    }
  }
  // Level 0 is open by the table and level 1 by the stored player data, which leaves seven of
  // nine. The count also proves that the width checks above really ran.
  EXPECT_EQ(locked, 7) << "levels 2 to 8";
}

INSTANTIATE_TEST_SUITE_P(Languages, LockedCaptions, ::testing::Values("en", "zh"));
