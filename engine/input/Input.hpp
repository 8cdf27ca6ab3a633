#pragma once
// Touches and keys as the game reads them during a frame. Fed by the platform events, by a
// replayed script, or by tests; the mouse acts as one finger.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One edit typed this frame: text to insert, or one character erased before the caret.
struct TextEdit {
  std::string text;
  bool erase = false;
};

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Touches of this frame, oldest first; GetTouch needs 0 <= index < touchCount() (else it throws out_of_range).
  static int touchCount();
  static const Touch& GetTouch(int index);
  // Key names: "space", "left", "right", "up", "down", "escape", "return", "shift", "ctrl" and
  // "alt" (either side), "tab", "backspace", the letters "a" to "z" and digits "0" to "9"; a game controller's buttons as "pad:"
  // and SDL's button name
  // ("pad:a", "pad:dpright", "pad:start"), its stick held over to one side as "pad:leftx-",
  // "pad:leftx+", "pad:lefty-", "pad:lefty+" (y grows downwards, as SDL has it).
  // Held now; an unknown name reads as not held.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);  // went down this frame
  // Went up this frame.
  static bool GetKeyUp(std::string_view name);
  // A key's number for the three calls below, the same for the whole run; -1 for an unknown
  // name (which reads as never held). For a caller that asks for the same keys every frame.
  static int KeyCode(std::string_view name);
  static bool GetKey(int code);
  static bool GetKeyDown(int code);
  static bool GetKeyUp(int code);
  // "Horizontal": -1 (left/a, the pad's d-pad or stick) .. 1 (right/d).
  static float GetAxis(std::string_view axis);
  // A game controller's axis by SDL's name ("leftx", "lefty", "rightx", "righty",
  // "lefttrigger", "righttrigger"), -1 .. 1; every connected pad feeds the same state.
  static float GetPadAxis(std::string_view axis);
  // What was typed this frame, in order (the UI hands it to the focused text field).
  static const std::vector<TextEdit>& textEdits();

  // --- feeding
  static void BeginFrame();  // ended touches leave, new ones become stationary, key edges clear
  // From the platform or a script: an unknown key name is ignored.
  static void SetKey(std::string_view name, bool down);
  // A finger goes down, moves or lifts at `pos` (screen pixels); seen from this frame on.
  static void TouchDown(int fingerId, Vec2 pos);
  static void TouchMove(int fingerId, Vec2 pos);
  static void TouchUp(int fingerId, Vec2 pos);
  // Typed text (UTF-8) and the erase key, from the platform's text input.
  static void TypeText(std::string_view utf8);
  static void EraseBackward();
  // True for the key names listed above.
  static bool IsKnownKey(std::string_view name);
  // A pad button or stick side ("pad:a", "pad:leftx-"), not a keyboard key.
  static bool IsPadKey(std::string_view name);
  // The first keyboard key (`pad` false) or pad key (`pad` true) that went down this frame, by
  // its name above; empty when none did. For a setting that waits for the key to bind.
  static std::string_view KeyWentDown(bool pad);
  static void SetPadButton(std::string_view button, bool down);  // SDL's name, without "pad:"
  static void SetPadAxis(std::string_view axis, float value);    // clamped to -1 .. 1
  static bool IsKnownPadButton(std::string_view button);
  static bool IsKnownPadAxis(std::string_view axis);
  static void ReleasePad();  // a pad went away: nothing of it stays held
  // No touches, no keys, no pad (tests and start-up).
  static void Reset();
};

}  // namespace eng
