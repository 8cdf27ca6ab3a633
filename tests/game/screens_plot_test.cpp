// The story panels on the real templates: a resting finger speeds the story up once per
// cool-down and wraps, the hint turns at the end, and a touch there leaves the story.
#include <gtest/gtest.h>

#include <fstream>
#include <typeindex>

#include "engine/anim/Animator.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/time/Time.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/PlotShowEndPanel.hpp"
#include "ui/PlotShowStartPanel.hpp"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr const char* kFaster = "点击屏幕可快进";
constexpr const char* kLeave = "点击屏幕任意地方跳转";

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A game on its story scene with a story panel shown.
template <class Panel>
struct Story {
  HeadlessApp app;
  Panel* panel = nullptr;
  eng::Animator* animator = nullptr;
  float shownAt = 0;

  // First run: the start-up itself opens the opening story.
  void StartFirstRun() {
    app.Start();
    WaitForPanel();
  }
  // A later run, then the closing story as the last level's toilet opens it.
  void StartEnding() {
    app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
    app.Start();
    app.Frames(3);
    ShowAgain();
  }
  void ShowAgain() {
    SceneMgr::Instance()->LoadScene("Plot", [] { UIMgr::Instance()->ShowPanel<Panel>(E_UILayer::System, {}, false); });
    WaitForPanel();
  }
  void WaitForPanel() {
    panel = nullptr;
    ASSERT_TRUE(app.RunUntil([&] { return State() == "shown"; }, 30));
    UIMgr::Instance()->GetPanel<Panel>([&](Panel* p) { panel = p; });
    ASSERT_NE(panel, nullptr);
    animator = panel->template GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // ShowMe ran in the frame that made the panel: that frame's game time.
    shownAt = eng::Time::time();
  }
  std::string State() {
    return uidump::PanelState(app.App().StateDump(), eng::ComponentRegistry::Get().Find(std::type_index(typeid(Panel)))->name);
  }
  std::string Text(const char* name) { return app.App().StateDump()["texts"].value(name, std::string("(none)")); }
  // Jumps the story close to its end, as if it had been watched.
  void SkipTo(float normalized) { animator->Play(animator->currentStateName(), normalized); }
};

void fingerDown() { eng::Input::TouchDown(7, {300, 300}); }
void fingerUp() { eng::Input::TouchUp(7, {300, 300}); }

}  // namespace

TEST(StoryPanel, HeldFingerRaisesTheMultiplierOncePerCooldownFromTheShowOn) {
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  EXPECT_EQ(s.Text("txtSp"), "当前倍速1x");
  EXPECT_EQ(s.Text("txtTip"), kFaster);
  fingerDown();
  std::vector<float> changes;  // game time of every multiplier change
  std::vector<std::string> labels;
  float speed = s.animator->speed;
  while (changes.size() < 4 && eng::Time::time() < s.shownAt + 10) {
    s.app.Frames(1);
    if (s.animator->speed != speed) {
      speed = s.animator->speed;
      changes.push_back(eng::Time::time());
      labels.push_back(s.Text("txtSp"));
    }
  }
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(labels, (std::vector<std::string>{"当前倍速2x", "当前倍速3x", "当前倍速1x", "当前倍速2x"}));
  float last = s.shownAt;
  for (float t : changes) {
    EXPECT_GT(t - last, 1.2f - 1e-4f) << "not before the cool-down has passed";
    EXPECT_LE(t - last, 1.2f + kDt + 1e-4f) << "in the first frame after it";
    last = t;
  }
  EXPECT_EQ(s.State(), "shown") << "the story is far from its end";
}

