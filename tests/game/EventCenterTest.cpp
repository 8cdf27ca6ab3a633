/*
 * Checks how the event centre registers, dispatches and forgets callbacks, with and without a
 * payload. An event's entry takes its payload type from the first registration, and calls with
 * another type are logged and dropped until the entry is cleared. Listeners note what reaches them
 * in their own list and in one shared record, which shows the order between them. The tests work
 * on the singleton, so what a test registers lives outside its fixture object, while the listeners
 * it binds are fixture members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "framework/events/EventCenter.hpp"

namespace {

// Each listener keeps what it saw; all of them also write into one record, "name:value", so
// the order of dispatch between listeners shows.
struct Listener {
  // The record is borrowed and may be null, in which case just the listener's own list is filled.
  Listener(std::string n, std::vector<std::string>* r) : name(std::move(n)), record(r) {}
  std::string name;
  std::vector<std::string>* record;
  std::vector<std::string> seen;
  // The shared record is written first because the text is moved into seen afterwards.
  void Saw(std::string what) {
    if (record) record->push_back(name + ":" + what);
    seen.push_back(std::move(what));
  }
  void OnEvent() { Saw("-"); }
  // Cuts the text after three characters without rounding: 0.25 prints as "0.250000" and is noted
  // as "0.2". This suits values with one digit before the point.
  void OnProgress(float v) { Saw(std::to_string(v).substr(0, 3)); }
  // The "#" marks an int payload, so a 4 cannot be mistaken for a float's text.
  void OnCount(int v) { Saw(std::string("#").append(std::to_string(v))); }
};

class EventCenterTest : public ::testing::Test {
 protected:
  EventCenter& events = *EventCenter::Instance();
  eng::log::Capture log;
  // Declared before the listeners, which store its address, so it is built before them and
  // destroyed after them.
  std::vector<std::string> record;
  Listener a{"a", &record}, b{"b", &record};
};

TEST_F(EventCenterTest, DispatchesInRegistrationOrderWithPayload) {
  // The same binding is registered twice, on either side of a lambda. Duplicates are kept and both
  // are called, which gives a, b, a in the record.
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, [&](float v) { b.OnProgress(v * 2); });
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  events.AddEventListener(E_EventType::E_Test, Action<>::Bind(&b, &Listener::OnEvent));

  events.EventTrigger<float>(E_EventType::E_SceneLoadChange, 0.25f);
  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  events.EventTrigger(E_EventType::E_Test);
  EXPECT_EQ(record, (std::vector<std::string>{"a:0.2", "b:0.5", "a:0.2", "a:1.0", "b:2.0", "a:1.0", "b:-"}));

  // The last of a's two registrations goes; the first keeps its place before b's.
  events.RemoveEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&a, &Listener::OnProgress));
  record.clear();
  events.EventTrigger(E_EventType::E_SceneLoadChange, 0.5f);
  EXPECT_EQ(record, (std::vector<std::string>{"a:0.5", "b:1.0"})) << "one registration of a left";
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(EventCenterTest, EventsWithoutCallbacksDoNothing) {
  // Triggering, removing and clearing an event that has no entry must pass quietly, without an
  // error in the log.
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
  // Five calls disagree with the float entry: two registrations, two triggers and one removal.
  // Each is logged once.
  EXPECT_EQ(log.Count("事件 3 的参数类型与它登记时的不同"), 5u);

  events.EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"1.0"})) << "mismatched registrations were not added";
}

TEST_F(EventCenterTest, ClearAndClaerForgetEntries) {
  events.AddEventListener(E_EventType::E_Test, Action<>::Bind(&a, &Listener::OnEvent));
  events.AddEventListener<float>(E_EventType::E_SceneLoadChange, Action<float>::Bind(&b, &Listener::OnProgress));

  // Drops one event's entry together with its payload kind, which is why an int registration is
  // accepted further down.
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
  // This event carried a float before; registering without a payload works now because Clear
  // removed the entry itself and not just its callbacks.
  events.AddEventListener(E_EventType::E_SceneLoadChange, Action<>::Bind(&b, &Listener::OnEvent));
  events.EventTrigger(E_EventType::E_SceneLoadChange);
  EXPECT_EQ(b.seen.back(), "-");
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST_F(EventCenterTest, ACallbackMayClearItsOwnEventWhileItRuns) {
  // The first callback erases the entry being dispatched and the third erases the whole table.
  // Dispatch has to run over a copy of the callbacks, since walking the live list would go on in
  // freed memory. The second trigger finds no entry, so the count stays at 1.
  events.AddEventListener(E_EventType::E_ChangeScene, [&] { events.Claer(E_EventType::E_ChangeScene); });
  events.AddEventListener(E_EventType::E_ChangeScene, Action<>::Bind(&a, &Listener::OnEvent));
  events.AddEventListener(E_EventType::E_ChangeScene, [&] { events.Clear(); });
  events.EventTrigger(E_EventType::E_ChangeScene);
  EXPECT_EQ(a.seen.size(), 1u) << "the running dispatch finishes over its snapshot";
  events.EventTrigger(E_EventType::E_ChangeScene);
  EXPECT_EQ(a.seen.size(), 1u);
}

}  // namespace
