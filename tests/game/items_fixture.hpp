#pragma once
// A headless game in the menu scene with a level table of its own, stand-in result and HUD
// panels in a catalogue root of their own, flat ground, and helpers to place items and a cat
// built in code. Level 1 is current: no tutorial cap, no rise of the meter by itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "support/CodeCat.hpp"
#include "support/HeadlessApp.hpp"

namespace items_test {

inline const char* kLevels = R"([
  {"Id":0,"Name":"Level0","ShiYiValue":100,"Speed":0,"NextId":1,"InitStatus":1},
  {"Id":1,"Name":"Level1","ShiYiValue":100,"Speed":0,"Dp":"一","WinDp":"赢了","FailDp":"输了","NextId":2},
  {"Id":2,"Name":"Level2","ShiYiValue":100,"Speed":0,"Dp":"二","WinDp":"全通","FailDp":"输了","NextId":-1}
])";

inline const char* kResultPanel = R"({
  "name": "GameOverPanel", "layer": "UI",
  "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1] }, { "type": "GameOverPanel" } ],
  "children": [
    { "name": "txtDp", "components": [ { "type": "UiRect" }, { "type": "ScreenText" } ] },
    { "name": "txtTime", "components": [ { "type": "UiRect" }, { "type": "ScreenText" } ] },
    { "name": "txtOverDp", "components": [ { "type": "UiRect" }, { "type": "ScreenText" } ] },
    { "name": "btnNext", "components": [ { "type": "UiRect" }, { "type": "Button" } ] },
    { "name": "btnReStart", "components": [ { "type": "UiRect" }, { "type": "Button" } ] }
  ]
})";

inline const char* kHud = R"({
  "name": "GamePanel", "layer": "UI",
  "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1] }, { "type": "GamePanel" } ],
  "children": [
    { "name": "imgHead", "components": [ { "type": "UiRect" }, { "type": "Image" } ] },
    { "name": "imgShow", "components": [ { "type": "UiRect" }, { "type": "Image" } ] }
  ]
})";

struct ItemWorld : HeadlessApp {
  TempDir catalog;

  ItemWorld() {
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Stored("SceneInfos.json", kLevels);
    catalog.Write("GameOverPanel.json", kResultPanel);
    catalog.Write("GamePanel.json", kHud);
    Start();
    Frames(2);  // the menu scene is in
    eng::Assets::AddCatalogRoot(catalog.Path());
    LevelDataMgr::Instance()->SetLevelId(1);
    Solid("Ground", {0, -0.5f}, {60, 1}, "Ground");
  }

  // A static box collider on `layer`.
  static eng::SceneObject* Solid(const std::string& name, eng::Vec2 centre, eng::Vec2 size, const char* layer,
                                 bool trigger = false) {
    eng::SceneObject* obj = eng::World::Get().CreateObject(name);
    obj->setLayer(eng::layers::NameToLayer(layer));
    obj->transform().setPosition({centre.x, centre.y, 0});
    auto* box = obj->AddComponent<eng::BoxCollider2D>();
    box->setSize(size);
    box->setTrigger(trigger);
    return obj;
  }
  // An item of type T on a static box, a trigger area or a solid body.
  template <class T>
  static T* Item(eng::Vec2 centre, eng::Vec2 size, bool trigger) {
    return Solid(trigger ? "ItemArea" : "ItemBody", centre, size, "Item", trigger)->template AddComponent<T>();
  }

  static size_t SoundCount(const std::string& name) {
    const auto& s = MusicMgr::Instance()->SoundsRequested();
    return static_cast<size_t>(std::count(s.begin(), s.end(), name));
  }
};

}  // namespace items_test