TEST(StoryPanel, AShortTapBeforeTheEndOnlySpeedsTheStoryUp) {
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  s.app.Frames(90);
  fingerDown();
  s.app.Frames(1);
  fingerUp();
  s.app.Frames(180);
  EXPECT_EQ(s.animator->speed, 2);
  EXPECT_EQ(s.Text("txtSp"), "当前倍速2x");
  EXPECT_EQ(s.State(), "shown");
  EXPECT_NE(readFile(s.app.DataFolder() / "PlayerData.json").find("\"IsFirst\":true"), std::string::npos);
}

// The multiplier after each of five cool-downs with a finger resting all along.
struct SpeedCase {
  float maxSpeed;
  std::vector<float> speeds;
  std::vector<std::string> labels;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "MaxSpeed " << c.maxSpeed; }

class StorySpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(StorySpeeds, WrapAfterMaxSpeedAndShowNoFraction) {
  const SpeedCase& c = GetParam();
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  // MaxSpeed is a template setting: set it the way the template does.
  const eng::ComponentType* type = eng::ComponentRegistry::Get().Find("PlotShowStartPanel");
  eng::BuildContext ctx;
  std::string error;
  ASSERT_TRUE(type->FindField("MaxSpeed")->set(*s.panel, c.maxSpeed, ctx, error)) << error;
  fingerDown();
  for (size_t k = 0; k < c.speeds.size(); ++k) {
    // Halfway between two changes, whatever frame each fell on.
    float sampleAt = s.shownAt + 1.2f * static_cast<float>(k + 1) + 0.6f;
    s.app.RunUntil([&] { return eng::Time::time() >= sampleAt; }, 600);
    EXPECT_FLOAT_EQ(s.animator->speed, c.speeds[k]) << "after change " << k + 1;
    EXPECT_EQ(s.Text("txtSp"), c.labels[k]) << "after change " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MaxSpeeds, StorySpeeds,
    ::testing::Values(SpeedCase{3, {2, 3, 1, 2, 3}, {"当前倍速2x", "当前倍速3x", "当前倍速1x", "当前倍速2x", "当前倍速3x"}},
                      SpeedCase{
                          2.5f, {2, 3, 1.5f, 2.5f, 1}, {"当前倍速2x", "当前倍速3x", "当前倍速1x", "当前倍速2x", "当前倍速1x"}},
                      SpeedCase{1, {1, 1, 1, 1, 1}, {"当前倍速1x", "当前倍速1x", "当前倍速1x", "当前倍速1x", "当前倍速1x"}}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) {
      std::string n = "MaxSpeed" + std::to_string(static_cast<int>(info.param.maxSpeed * 10));
      return n;  // tenths: MaxSpeed25 is 2.5
    });

TEST(StoryPanel, HintTurnsOnceTheStoryPassesNinetyNinePercentAndAFingerThenEntersTheTutorial) {
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  s.SkipTo(0.985f);
  bool turned = false;
  for (int i = 0; i < 120 && !turned; ++i) {
    float before = s.animator->normalizedTime();
    s.app.Frames(1);
    // The panel looks at the time the animator had when its frame began.
    EXPECT_EQ(s.Text("txtTip"), before > 0.99f ? kLeave : kFaster) << "at " << before;
    turned = before > 0.99f;
  }
  ASSERT_TRUE(turned);
  EXPECT_EQ(s.State(), "shown") << "without a finger the story waits on its last page";

  fingerDown();
  s.app.Frames(1);
  auto dump = s.app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "PlotShowStartPanel"), "hidden");
  EXPECT_NE(uidump::PanelState(dump, "LevelShowPanel"), "none");
  EXPECT_EQ(dump["levelId"], 0);
  EXPECT_NE(readFile(s.app.DataFolder() / "PlayerData.json").find("\"IsFirst\":false"), std::string::npos)
      << "the story counts as seen, and that is saved";
  fingerUp();
  s.app.Frames(3);
  dump = s.app.App().StateDump();
  EXPECT_EQ(dump["scene"], "Level0");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  EXPECT_EQ(dump["texts"]["txtLevel"], "初始地");
  EXPECT_EQ(dump["music"]["clip"], "Level0Music");
}

