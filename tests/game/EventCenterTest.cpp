/*
 * Exercises registering, triggering, removing and clearing callbacks on the one shared
 * EventCenter. The fixture captures the log and owns two listeners that write each call down as a
 * short string, so order and payload can be compared as lists. The first registration for an event
 * fixes its payload kind; removing the last callback keeps that kind, while Claer for one event or
 * Clear for all of them forgets it. Calls with a different kind are logged as errors and reach no
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "framework/events/EventCenter.hpp"

namespace {

// Each handler leaves its own mark: "-" for no payload, "#" before an int, and three characters
// for a float. The float is cut, not rounded: 0.25 prints as 0.250000 and is kept as "0.2".
struct Listener {
  std::vector<std::string> seen;
  void OnEvent() { seen.push_back("-"); }
  void OnProgress(float v) { seen.push_back(std::to_string(v).substr(0, 3)); }
  void OnCount(int v) { seen.push_back("#" + std::to_string(v)); }
};

class EventCenterTest : public ::testing::Test {
 protected:
  EventCenter& events = *EventCenter::Instance();
  eng::log::Capture log;
  Listener a, b;
};

TEST_F(EventCenterTest, DispatchesInRegistrationOrderWithPayload) {
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, [&](float v) { b.OnProgress(v * 2); });
  // The same callback is registered twice on purpose: duplicates are kept, so `a` hears each
  // trigger twice.
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  events.AddEventListener(E_EventType::E_Test, Action<>::Bind(&b, &Listener::OnEvent));

  events.EventTrigger<float>(E_EventType::E_SceneLoadChange, 0.25f);
  // The payload type is deduced from the argument here; 1.0f has to be a float literal, as a
  // double would be another kind.
  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  events.EventTrigger(E_EventType::E_Test);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"0.2", "0.2", "1.0", "1.0"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"0.5", "2.0", "-"}));

  // A newly bound Action matches the earlier ones by object and method, and one call removes just
  // one of the two registrations.
  events.RemoveEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  a.seen.clear();
  events.EventTrigger(E_EventType::E_SceneLoadChange, 0.5f);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"0.5"})) << "one registration left";
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(EventCenterTest, EventsWithoutCallbacksDoNothing) {
  // None of these four calls finds a callback, and none may log an error, whether or not it
  // carries a payload.
  events.EventTrigger(E_EventType::E_Monster_Dead);
  events.EventTrigger(E_EventType::E_SceneLoadChange, 0.5f);
  events.RemoveEventListener(E_EventType::E_Test, Action<>::Bind(&a, &Listener::OnEvent));
  events.Claer(E_EventType::E_ChangeScene);

  const auto hit = Action<>::Bind(&a, &Listener::OnEvent);
  events.AddEventListener(E_EventType::E_Test, hit);
  events.RemoveEventListener(E_EventType::E_Test, hit);
  events.EventTrigger(E_EventType::E_Test);
  EXPECT_TRUE(a.seen.empty());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));

  // The emptied entry stays, with its payload kind.
  events.AddEventListener<int>(E_EventType::E_Test, Action<int>::Bind(&a, &Listener::OnCount));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "[EventCenter] AddEventListener: 事件 2"));
}

TEST_F(EventCenterTest, PayloadMismatchIsLoggedAndReachesNoCallback) {
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  events.AddEventListener(E_EventType::E_SceneLoadChange, Action<>::Bind(&a, &Listener::OnEvent));
  events.AddEventListener<int>(E_EventType::E_SceneLoadChange, Action<int>::Bind(&a, &Listener::OnCount));
  events.EventTrigger(E_EventType::E_SceneLoadChange);
  events.EventTrigger<int>(E_EventType::E_SceneLoadChange, 3);
  events.RemoveEventListener(E_EventType::E_SceneLoadChange, Action<>::Bind(&a, &Listener::OnEvent));
  EXPECT_TRUE(a.seen.empty());
  // The five are two registrations, two triggers and one removal, each with no payload or an int
  // where the entry holds a float.
  EXPECT_EQ(log.Count("事件 3 的参数类型与它登记时的不同"), 5u);

  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"1.0"})) << "mismatched registrations were not added";
}

TEST_F(EventCenterTest, ClearAndClaerForgetEntries) {
  events.AddEventListener(E_EventType::E_Test, Action<>::Bind(&a, &Listener::OnEvent));
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&b, &Listener::OnProgress));

  events.Claer(E_EventType::E_Test);
  events.EventTrigger(E_EventType::E_Test);
  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  EXPECT_TRUE(a.seen.empty());
  EXPECT_EQ(b.seen.size(), 1u) << "other events keep their callbacks";

  // A fresh entry, now with a payload.
  events.AddEventListener<int>(E_EventType::E_Test, Action<int>::Bind(&a, &Listener::OnCount));
  events.EventTrigger(E_EventType::E_Test, 4);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"#4"}));

  events.Clear();
  events.EventTrigger(E_EventType::E_Test, 5);
  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  EXPECT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(b.seen.size(), 1u);
  // Clear forgets kinds as well, so an event that carried a float can now be registered without a
  // payload.
  events.AddEventListener(E_EventType::E_SceneLoadChange, Action<>::Bind(&b, &Listener::OnEvent));
  events.EventTrigger(E_EventType::E_SceneLoadChange);
  EXPECT_EQ(b.seen.back(), "-");
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(EventCenterTest, ACallbackMayClearItsOwnEventWhileItRuns) {
  // The first callback drops the entry being dispatched and the third drops the whole table.
  // Dispatch has to run over a copy of the callbacks, or the second would be lost or the iteration
  // would go on over freed storage. The next trigger finds nothing, so the count stays at 1.
  events.AddEventListener(E_EventType::E_ChangeScene, [&] { events.Claer(E_EventType::E_ChangeScene); });
  events.AddEventListener(E_EventType::E_ChangeScene, Action<>::Bind(&a, &Listener::OnEvent));
  events.AddEventListener(E_EventType::E_ChangeScene, [&] { events.Clear(); });
  events.EventTrigger(E_EventType::E_ChangeScene);
  EXPECT_EQ(a.seen.size(), 1u) << "the running dispatch finishes over its snapshot";
  events.EventTrigger(E_EventType::E_ChangeScene);
  EXPECT_EQ(a.seen.size(), 1u);
}

}  // namespace
