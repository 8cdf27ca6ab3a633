// The walking controls: a long-press control's press, hold and release events, and the left
// and right controls that turn them into the cat's move input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiModule.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/LeftButton.hpp"
#include "others/LongPressButton.hpp"
#include "others/LongPressLook.hpp"
#include "others/RightButton.hpp"
#include "support/TempGameFolders.hpp"
#include "support/UiFixture.hpp"

using eng::Vec2;

namespace {

constexpr float kDt = 1.0f / 60;

class Controls : public UiFixture {
 protected:
  // A control at canvas (100, 100), 200 x 200, with an image that takes touches.
  eng::SceneObject* Control(const std::string& name, bool active = true) {
    eng::SceneObject* obj = Place(name, Layer("Middle"), {100, 100, 200, 200});
    obj->SetActive(active);
    obj->AddComponent<eng::Image>();
    return obj;
  }
  // Adds a button whose events land in the fixture's two lists. The listeners capture the fixture,
  // and the release listener also the button, so both must outlive the events.
  LongPressButton* Recording(eng::SceneObject* obj) {
    auto* b = obj->AddComponent<LongPressButton>();
    b->onPress.AddListener([this] { events.push_back("press"); });
    // The hold time is read inside the listener, so the recorded text shows whether the button
    // clears it before or after telling its listeners.
    b->onRelease.AddListener([this, b] { events.push_back("release@" + std::to_string(b->HoldTime())); });
    b->onHoldContinuous.AddListener([this](float t) { holds.push_back(t); });
    return b;
  }
  // One frame as the App runs it: clock, touches, frame updates.
  static void Frame(float dt = kDt) {
    // The clock moves first, then touches are handled, then the components update. A press made in
    // the event pass is therefore already known to the update of the same frame.
    eng::Time::BeginFrame(dt);
    eng::ui::RunEventPass();
    eng::World& w = eng::World::Get();
    w.RunStarts();
    w.RunFrame();
    w.RunAfterFrame();
    w.EndFrame();
    // Tests queue their touches before calling Frame, so the input frame is turned over at the
    // end. At the top it would come between a touch and the event pass that has to read it.
    eng::Input::BeginFrame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  std::vector<std::string> events;
  std::vector<float> holds;
};

// The control covers 100 to 300 on both axes, so the first point is its centre and the second is
// well clear of it.
const Vec2 kInside{200, 200}, kOutside{900, 900};

}  // namespace

TEST_F(Controls, AHeldControlHoldsFromTheNextFrameEveryTenthOfASecondAndReportsTheWholeHoldOnRelease) {
  LongPressButton* b = Recording(Control("btnRight"));
  eng::Input::TouchDown(1, kInside);
  Frame();
  EXPECT_TRUE(b->IsPressed());
  EXPECT_EQ(events, std::vector<std::string>{"press"});
  EXPECT_TRUE(holds.empty()) << "the press frame raises no hold";
  Frames(60);
  // Sixty frames are one second. With the first hold after one frame and gaps of at most 7 frames,
  // the slowest run still gives 1 + 59 / 7, rounded down to 9.
  ASSERT_GE(holds.size(), 9u);
  EXPECT_FLOAT_EQ(holds[0], kDt) << "the first hold comes with the first frame after the press";
  for (size_t i = 1; i < holds.size(); ++i) {
    // The interval is checked once a frame, so a hold can come up to one frame late but not early.
    // The extra 1e-4 absorbs float rounding.
    float gap = holds[i] - holds[i - 1];
    EXPECT_GE(gap, 0.1f - 1e-4f) << "hold " << i;
    EXPECT_LT(gap, 0.1f + kDt + 1e-4f) << "hold " << i;
  }
  EXPECT_NEAR(b->HoldTime(), 60 * kDt, 1e-4f);
  const size_t held = holds.size();
  // Taken before the finger lifts, since the release sets the hold time back to 0. The texts can
  // match exactly because the event pass releases the button before that frame's update could add
  // to the hold.
  const std::string expected = "release@" + std::to_string(b->HoldTime());
  eng::Input::TouchUp(1, kInside);
  Frame();
  EXPECT_FALSE(b->IsPressed());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], expected) << "listeners of the release read the whole hold";
  EXPECT_EQ(b->HoldTime(), 0);
  Frames(10);
  EXPECT_EQ(holds.size(), held);
}

