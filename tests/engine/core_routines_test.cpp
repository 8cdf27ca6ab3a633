// Routines: first step at once, then once per frame; waits; they end with their host.
#include <gtest/gtest.h>

#include "support/Frames.hpp"

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"

using namespace eng;

namespace {

class Host : public Component {};

// Never ends by itself. The count rises before each wait, so it stands at 1 as soon as the routine
// starts.
Routine countFrames(int* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame();
  }
}

Routine waitThenMark(float seconds, bool* done) {
  co_await WaitSeconds(seconds);
  *done = true;
}

}  // namespace

TEST(CoreRoutines, FirstStepRunsAtOnceThenOncePerFrame) {
  Host* host = World::Get().CreateObject("h")->AddComponent<Host>();
  int steps = 0;
  RoutineHandle h = host->StartRoutine(countFrames(&steps));
  EXPECT_EQ(steps, 1);
  StepFrame(0.1f);
  StepFrame(0.1f);
  EXPECT_EQ(steps, 3);
  host->StopRoutine(h);
  StepFrame(0.1f);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(h.running());
}

TEST(CoreRoutines, EndWithTheirHost) {
  SceneObject* obj = World::Get().CreateObject("h");
  Host* host = obj->AddComponent<Host>();
  int steps = 0;
  RoutineHandle h = host->StartRoutine(countFrames(&steps));
  // Destroyed before a frame has passed, so only the step taken at the start is counted.
  World::Get().Destroy(obj);
  StepFrame(0.1f);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(h.running());
}

TEST(CoreRoutines, WaitSecondsUsesGameTimeAndFreezesAtTimeScaleZero) {
  Host* host = World::Get().CreateObject("h")->AddComponent<Host>();
  bool done = false;
  host->StartRoutine(waitThenMark(0.25f, &done));
  Time::setTimeScale(0);
  // Ten frames of 0.1 would be a full second, well past the 0.25 wait, but scaled by zero they add
  // nothing to it.
  for (int i = 0; i < 10; ++i) StepFrame(0.1f);
  EXPECT_FALSE(done);
  Time::setTimeScale(1);
  // Two frames give 0.2 seconds, still short of 0.25; the third gives 0.3 and ends the wait.
  StepFrame(0.1f);
  StepFrame(0.1f);
  EXPECT_FALSE(done);
  StepFrame(0.1f);
  EXPECT_TRUE(done);
}
