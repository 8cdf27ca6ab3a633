// Scene loads through SceneMgr, and the frame-update hub's lists.
#include <gtest/gtest.h>

#include "support/Frames.hpp"

#include <vector>

#include "engine/assets/Folders.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/events/EventCenter.hpp"
#include "framework/mono/MonoMgr.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "support/TempDir.hpp"

namespace {

// Holds the temporary folder for the length of a test, since later loads still read scene files
// from it. Scene A is made current at once, so every test starts from a known scene.
struct Scenes {
  TempDir dir;
  Scenes() {
    dir.Write("scenes/A.json", R"({"objects":[{"name":"InA"}]})");
    dir.Write("scenes/B.json", R"({"objects":[{"name":"InB"}]})");
    eng::folders::SetAssetsFolder(dir.Path());
    EXPECT_TRUE(eng::World::Get().LoadSceneNow("A"));
  }
};

// Shared by the tests because the listener is a free function with no state of its own; a test
// that listens clears it first.
std::vector<float> progress;
void onProgress(float p) { progress.push_back(p); }

}  // namespace

TEST(SceneMgrTest, ImmediateLoadRunsTheCallbackBeforeReturning) {
  Scenes scenes;
  bool called = false;
  SceneMgr::Instance()->LoadScene("B", [&] { called = true; });
  EXPECT_TRUE(called);
  // The callback has already run, but the old scene stays active until the next frame makes the
  // switch.
  EXPECT_EQ(eng::World::Get().activeSceneName(), "A");
  StepFrame();
  EXPECT_EQ(eng::World::Get().activeSceneName(), "B");
}

TEST(SceneMgrTest, BackgroundLoadRaisesProgressEachFrameThenOneThenCallsBack) {
  Scenes scenes;
  progress.clear();
  EventCenter::Instance()->AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::From(&onProgress));
  // -1 means not called yet. The callback stores how many progress values had arrived by then,
  // which fixes its place among the events.
  int calledAtSize = -1;
  SceneMgr::Instance()->LoadSceneAsyn("B", [&] { calledAtSize = static_cast<int>(progress.size()); });
  ASSERT_EQ(progress.size(), 1u) << "the first test comes in the same frame";
  EXPECT_FLOAT_EQ(progress[0], 0);
  for (int i = 0; i < 10 && calledAtSize < 0; ++i) StepFrame();
  // Two is the least possible: the 0 raised inside the call and the final 1.
  ASSERT_GE(calledAtSize, 2);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(static_cast<size_t>(calledAtSize), progress.size()) << "the callback comes after the final 1";
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "B");
  EXPECT_NE(eng::World::Get().Find("MonoMgr"), nullptr) << "the hub survives the switch";
}

TEST(SceneMgrTest, UnknownSceneInTheBackgroundEndsAtOnceWithoutEventsOrCallback) {
  Scenes scenes;
  progress.clear();
  EventCenter::Instance()->AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::From(&onProgress));
  bool called = false;
  SceneMgr::Instance()->LoadSceneAsyn("Nowhere", [&] { called = true; });
  // One frame gives a late event or callback the chance to show up before both are ruled out.
  StepFrame();
  EXPECT_TRUE(progress.empty());
  EXPECT_FALSE(called);
  bool immediateCalled = false;
  SceneMgr::Instance()->LoadScene("Nowhere", [&] { immediateCalled = true; });
  EXPECT_TRUE(immediateCalled) << "the immediate form calls back all the same";
}

TEST(SceneMgrTest, ABackgroundLoadOvertakenByAnImmediateOneNeverCallsBack) {
  Scenes scenes;
  bool backgroundCalled = false;
  SceneMgr::Instance()->LoadSceneAsyn("B", [&] { backgroundCalled = true; });
  // Lets the background load get under way, so that the immediate load interrupts one in progress.
  StepFrame();
  SceneMgr::Instance()->LoadScene("A", [] {});
  // Ten frames is the same limit within which the background test expects its callback, so a load
  // that was still alive would have reported by now.
  for (int i = 0; i < 10; ++i) StepFrame();
  EXPECT_FALSE(backgroundCalled);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "A");
  EXPECT_NE(eng::World::Get().Find("InA"), nullptr);
}

namespace {
struct Counter {
  std::vector<std::string>* log;
  MonoMgr* hub;
  void Tick() { log->push_back("tick"); }
  // Registers a listener while the hub is running its list, the case in which the new entry must
  // wait.
  void AddTock() {
    log->push_back("add");
    hub->AddUpdateListener(Action<>::Bind(this, &Counter::Tock));
  }
  void Tock() { log->push_back("tock"); }
};
}  // namespace

TEST(MonoMgrTest, ListsRunInOrderTwiceRegisteredRunsTwiceAndAdditionsWaitForTheNextFrame) {
  std::vector<std::string> log;
  MonoMgr* hub = MonoMgr::Instance();
  Counter c{&log, hub};
  hub->AddUpdateListener(Action<>::Bind(&c, &Counter::Tick));
  hub->AddUpdateListener(Action<>::Bind(&c, &Counter::Tick));
  hub->AddUpdateListener(Action<>::Bind(&c, &Counter::AddTock));
  StepFrame();
  // Tock was added during this pass and is absent, so the pass does not pick up entries appended
  // while it runs.
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "add"}));
  log.clear();
  // Without this removal AddTock would register another Tock in the next frame. A newly bound
  // action matches the registered one through its object and method.
  hub->RemoveUpdateListener(Action<>::Bind(&c, &Counter::AddTock));
  // Removes one of the two Tick registrations, which is why a single "tick" remains below.
  hub->RemoveUpdateListener(Action<>::Bind(&c, &Counter::Tick));
  StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tock"}));

  int steps = 0;
  hub->AddFixedUpdateListener([&] { ++steps; });
  StepFrame();  // one physics step per test frame
  EXPECT_EQ(steps, 1);
}
