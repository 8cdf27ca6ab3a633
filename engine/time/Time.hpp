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

  static float time() { return s.time; }                    // scaled seconds since start
  static float deltaTime() { return s.deltaTime; }          // scaled length of this frame
  static float unscaledTime() { return s.unscaledTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static float fixedDeltaTime() { return kPhysicsStep; }
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
  static long frameCount() { return s.frameCount; }
  static bool inPhysicsStep() { return s.inPhysicsStep; }

  // Called by the main loop.
  static void BeginFrame(float unscaledDt);
  static void BeginPhysicsStep() { s.inPhysicsStep = true; }
  static void EndPhysicsStep() { s.inPhysicsStep = false; }
  static void ResetForTests();

 private:
  using State = detail::TimeState;
  static inline State s{};
};

// Application-wide settings the game may change at run time.
class Application {
 public:
  static int targetFrameRate() { return s.targetFrameRate; }
  static void setTargetFrameRate(int fps) { s.targetFrameRate = fps; }
  static int vSyncCount() { return s.vSyncCount; }
  static void setVSyncCount(int n) { s.vSyncCount = n; }
  static bool runInBackground() { return s.runInBackground; }
  static void setRunInBackground(bool on) { s.runInBackground = on; }
  static void Quit() { s.quitRequested = true; }
  static bool quitRequested() { return s.quitRequested; }
  static void ClearQuit() { s.quitRequested = false; }

 private:
  using State = detail::AppState;
  static inline State s{};
};

}  // namespace eng
