#pragma once
// Game clock. Scaled time drives gameplay and physics; a time scale of 0 freezes both.
// The main loop is the only writer. Each engine has a clock of its own (eng::Engine binds it
// while it is current), so a new run starts at time 0.

namespace eng {

namespace detail {
struct TimeState {
  float time = 0;
  float deltaTime = 0;
  float unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  long frameCount = 0;
  bool inPhysicsStep = false;
};
struct AppState {
  int targetFrameRate = -1;  // -1: as fast as the display allows
  int vSyncCount = 1;
  bool runInBackground = true;
  bool quitRequested = false;
};
// One run's clock and settings.
struct RunClock {
  TimeState time;
  AppState app;
};
// The current engine's clock; the process's own outside any engine made current.
inline RunClock processClock;
inline RunClock* runClock = &processClock;
}  // namespace detail

class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  static float time() { return st().time; }            // scaled seconds since start
  static float deltaTime() { return st().deltaTime; }  // scaled length of this frame
  // Real seconds since start and of this frame: they run on while the time scale is 0.
  static float unscaledTime() { return st().unscaledTime; }
  static float unscaledDeltaTime() { return st().unscaledDeltaTime; }
  // The physics step, 0.02 s of game time.
  static float fixedDeltaTime() { return kPhysicsStep; }
  // Game time per real second; the setter clamps below at 0 (a freeze) and applies from the next frame.
  static float timeScale() { return st().timeScale; }
  static void setTimeScale(float scale) { st().timeScale = scale < 0 ? 0 : scale; }
  // Frames begun so far; true inside a physics step.
  static long frameCount() { return st().frameCount; }
  static bool inPhysicsStep() { return st().inPhysicsStep; }

  // Called by the main loop.
  static void BeginFrame(float unscaledDt);
  static void BeginPhysicsStep() { st().inPhysicsStep = true; }
  static void EndPhysicsStep() { st().inPhysicsStep = false; }
  // Back to the start: time 0, scale 1, frame 0 (tests).
  static void Reset();

 private:
  using State = detail::TimeState;
  static State& st() { return detail::runClock->time; }
};

// Application-wide settings the game may change at run time.
class Application {
 public:
  // Frames per second the loop paces a window to; -1 or 0: no pacing.
  static int targetFrameRate() { return st().targetFrameRate; }
  static void setTargetFrameRate(int fps) { st().targetFrameRate = fps; }
  // Vertical sync (0 off) and running while the window is in the background; stored for the platform.
  static int vSyncCount() { return st().vSyncCount; }
  static void setVSyncCount(int n) { st().vSyncCount = n; }
  static bool runInBackground() { return st().runInBackground; }
  static void setRunInBackground(bool on) { st().runInBackground = on; }
  // Asks the loop to stop after this frame; ClearQuit takes the request back (tests).
  static void Quit() { st().quitRequested = true; }
  static bool quitRequested() { return st().quitRequested; }
  static void ClearQuit() { st().quitRequested = false; }
  // The defaults again (tests).
  static void Reset() { st() = State{}; }

 private:
  using State = detail::AppState;
  static State& st() { return detail::runClock->app; }
};

}  // namespace eng
