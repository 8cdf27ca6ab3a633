#pragma once
// Game clock. Scaled time drives gameplay and physics; a time scale of 0 freezes both.
// The main loop is the only writer.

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
}  // namespace detail

class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  static float time() { return s.time; }            // scaled seconds since start
  static float deltaTime() { return s.deltaTime; }  // scaled length of this frame
  // Real seconds since start and of this frame: they run on while the time scale is 0.
  static float unscaledTime() { return s.unscaledTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  // The physics step, 0.02 s of game time.
  static float fixedDeltaTime() { return kPhysicsStep; }
  // Game time per real second; the setter clamps below at 0 (a freeze) and applies from the next frame.
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
  // Frames begun so far; true inside a physics step.
  static long frameCount() { return s.frameCount; }
  static bool inPhysicsStep() { return s.inPhysicsStep; }

  // Called by the main loop.
  static void BeginFrame(float unscaledDt);
  static void BeginPhysicsStep() { s.inPhysicsStep = true; }
  static void EndPhysicsStep() { s.inPhysicsStep = false; }
  // Back to the start: time 0, scale 1, frame 0 (a new App, tests).
  static void Reset();

 private:
  using State = detail::TimeState;
  static inline State s{};
};

// Application-wide settings the game may change at run time.
class Application {
 public:
  // Frames per second the loop paces a window to; -1 or 0: no pacing.
  static int targetFrameRate() { return s.targetFrameRate; }
  static void setTargetFrameRate(int fps) { s.targetFrameRate = fps; }
  // Vertical sync (0 off) and running while the window is in the background; stored for the platform.
  static int vSyncCount() { return s.vSyncCount; }
  static void setVSyncCount(int n) { s.vSyncCount = n; }
  static bool runInBackground() { return s.runInBackground; }
  static void setRunInBackground(bool on) { s.runInBackground = on; }
  // Asks the loop to stop after this frame; ClearQuit takes the request back (tests).
  static void Quit() { s.quitRequested = true; }
  static bool quitRequested() { return s.quitRequested; }
  static void ClearQuit() { s.quitRequested = false; }
  // The defaults again (a new App).
  static void Reset() { s = State{}; }

 private:
  using State = detail::AppState;
  static inline State s{};
};

}  // namespace eng