TEST(StoryPanel, ClosingStoryPlaysTheEndMusicLeavesForTheMenuAndStartsAfreshWhenShownAgain) {
  Story<PlotShowEndPanel> s;
  s.StartEnding();
  s.app.Frames(2);  // the track loads in the background
  auto dump = s.app.App().StateDump();
  EXPECT_EQ(dump["scene"], "Plot");
  EXPECT_EQ(dump["music"]["clip"], "EndMusic");
  EXPECT_EQ(dump["music"]["playing"], true);

  s.SkipTo(0.995f);
  fingerDown();
  s.app.Frames(1);
  fingerUp();
  EXPECT_EQ(s.State(), "hidden");
  s.app.Frames(3);
  dump = s.app.App().StateDump();
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_EQ(dump["music"]["clip"], "BKMusic");

  // Winning the last level again in the same run.
  s.app.Frames(90);
  s.ShowAgain();
  EXPECT_LT(s.animator->normalizedTime(), 0.01f);
  EXPECT_EQ(s.animator->speed, 1);
  EXPECT_EQ(s.Text("txtSp"), "当前倍速1x");
  EXPECT_EQ(s.Text("txtTip"), kFaster);
}

TEST(StoryPanel, EveryClipEventReachesTheSoundsByNameAndEveryNameIsAShippedSound) {
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  std::vector<std::string> expected;
  const eng::AnimatorController* c = s.animator->controller();
  ASSERT_NE(c, nullptr);
  const eng::AnimState& story = c->states()[c->defaultState()];
  for (const eng::AnimEvent& e : story.ClipFor(0)->events) {
    EXPECT_EQ(e.function, "PlayerSound");
    EXPECT_FALSE(eng::audio::FindClipFile(e.argument).empty()) << e.argument;
    expected.push_back(e.argument);
  }
  ASSERT_GE(expected.size(), 2u);
  // A resting finger speeds it all up; the story then ends by itself.
  fingerDown();
  ASSERT_TRUE(s.app.RunUntil([&] { return s.State() == "hidden"; }, 60 * 30));
  EXPECT_EQ(s.app.App().StateDump()["soundsPlayed"], nlohmann::ordered_json(expected));
}

// A story whose animation is broken or missing would never reach its end; the player must not
// be kept on it for good (on a first run, at every launch).
class StoryWithoutAnimation : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryWithoutAnimation, SaysSoShowsTheLeaveHintAndATouchEntersTheTutorial) {
  Story<PlotShowStartPanel> s;
  s.StartFirstRun();
  std::string controller = GetParam();
  if (controller.empty()) {
    s.animator->SetController(nullptr);
  } else {
    std::string error;
    s.animator->SetController(eng::AnimatorController::Parse(nlohmann::json::parse(controller), "story", error));
    ASSERT_NE(s.animator->controller(), nullptr) << error;
  }
  s.ShowAgain();
  EXPECT_TRUE(s.app.Log().Contains("PlotShowStartPanel: the story animation is missing; a touch leaves the story"));
  s.app.Frames(3);
  EXPECT_EQ(s.Text("txtTip"), kLeave);
  EXPECT_EQ(s.State(), "shown") << "it still waits for a touch";

  fingerDown();
  s.app.Frames(1);
  fingerUp();
  EXPECT_EQ(s.State(), "hidden");
  s.app.Frames(3);
  auto dump = s.app.App().StateDump();
  EXPECT_EQ(dump["scene"], "Level0");
  EXPECT_EQ(dump["levelId"], 0);
  EXPECT_NE(readFile(s.app.DataFolder() / "PlayerData.json").find("\"IsFirst\":false"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Broken, StoryWithoutAnimation, ::testing::Values("", R"({"states": {"Story": {}}})"),
                         [](const auto& info) { return std::string(*info.param ? "StateWithoutClip" : "NoController"); });