TEST_F(Controls, AnIntervalOfZeroHoldsOnEveryFrameWithTheGrowingHoldTime) {
  LongPressButton* b = Recording(Control("btnRight"));
  b->holdInvokeInterval = 0;
  // Presses through the method and not by touch, so there is no press frame: the first of the five
  // frames already raises a hold, at 1/60, then 2/60 and so on to 5/60.
  b->StartPress();
  Frames(5);
  ASSERT_EQ(holds.size(), 5u);
  for (size_t i = 0; i < holds.size(); ++i) EXPECT_NEAR(holds[i], (i + 1) * kDt, 1e-5f);
}

TEST_F(Controls, SlidingOffReleasesButAnotherFingerPassingOverDoesNot) {
  LongPressButton* b = Recording(Control("btnRight"));
  eng::Input::TouchDown(1, kInside);
  Frame();
  eng::Input::TouchDown(2, kOutside);
  Frame();
  // Each move gets its own frame, so the second finger's entering and leaving are handled in
  // separate event passes and neither is merged away.
  eng::Input::TouchMove(2, kInside);
  Frame();
  eng::Input::TouchMove(2, kOutside);
  Frame();
  EXPECT_TRUE(b->IsPressed()) << "the press belongs to the finger that made it";
  eng::Input::TouchMove(1, kOutside);
  Frame();
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(events.size(), 2u);
  eng::Input::TouchUp(1, kOutside);
  Frame();
  EXPECT_EQ(events.size(), 2u) << "the lift after sliding off releases nothing more";
}

TEST_F(Controls, SwitchingTheControlOffForgetsThePressWithoutARelease) {
  eng::SceneObject* obj = Control("btnRight");
  LongPressButton* b = Recording(obj);
  eng::Input::TouchDown(1, kInside);
  Frames(3);
  obj->SetActive(false);
  // Checked with no frame in between: the press must be dropped by the switching off itself.
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(b->HoldTime(), 0);
  eng::Input::TouchUp(1, kInside);
  Frame();  // the lifted finger's exit still reaches the hidden control
  obj->SetActive(true);
  // Gives a press that had survived the switch time to show itself as a second event.
  Frames(3);
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(events, std::vector<std::string>{"press"});
}

TEST_F(Controls, UnscaledControlsKeepHoldingWhileGameTimeIsFrozen) {
  LongPressButton* scaled = Recording(Control("btnScaled"));
  std::vector<float> unscaledHolds;
  auto* unscaled = Control("btnUnscaled")->AddComponent<LongPressButton>();
  unscaled->useUnscaledTime = true;
  unscaled->onHoldContinuous.AddListener([&](float t) { unscaledHolds.push_back(t); });
  eng::Time::setTimeScale(0);
  scaled->StartPress();
  unscaled->StartPress();
  Frames(30);
  // The time scale is shared state, so it goes back to 1 once the frozen frames are done.
  eng::Time::setTimeScale(1);
  EXPECT_NEAR(unscaled->HoldTime(), 30 * kDt, 1e-4f);
  // Thirty frames, counted as above: 1 + 29 / 7 gives at least 5 holds.
  EXPECT_GE(unscaledHolds.size(), 5u) << "half a second of real time";
  EXPECT_EQ(scaled->HoldTime(), 0);
  // The first hold needs no waiting and comes at hold time 0. The next would need 0.1 s of game
  // time, which does not pass.
  EXPECT_EQ(holds.size(), 1u) << "frozen: only the hold that was due at the press";
}

namespace {

// The level's cat, standing in for the real one: the controls reach it through the mediator.
class WalkingControls : public Controls {
 protected:
  // The level data has to be in place before the cat is created, and the frame then runs the cat's
  // start. The last check is fatal, so no test body runs with a null state machine, which Input()
  // would dereference.
  void SetUp() override {
    Controls::SetUp();
    folders.Packaged("SceneInfos.json", R"([{"Id":0,"Name":"L0","ShiYiValue":100,"Speed":1,"NextId":-1}])");
    eng::SceneObject* obj = eng::World::Get().CreateObject("Cat");
    obj->setTag("Player");
    cat = obj->AddComponent<PlayerObject>();
    Frame();
    ASSERT_NE(cat->StateMachine, nullptr);
  }
  Vec2 Input() const { return cat->StateMachine->MoveData.MoveInput; }

