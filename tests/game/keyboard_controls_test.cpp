// Key bindings that cannot work are refused at start with the panel's name and the binding.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "input/KeyboardControls.hpp"
#include "support/Frames.hpp"

// One panel holds a button and a plain image, and its five bindings include one that works and
// four that fail in different ways. The bindings are checked during the single StepFrame, so both
// the list and the log capture have to be in place before it.
TEST(KeyboardControls, BindingsThatCannotWorkAreLoggedWithThePanelAndTheBinding) {
  eng::World& w = eng::World::Get();
  eng::SceneObject* panel = w.CreateObject("HudPanel");
  w.CreateObject("btnJump", &panel->transform())->AddComponent<eng::Button>();
  w.CreateObject("imgPlain", &panel->transform())->AddComponent<eng::Image>();
  panel->AddComponent<KeyboardControls>()->bindings = {"space=btnJump", "f12=btnJump", "space=btnGone", "up=imgPlain", "space"};
  eng::log::Capture capture;
  StepFrame();
  EXPECT_FALSE(capture.Contains("'space=btnJump'"));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "HudPanel: key binding 'f12=btnJump' names an unknown key"));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "HudPanel: key binding 'space=btnGone' names no control below this panel"));
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "HudPanel: key binding 'up=imgPlain' names an object that is no button"));
  // With no '=' there is no control name to look up, so the message is the one for a missing
  // control. The key itself is known, as the first binding shows.
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "HudPanel: key binding 'space' names no control below this panel"));
}
