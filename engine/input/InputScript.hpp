#pragma once
// Replayed input: JSON Lines, one event per line, applied at the start of its frame.
//   {"at":120,"press":"btnRight"}  {"at":240,"release":"btnRight"}  {"at":300,"tap":"btnJump"}
//   {"at":10,"touch":[x,y],"phase":"down|up|move"}  {"at":5,"key":"space","down":true}
//   {"at":400,"tapText":"120"}  {"at":500,"drag":"sliderMusic","to":0.3}  {"at":900,"quit":true}
//   {"at":50,"padDown":"dpright"}  {"at":90,"padUp":"a"}  {"at":60,"padAxis":"leftx","value":-1}
//   (a game controller, by SDL's button and axis names; axis values -1 .. 1)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

struct ScriptEvent {
  enum class Kind { Press, Release, Tap, Touch, Key, TapText, Drag, Quit, PadDown, PadUp, PadAxis };
  long at = 0;
  Kind kind = Kind::Quit;
  std::string target;  // control name, key name or label text
  Vec2 point;          // touch position
  std::string phase;   // touch: down, up, move
  bool down = false;   // key
  float to = 0;        // drag fraction
  float value = 0;     // pad axis, -1 .. 1
  int line = 0;
};

// Parses a whole script; false with `error` naming the line when a line is malformed.
[[nodiscard]] bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
// One event as the script line ParseInputScript reads back.
// Without the line break; numbers written so that a replay reads back the same values.
std::string FormatScriptEvent(const ScriptEvent& e);

// What replayed UI events act on; the UI registers the handlers. Each returns false when the
// target is not found (the player logs it).
struct ScriptUiHandlers {
  std::function<bool(const std::string& control, bool down)> pointer;  // press / release by name
  std::function<bool(const std::string& text)> tapText;                // down+up on a label's control
  std::function<bool(const std::string& control, float fraction)> drag;
};
// Installed once by the UI module (they name code, so they serve every run in the process);
// scripts naming controls fail without them.
void SetScriptUiHandlers(ScriptUiHandlers handlers);
// The handlers set; empty functions before the UI installs them.
const ScriptUiHandlers& GetScriptUiHandlers();

class InputScriptPlayer {
 public:
  // Plays parsed events (in frame order) into Input and the UI.
  explicit InputScriptPlayer(std::vector<ScriptEvent> events);
  // Applies every event whose frame is `frame`, and the second half of taps from the frame
  // before. Returns false once a quit event has been applied.
  bool Apply(long frame);
  // True once every event, taps' second halves included, has been applied.
  bool finished() const { return next_ >= events_.size() && pendingUp_.empty(); }

 private:
  void ApplyOne(const ScriptEvent& e);
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  struct PendingUp {
    long frame;
    ScriptEvent event;
  };
  std::vector<PendingUp> pendingUp_;
  bool quit_ = false;
};

// Collects the player's input in script form.
class InputRecorder {
 public:
  // Appends an event; Save writes them all as a script, false with the reason when it cannot.
  void Add(ScriptEvent e) { events_.push_back(std::move(e)); }
  [[nodiscard]] bool Save(const std::string& path, std::string& error) const;
  bool empty() const { return events_.empty(); }

 private:
  std::vector<ScriptEvent> events_;
};
// The current engine's recorder input is written to (nullptr: none); set by the App for --record.
// The recorder stays the App's; it clears it before the recorder goes.
InputRecorder* ActiveRecorder();
void SetActiveRecorder(InputRecorder* recorder);

}  // namespace eng