  TempGameFolders folders;
  PlayerObject* cat = nullptr;
};

// The button goes on first: a walker with no pressButton set looks for one on its own object as
// soon as it is added.
template <class T>
void AddWalker(eng::SceneObject* obj) {
  obj->AddComponent<LongPressButton>();
  obj->AddComponent<T>();
}

}  // namespace

TEST_F(WalkingControls, PressAndHoldSendTheirDirectionAndReleaseStops) {
  struct Case {
    const char* name;
    void (*add)(eng::SceneObject*);
    float dir;
  };
  for (const Case& c : {Case{"btnLeft", &AddWalker<LeftButton>, -1}, Case{"btnRight", &AddWalker<RightButton>, 1}}) {
    SCOPED_TRACE(c.name);
    eng::SceneObject* obj = Control(c.name);
    c.add(obj);
    auto* b = obj->GetComponent<LongPressButton>();
    b->StartPress();
    EXPECT_EQ(Input(), (Vec2{c.dir, 0}));
    // Wiped by hand, so the direction can only return through a hold; the press has already had
    // its turn.
    cat->StateMachine->MoveData.MoveInput = {};
    Frames(2);
    EXPECT_EQ(Input(), (Vec2{c.dir, 0})) << "a hold repeats the direction";
    b->EndPress();
    EXPECT_EQ(Input(), (Vec2{0, 0}));
    // The left walker has to be gone before the right one is built, or both would be alive in the
    // second round.
    eng::World::Get().Destroy(obj);
    Frame();
  }
}

TEST_F(WalkingControls, ATapWithinOneEventPassLeavesTheCatStill) {
  eng::SceneObject* obj = Control("btnRight");
  AddWalker<RightButton>(obj);
  auto* b = obj->GetComponent<LongPressButton>();
  std::vector<std::string> seen;
  // Added after the walker's own listener and so called after it, which is why the input already
  // reads 1 here.
  b->onPress.AddListener([&] { seen.push_back("press, input x " + std::to_string(Input().x)); });
  b->onRelease.AddListener([&] { seen.push_back("release"); });
  eng::Input::TouchDown(1, kInside);
  // Down and up are both queued before the single event pass, so no frame update comes between
  // press and release.
  eng::Input::TouchUp(1, kInside);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"press, input x " + std::to_string(1.0f), "release"}))
      << "the touch reached the control, which walked right";
  EXPECT_EQ(Input(), (Vec2{0, 0}));
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(WalkingControls, TheBindingNamesAControlElsewhereAndIsUndoneWhenTheWalkerGoes) {
  eng::SceneObject* pad = Control("padRight");
  auto* b = pad->AddComponent<LongPressButton>();
  eng::SceneObject* walker = eng::World::Get().CreateObject("walker");
  // The walker binds when it becomes active. It stays off until pressButton is set, or it would
  // search its own object, which has no button.
  walker->SetActive(false);
  auto* right = walker->AddComponent<RightButton>();
  right->pressButton = eng::Ref<LongPressButton>(b);
  walker->SetActive(true);
  b->StartPress();
  EXPECT_EQ(Input(), (Vec2{1, 0}));
  b->EndPress();
  eng::World::Get().Destroy(walker);
  Frame();
  b->StartPress();
  EXPECT_EQ(Input(), (Vec2{0, 0})) << "a gone walker no longer answers";
  EXPECT_EQ(b->onPress.listenerCount(), 0u);
}

TEST_F(WalkingControls, AWalkerWithoutAControlSaysSo) {
  eng::log::Capture log;
  // No frame is run: the message must come from adding the component.
  eng::World::Get().CreateObject("lonely")->AddComponent<LeftButton>();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "lonely: no LongPressButton"));
}

TEST_F(Controls, AHeldControlLooksPressed) {
  eng::SceneObject* obj = Control("btnLeft");
  // Set before the look is added. The odd alpha shows that pressing darkens only red, green and
  // blue, 1 to 0.78, and that releasing restores the starting colour.
  obj->GetComponent<eng::Image>()->color = {1, 1, 1, 0.9f};
  auto* b = obj->AddComponent<LongPressButton>();
  obj->AddComponent<LongPressLook>();
  b->StartPress();
  Frame();
  EXPECT_EQ(obj->GetComponent<eng::Image>()->color, (eng::Color{0.78f, 0.78f, 0.78f, 0.9f}));
  b->EndPress();
  Frame();
  EXPECT_EQ(obj->GetComponent<eng::Image>()->color, (eng::Color{1, 1, 1, 0.9f}));
}
