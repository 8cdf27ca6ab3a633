#pragma once
// A started game on its menu, with level 1 current, where tests make copies of templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "manager/LevelDataMgr.hpp"
#include "support/HeadlessApp.hpp"

struct TemplateStage : HeadlessApp {
  TemplateStage() {
    Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    Start();
    Frames(2);
    LevelDataMgr::Instance()->SetLevelId(1);
  }
  // A copy of the template at `path`, placed at `at`; null (and a failure) when it has none.
  static eng::SceneObject* Make(const std::string& path, eng::Vec2 at) {
    auto tpl = eng::Assets::Load<eng::Template>(path);
    EXPECT_TRUE(tpl) << path;
    if (!tpl) return nullptr;
    eng::SceneObject* obj = eng::Instantiate(*tpl);
    if (obj) obj->transform().setPosition({at.x, at.y, 0});
    return obj;
  }
};
