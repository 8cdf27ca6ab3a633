// The UI module inside the real main loop: scripted taps reach controls through the frame's
// event pass, and the state dump carries the controls.
#include <gtest/gtest.h>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiModule.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiScreen.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"

using namespace eng;

TEST(UiApp, ScriptedInputGoesThroughTheFrameAndTheDumpListsControls) {
  // Both tests install the module themselves, so either can run alone, and the call has to bear
  // being repeated in one process.
  ui::Install();
  TempDir dir;
  // Two script entries that address their controls by object name; both must have played out
  // within the six frames run below.
  dir.Write("input.jsonl", "{\"at\":3,\"tap\":\"btnPlay\"}\n{\"at\":5,\"drag\":\"sliderMusic\",\"to\":0.25}\n");
  HeadlessApp app;
  // The settings go in before Start, since the screen size is checked right after it.
  app.Config().script = (dir / "input.jsonl").string();
  app.Config().windowWidth = 960;
  app.Config().windowHeight = 540;
  app.Start();
  EXPECT_EQ(UiScreen::size(), (Vec2{960, 540})) << "laid out for the window of the command line";

  SceneObject* root = World::Get().CreateObject("Canvas");
  World::Get().KeepAcrossLoads(root);
  root->AddComponent<Canvas>();
  World::Get().CreateObject("EventSystem", &root->transform())->AddComponent<EventSystem>();
  SceneObject* btnObj = World::Get().CreateObject("btnPlay", &root->transform());
  btnObj->AddComponent<UiRect>()->size = {300, 120};
  btnObj->AddComponent<Image>();
  int clicks = 0;
  btnObj->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  SceneObject* sliderObj = World::Get().CreateObject("sliderMusic", &root->transform());
  sliderObj->AddComponent<UiRect>()->anchoredPosition = {0, 300};
  Slider* slider = sliderObj->AddComponent<Slider>();

  // The controls are made after Start but before the first of these frames, so their names exist
  // when the script entries come up.
  app.Frames(6);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  auto dump = app.App().StateDump();
  // Stops the test when the key is absent, because the loop below reads it.
  ASSERT_TRUE(dump.contains("controls"));
  bool listed = false;
  for (auto& c : dump["controls"])
    if (c["name"] == "btnPlay" && c["kind"] == "button" && c["active"] == true) listed = true;
  EXPECT_TRUE(listed) << dump["controls"].dump();
  EXPECT_TRUE(dump.contains("texts"));
}

TEST(UiApp, AnimationsFadePanelsAndMoveRects) {
  ui::Install();
  SceneObject* panel = World::Get().CreateObject("LevelShowPanel");
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  UiRect* rect = panel->AddComponent<UiRect>();
  SceneObject* card = World::Get().CreateObject("imgCard", &panel->transform());
  Image* img = card->AddComponent<Image>();

  // The property name alone does not fix the target: the panel has a group, which takes the alpha,
  // while the card below has just an Image, whose colour takes it.
  EXPECT_TRUE(anim::ApplyProperty(*panel, "alpha", 0.25f));
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_TRUE(anim::ApplyProperty(*card, "alpha", 0.5f)) << "without a group, the graphic's own alpha";
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);
  EXPECT_TRUE(anim::ApplyProperty(*panel, "anchoredPosition", Vec2{0, -40}));
  EXPECT_TRUE(anim::ApplyProperty(*panel, "size", Vec2{640, 360}));
  EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -40}));
  EXPECT_EQ(rect->size, (Vec2{640, 360}));
  EXPECT_TRUE(anim::ApplyProperty(*card, "fillAmount", 0.75f));
  EXPECT_FLOAT_EQ(img->fillAmount, 0.75f);
  // The card was never given a UiRect, and the false result is how a caller learns that nothing
  // was set.
  EXPECT_FALSE(anim::ApplyProperty(*card, "size", Vec2{1, 1})) << "no rect to size";
  // No fixture empties the shared world for this test, so its objects are cleared here before
  // other tests run.
  World::Get().Clear();
}
