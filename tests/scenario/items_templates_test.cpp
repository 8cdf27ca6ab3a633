// The item templates as levels use them: each builds without errors with its art, collider
// and item component; the spring template bounces the cat and plays "On" back to "Idle";
// every hint of the levels fits the cat's speech bubble; background sets follow the camera
// with depth.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/TextBlock.hpp"
#include "engine/ui/WorldText.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/ParallaxObject.hpp"
#include "objects/items/ItemBaseObject.hpp"
#include "objects/items/JumpObject.hpp"
#include "support/CodeCat.hpp"
#include "support/HeadlessApp.hpp"
#include "support/ShippedLevels.hpp"
#include "template_stage.hpp"

using Menu = TemplateStage;

// The table pairs each template with its item's registered name, its layer and whether its
// collider is a trigger. Trap and TrapBlock share an item, so only the layer and the trigger flag
// tell them apart.
TEST(ItemTemplates, EachBuildsWithItsArtColliderAndItem) {
  struct Case {
    const char* path;
    const char* item;
    const char* layer;
    bool trigger;
  };
  const Case cases[] = {
      {"Items/Box", "BoxObject", "Obstacle", false},
      {"Items/Stone", "StoneObject", "Obstacle", false},
      {"Items/Toilet", "ToiletObject", "Item", true},
      {"Items/Tip", "TipObject", "Item", true},
      {"Items/Trap", "TrapObject", "Item", true},
      {"Items/TrapBlock", "TrapObject", "Obstacle", false},
      {"Items/Spring", "JumpObject", "Obstacle", false},
      {"Items/EndToilet", "EndToiletObject", "Item", true},
      {"Items/Gear", "GearMacObject", "Item", true},
      {"Items/GearSwitch", "ButtonMacObject", "Item", true},
      {"Items/Fire", "FireObject", "Item", true},
      {"Items/FireSwitch", "FireButtonObject", "Item", true},
      {"Items/PushStone", "StoneObject", "Obstacle", false},
  };
  Menu menu;
  // The capture has to exist before the first template is built, or errors logged while building
  // would be lost.
  eng::log::Capture log;
  float x = 0;
  for (const Case& c : cases) {
    // The objects stand 4 units apart in a row, from x 4 to x 52 for the 13 cases, and all stay in
    // the world until the final check.
    eng::SceneObject* obj = Menu::Make(c.path, {x += 4, 10});
    ASSERT_NE(obj, nullptr) << c.path;
    auto* item = obj->GetComponent<ItemBaseObject>();
    ASSERT_NE(item, nullptr) << c.path;
    // The item is fetched through its base class, and the registry then names its concrete type,
    // so one loop can check every kind.
    EXPECT_EQ(eng::ComponentRegistry::Get().NameOf(*item), c.item) << c.path;
    EXPECT_EQ(obj->layer(), eng::layers::NameToLayer(c.layer)) << c.path;
    auto* collider = obj->GetComponentInChildren<eng::Collider2D>();
    ASSERT_NE(collider, nullptr) << c.path;
    EXPECT_EQ(collider->isTrigger(), c.trigger) << c.path;
    std::vector<eng::SpriteRenderer*> sprites;
    obj->GetComponentsInChildren(sprites);
    EXPECT_FALSE(sprites.empty()) << c.path;
    for (eng::SpriteRenderer* s : sprites) EXPECT_FALSE(s->missing()) << c.path << ": " << s->sprite;
  }
  // Two frames let the components run together, so errors logged while updating count as well as
  // those from building.
  menu.Frames(2);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << log.Lines().front().text;
}

TEST(ItemTemplates, TheSpringThrowsTheCatHigherThanItFellAndPlaysOnThenIdle) {
  Menu menu;
  eng::SceneObject* floor = eng::World::Get().CreateObject("Floor");
  floor->setLayer(eng::layers::NameToLayer("Ground"));
  floor->AddComponent<eng::BoxCollider2D>()->setSize({20, 1});
  // The floor is 1 high and centred on y 0, so its top is at 0.5. The spring's origin goes 0.48
  // above that.
  eng::SceneObject* spring = Menu::Make("Items/Spring", {0, 0.5f + 0.48f});
  auto* jump = spring->GetComponent<JumpObject>();
  ASSERT_NE(jump->anim.get(), nullptr) << "the template sets its animator";
  eng::Animator* anim = jump->anim.get();
  // The cat starts right above the spring and falls on it. Its starting height, 2.5, is what the
  // bounce must beat below.
  PlayerObject* cat = MakeCodeCat({0, 2.5f});
  ASSERT_TRUE(menu.RunUntil([&] { return anim->IsInState("On"); }, 120));
  EXPECT_TRUE(spring->transform().Find("CoilOn") != nullptr);
  float top = 0;
  // The highest point is gathered frame by frame, because a single reading after 40 frames could
  // find the cat already falling. Watching starts only once "On" plays, so the first fall is not
  // part of it.
  for (int i = 0; i < 40; ++i) {
    menu.Frames(1);
    top = std::max(top, cat->transform().position().y);
  }
  EXPECT_GT(top, 2.5f) << "thrown above where it fell from";
  EXPECT_TRUE(menu.RunUntil([&] { return anim->IsInState("Idle"); }, 60));
}

