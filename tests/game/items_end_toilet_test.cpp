// The goal toilet: with a next level it unlocks it (saved at once) and shows the result
// panel's win view; on the last level the HUD goes, "Plot" loads and the closing story is
// asked for. A cat that has already lost does not win.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/RigidBody2D.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/ui/UIMgr.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "items_fixture.hpp"
#include "objects/items/EndToiletObject.hpp"
#include "ui/GameOverPanel.hpp"
#include "ui/GamePanel.hpp"

using items_test::ItemWorld;

namespace {

void walk(float dir) {
  MoveCommand command({dir, 0});
  InputMediator::Instance()->DispatchCommand(command);
}

std::string panelState(const std::string& name) {
  for (auto& [panel, state] : UIMgr::Instance()->PanelStates())
    if (panel == name) return state;
  return "none";
}

std::string savedPlayerData(ItemWorld& world) {
  std::ifstream in(world.DataFolder() / "PlayerData.json");
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The HUD shown, a goal ahead and the cat walking to it.
PlayerObject* walkToGoal(ItemWorld& world) {
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Bottom);
  ItemWorld::Item<EndToiletObject>({3, 1}, {1, 2}, true);
  PlayerObject* cat = MakeCodeCat({0, 0});
  world.Frames(2);
  walk(1);
  return cat;
}

// Level 2 unlocked and saved, the result panel in its win view over the HUD, time stopped.
void expectWin(ItemWorld& world, const eng::log::Capture& log) {
  ASSERT_TRUE(world.RunUntil([] { return panelState("GameOverPanel") == "shown"; }, 120));
  EXPECT_EQ(log.Count("游戏胜利，调出胜利面板"), 1u);
  EXPECT_FALSE(log.Contains("没有下一关"));
  std::string text = savedPlayerData(world);
  EXPECT_NE(text.find(R"("2":true)"), std::string::npos) << text;

  world.Frames(1);
  GameOverPanel* panel = nullptr;
  UIMgr::Instance()->GetPanel<GameOverPanel>([&](GameOverPanel* p) { panel = p; });
  ASSERT_NE(panel, nullptr);
  auto* over = panel->GetControl<eng::TextLabel>("txtOverDp");
  auto* next = panel->GetControl<eng::Button>("btnNext");
  EXPECT_EQ(over->text, "赢了");
  EXPECT_TRUE(next->object().activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(panelState("GamePanel"), "shown");
  EXPECT_EQ(eng::World::Get().activeSceneName(), "MenuScene");
}

}  // namespace

TEST(EndToilet, WithANextLevelItUnlocksItAndShowsTheWinView) {
  ItemWorld world;
  eng::log::Capture log;
  walkToGoal(world);
  expectWin(world, log);
}

TEST(EndToilet, ATaggedObjectWithoutBaseObjectWinsAsWell) {
  ItemWorld world;
  eng::log::Capture log;
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Bottom);
  ItemWorld::Item<EndToiletObject>({3, 1}, {1, 2}, true);
  eng::SceneObject* ball = ItemWorld::Solid("Ball", {3, 4}, {0.5f, 0.5f}, "Default");
  ball->setTag("Player");
  ball->AddComponent<eng::RigidBody2D>();
  expectWin(world, log);
}

TEST(EndToilet, OnTheLastLevelTheHudGoesAndTheClosingStoryFollowsInPlot) {
  ItemWorld world;
  LevelDataMgr::Instance()->SetLevelId(2);
  eng::log::Capture log;
  walkToGoal(world);
  ASSERT_TRUE(world.RunUntil([&] { return log.Contains("没有下一关应当跳转场景"); }, 120));
  EXPECT_EQ(log.Count("游戏胜利，调出胜利面板"), 1u);
  EXPECT_EQ(panelState("GamePanel"), "hidden");
  EXPECT_EQ(panelState("GameOverPanel"), "none");
  world.Frames(2);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "Plot");
  EXPECT_NE(panelState("PlotShowEndPanel"), "none") << "the closing story is asked for";
  EXPECT_EQ(savedPlayerData(world).find(R"("-1")"), std::string::npos) << "nothing to unlock";
}

TEST(EndToilet, ACatWhoseMeterIsFullDoesNotWin) {
  ItemWorld world;
  eng::log::Capture log;
  PlayerObject* cat = walkToGoal(world);
  cat->CurValue = 100;
  world.Frames(1);
  ASSERT_TRUE(cat->IsDead);
  // The dead cat no longer moves by itself: slide it into the goal.
  cat->setEnabled(false);
  cat->R2d()->setVelocity({3, 0});
  world.Frames(90);
  EXPECT_GT(cat->transform().position().x, 2.5f);
  EXPECT_FALSE(log.Contains("游戏胜利"));
  EXPECT_EQ(panelState("GameOverPanel"), "none");
}
