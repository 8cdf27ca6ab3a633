/*
 * Checks when two Action callbacks count as the same and how ListenerList runs, adds and removes
 * them. Callbacks append a mark to the shared string trace, so a test clears it, dispatches and
 * then reads who ran and in what order. Removal looks a listener up by comparing Actions, so the
 * list tests depend on the identity rules of the first test. The threaded test only counts
 * registrations and never dispatches, as trace has no lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/events/Action.hpp"
#include "framework/events/ListenerList.hpp"

namespace {

std::string trace;

// The methods leave different marks for the same object: with the name a, Hit adds a, Other adds A
// and Take(7) adds a7.
struct Recorder {
  char name;
  void Hit() { trace += name; }
  void Other() { trace += static_cast<char>(name - 'a' + 'A'); }
  void Take(float v) { trace += name + std::to_string(static_cast<int>(v)); }
};

void FreeHit() { trace += 'f'; }
void FreeOther() { trace += 'g'; }

struct Base {
  virtual ~Base() = default;
  virtual void Tick() { trace += 'b'; }
};
struct Derived : Base {
  void Tick() override { trace += 'd'; }
};

TEST(Action, IdentityIsFunctionPlusBoundObject) {
  Recorder a{'a'}, b{'b'};
  EXPECT_EQ(Action<>::Bind(&a, &Recorder::Hit), Action<>::Bind(&a, &Recorder::Hit));
  EXPECT_FALSE(Action<>::Bind(&a, &Recorder::Hit) == Action<>::Bind(&b, &Recorder::Hit));
  EXPECT_FALSE(Action<>::Bind(&a, &Recorder::Hit) == Action<>::Bind(&a, &Recorder::Other));
  EXPECT_EQ(Action<>::From(&FreeHit), Action<>(&FreeHit));
  EXPECT_EQ(Action<>::From(&FreeHit), Action<>(FreeHit));
  EXPECT_FALSE(Action<>::From(&FreeHit) == Action<>::From(&FreeOther));

  const auto lambda = [] { trace += 'l'; };
  const Action<> made(lambda);
  // A copy keeps the identity of its original, while wrapping the lambda again makes a new one.
  // Code that wants to remove a lambda later therefore has to keep the Action it added.
  const Action<> copy = made;
  EXPECT_EQ(made, copy);
  EXPECT_FALSE(made == Action<>(lambda)) << "a second Action from the same lambda is another callback";

  // A virtual method named through the base or the override reaches the same function.
  Derived d;
  EXPECT_EQ(Action<>::Bind(static_cast<Base*>(&d), &Base::Tick), Action<>::Bind(&d, &Derived::Tick));

  trace.clear();
  Action<>::Bind(&a, &Recorder::Hit)();
  Action<float>::Bind(&b, &Recorder::Take)(7.0f);
  Action<>::Bind(static_cast<Base*>(&d), &Base::Tick)();
  made();
  Action<>()();  // an empty action does nothing
  EXPECT_EQ(trace, "ab7dl");
  EXPECT_FALSE(static_cast<bool>(Action<>()));
}

// The list first holds a, b, a and f. Removing hitA takes the third entry and leaves abf; taking
// the first one would leave baf. A callback that is not registered makes Remove return false and
// changes nothing.
TEST(ListenerList, RunsInOrderOncePerRegistrationAndRemovesTheLatest) {
  Recorder a{'a'}, b{'b'};
  ListenerList<> list;
  const auto hitA = Action<>::Bind(&a, &Recorder::Hit);
  list.Add(hitA);
  list.Add(Action<>::Bind(&b, &Recorder::Hit));
  list.Add(Action<>::Bind(&a, &Recorder::Hit));
  list.Add(&FreeHit);
  trace.clear();
  list.Dispatch();
  EXPECT_EQ(trace, "abaf");

  EXPECT_TRUE(list.Remove(hitA));  // the later of the two registrations goes
  trace.clear();
  list.Dispatch();
  EXPECT_EQ(trace, "abf");

  EXPECT_FALSE(list.Remove(Action<>::Bind(&a, &Recorder::Other)));
  EXPECT_FALSE(list.Remove(Action<>([] {})));
  EXPECT_TRUE(list.Remove(Action<>::From(&FreeHit)));
  EXPECT_TRUE(list.Remove(hitA));
  EXPECT_TRUE(list.Remove(Action<>::Bind(&b, &Recorder::Hit)));
  EXPECT_FALSE(list.Remove(hitA));
  EXPECT_TRUE(list.Empty());
  trace.clear();
  list.Dispatch();
  EXPECT_EQ(trace, "");
}

// A dispatch runs the listeners that were registered when it began. The two lambdas change the
// list from inside a running dispatch, and their effect shows in the next one.
TEST(ListenerList, ChangesDuringADispatchApplyFromTheNext) {
  ListenerList<float> list;
  Recorder late{'z'};
  const auto lateTake = Action<float>::Bind(&late, &Recorder::Take);
  const Action<float> removeLate = [&](float) { list.Remove(lateTake); };
  const Action<float> addLate = [&](float) {
    trace += '+';
    list.Add(lateTake);
  };
  list.Add(addLate);
  trace.clear();
  list.Dispatch(1.0f);
  EXPECT_EQ(trace, "+") << "added during the dispatch: not run by it";
  list.Clear();
  list.Add(removeLate);  // takes out lateTake, which still runs in this dispatch
  list.Add(lateTake);
  trace.clear();
  list.Dispatch(2.0f);
  EXPECT_EQ(trace, "z2");
  trace.clear();
  // Just removeLate is left; it asks for lateTake again, finds nothing and leaves the count at 1.
  list.Dispatch(3.0f);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(list.Count(), 1u);
}

TEST(ListenerList, ConcurrentRegistrationsAreNotLost) {
  ListenerList<> list;
  constexpr int kEach = 500;
  auto adder = [&] {
    // All registrations are equal, so the total is what counts: two threads with 500 each must
    // give 1000, and an unguarded list could lose some.
    for (int i = 0; i < kEach; ++i) list.Add(&FreeHit);
  };
  std::thread one(adder), two(adder);
  one.join();
  two.join();
  EXPECT_EQ(list.Count(), 2u * kEach);
  std::thread three([&] {
    for (int i = 0; i < kEach; ++i) list.Remove(&FreeHit);
  });
  // This thread and three remove 500 each at the same time. Any of the equal entries will do, so
  // together they must empty the list.
  for (int i = 0; i < kEach; ++i) list.Remove(&FreeHit);
  three.join();
  EXPECT_TRUE(list.Empty());
}

}  // namespace