TEST(ItemTemplates, EveryHintOfTheLevelsFitsTheCatsBubble) {
  Menu menu;
  eng::SceneObject* bubble = Menu::Make("Objects/Bubble", {0, 0});
  ASSERT_NE(bubble, nullptr);
  // Passing true makes the search include inactive objects; without it the label of a hidden
  // bubble would not be found.
  const auto* label = bubble->GetComponentInChildren<eng::WorldText>(true);  // the bubble starts hidden
  ASSERT_NE(label, nullptr);
  // Laid out as the bubble draws it, at 100 pixels per world unit.
  eng::TextStyle style;
  // Font size and box are scaled by the same 100, so the measured text and the box are both in
  // pixels. Line spacing is passed on unscaled.
  style.size = label->fontSize * 100;
  style.lineSpacing = label->lineSpacing;
  style.exactSize = false;
  const eng::Vec2 box = label->boxSize * 100;
  eng::TextBlock block;
  // Without this flag the test would pass when no hint was found at all, for instance after the
  // property was renamed.
  bool anyHint = false;
  for (const std::string& level : shipped_levels::Scenes()) {
    std::ifstream in(std::string(URGECAT_SOURCE_ASSETS) + "/scenes/" + level + ".tmj");
    // With exceptions switched off, a missing or malformed file gives a discarded value instead of
    // throwing, and the next line then fails with the level's name.
    const auto map = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(map.is_object()) << level;
    // Layers without objects and objects without properties fall back to empty arrays, so they are
    // passed over.
    for (const auto& layer : map["layers"])
      for (const auto& obj : layer.value("objects", nlohmann::json::array()))
        for (const auto& prop : obj.value("properties", nlohmann::json::array())) {
          if (prop.value("name", "") != "content") continue;
          const std::string text = prop.value("value", "");
          // The box's width is given as the measuring width, so a long hint shows mostly as extra
          // height. Half a pixel is allowed for rounding.
          eng::Vec2 size = block.Measure(text, box.x, style);
          EXPECT_LE(size.x, box.x + 0.5f) << level << ": " << text;
          EXPECT_LE(size.y, box.y + 0.5f) << level << ": " << text << " runs out of the bubble";
          anyHint = true;
        }
  }
  EXPECT_TRUE(anyHint);
}

TEST(ItemTemplates, BackgroundLayersFollowTheCameraByTheirDepthAndWrapSideways) {
  Menu menu;
  eng::log::Capture log;
  eng::SceneObject* camObj = eng::World::Get().CreateObject("LevelCam");
  camObj->AddComponent<eng::Camera>();
  for (const char* set : {"Backgrounds/Meadow", "Backgrounds/Town", "Backgrounds/Garden"}) {
    eng::SceneObject* bg = Menu::Make(set, {10, 2});
    ASSERT_NE(bg, nullptr) << set;
    eng::Transform* sky = bg->transform().Find("Sky");
    eng::Transform* far = bg->transform().Find("Bg_far");
    eng::Transform* mid = bg->transform().Find("Bg_mid");
    ASSERT_TRUE(sky && far && mid) << set;
    // One frame at this camera position settles the layers before their starting points are read,
    // so the differences below come from the next camera move alone.
    camObj->transform().setPosition({10, 7.1f, 0});
    menu.Frames(1);
    eng::Vec2 far0 = far->position().xy(), mid0 = mid->position().xy();
    camObj->transform().setPosition({30, 8.1f, 0});
    menu.Frames(1);
    EXPECT_NEAR(sky->position().x, 30, 1e-3) << set;
    // The camera moves 20 units sideways and 1 up. The far layer follows by 0.8 of that, 16 units,
    // and the middle one by 0.55, which is 11 sideways and 0.55 up. The sky goes all the way to
    // the camera's x.
    EXPECT_NEAR(far->position().x - far0.x, 0.8f * 20, 1e-3) << set;
    EXPECT_NEAR(mid->position().x - mid0.x, 0.55f * 20, 1e-3) << set;
    EXPECT_NEAR(mid->position().y - mid0.y, 0.55f, 1e-3) << set;
    camObj->transform().setPosition({300, 7.1f, 0});
    menu.Frames(1);
    // By its depth alone the middle layer would fall far behind a camera at 300. Wrapping keeps
    // its centre within half of 25.6, so at most 12.8 units away.
    EXPECT_LE(std::abs(mid->position().x - 300), 25.6f / 2 + 1e-3f) << set << ": kept in view by whole repeats";
    // Each set is removed before the next one is built, so the sets do not pile up while the same
    // camera is used again.
    eng::World::Get().Destroy(bg);
  }
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}
