#pragma once
// A level-like stage in the headless game, for the HUD, controls and bubble scenarios: the
// menu is put away, flat ground, a fixed world camera and a cat are built, and the HUD is
// shown. The cat is made from a description shaped like the cat template (the bubble template
// as a child, a tap area tagged "PlayerUI" in front of the body's collider, so a tap picks it),
// so these tests do not wait for the real cat.
#include <gtest/gtest.h>

#include <string>

#include "anim/PlayerUICheck.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "ui/GameDialogueMgr.hpp"
#include "ui/GamePanel.hpp"
#include "ui/MenuPanel.hpp"

namespace hud_stage {

// The world camera looks at (0, 2) with half a height of 5 units; the headless output is
// 1280 x 720, so one unit is 72 pixels and the middle of the cat's tap area (0, 0.62) is at pixel (640, 459.4).
constexpr eng::Vec2 kCameraAt{0, 2};
constexpr float kCameraSize = 5;
constexpr eng::Vec2 kCatMiddlePixel{640, 459.4f};
// Scripts for a stage start after this frame.
constexpr int kReadyFrame = 20;

inline const char* kCat = R"({
  "name": "Cat", "tag": "Player", "layer": "Player",
  "components": [
    { "type": "RigidBody2D", "fixedRotation": true },
    { "type": "BoxCollider2D", "size": [0.8, 1.0], "offset": [0, 0.5], "friction": 0 },
    { "type": "Animator" },
    { "type": "PlayerObject", "groundCheckRadius": 0.3, "debugGroundCheck": false, "animator": "." },
    { "type": "GameDialogueMgr", "animator": "Bubble", "txtDialogue": "Bubble/txtDialogue", "afterFinishHideTime": 1 },
    { "type": "PlayerUICheck", "_dialogueMgr": ".", "_animator": ".", "dialogueText": ["喵喵喵喵喵喵喵喵喵喵"] }
  ],
  "children": [
    { "template": "Objects/Bubble" },
    { "name": "TapArea", "tag": "PlayerUI", "layer": "UI", "position": [0, 0, -0.1],
      "components": [ { "type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.2], "offset": [0, 0.6] } ] }
  ] })";

// The cat's own animations as far as these tests need them: idle and the three tap states.
inline const char* kCatAnimator = R"({
  "default": "Idle",
  "clips": { "still": { "length": 0.5, "loop": true } },
  "states": { "Idle": { "clip": "still" }, "Anim1": { "clip": "still" }, "Anim2": { "clip": "still" },
              "Anim3": { "clip": "still" } } })";

// Flat ground tagged and layered "Ground", its top at y 0, from x -200 to 200.
inline void BuildGround() {
  eng::SceneObject* ground = eng::World::Get().CreateObject("Ground");
  ground->setTag("Ground");
  ground->setLayer(eng::layers::NameToLayer("Ground"));
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider2D>()->setSize({400, 1});
}

// The cat template's tap target, 1 x 1 above the feet: its middle is at pixel (640, 468).
constexpr eng::Vec2 kTemplateCatMiddlePixel{640, 468};

enum class CatKind { Described, Template };

class Stage {
 public:
  HeadlessApp app;

  // `script`: JSON Lines for --script, with frames after kReadyFrame. `kind`: the cat above,
  // or the game's own template "Objects/Cat".
  explicit Stage(const std::string& script = "", CatKind kind = CatKind::Described) : kind(kind) {
    app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    if (!script.empty()) {
      app.Stored("script.jsonl", script);
      app.Config().script = (app.DataFolder() / "script.jsonl").string();
    }
  }

  // Runs the game to kReadyFrame with the stage set and the HUD shown; the cat stands at x 0.
  void Start() {
    app.Start();
    app.Frames(2);
    UIMgr::Instance()->HidePanel<MenuPanel>();
    BuildGround();
    eng::SceneObject* cam = eng::World::Get().CreateObject("LevelCamera");
    cam->transform().setPosition({kCameraAt.x, kCameraAt.y, 0});
    cam->AddComponent<eng::Camera>()->orthographicSize = kCameraSize;
    eng::SceneObject* obj = nullptr;
    if (kind == CatKind::Template) {
      auto tpl = eng::Assets::Load<eng::Template>("Objects/Cat");
      ASSERT_TRUE(tpl);
      obj = eng::Instantiate(*tpl);
      ASSERT_NE(obj, nullptr);
    } else {
      eng::Template tpl("Tests/Cat", eng::Json::parse(kCat));
      obj = eng::Instantiate(tpl);
      ASSERT_NE(obj, nullptr);
      std::string error;
      obj->GetComponent<eng::Animator>()->SetController(
          eng::AnimatorController::Parse(eng::Json::parse(kCatAnimator), "cat", error));
    }
    obj->transform().setPosition({0, 0.02f, 0});
    cat = obj->GetComponent<PlayerObject>();
    UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Middle, [this](GamePanel* p) { hud = p; });
    ASSERT_LT(app.App().frame(), kReadyFrame);
    app.Frames(kReadyFrame - static_cast<int>(app.App().frame()));
    ASSERT_NE(hud, nullptr) << "the HUD is shown";
    ASSERT_EQ(LevelDataMgr::Instance()->Player(), cat);
  }

  // Runs until the app's frame counter reaches `frame`.
  void RunTo(long frame) { app.Frames(static_cast<int>(frame - app.App().frame())); }

  eng::Vec2 CatPosition() const { return cat->transform().position().xy(); }
  eng::Vec2 MoveInput() const { return cat->StateMachine->MoveData.MoveInput; }
  GameDialogueMgr* Bubble() const { return cat->GetComponent<GameDialogueMgr>(); }

  CatKind kind;
  PlayerObject* cat = nullptr;
  GamePanel* hud = nullptr;
};

}  // namespace hud_stage
