/*
 * Passes SDL's events to Input and, while a recorder is active, also stores mouse and key input as
 * script events. Install adds a module whose poll step calls PollWindowEvents with the frame
 * number; that empties the queue through handle, and a false result, meaning the window was asked
 * to close, is passed up from there. The size source and the full-screen action are callbacks held
 * in one shared Setup, and both may be left unset.
 */
#include "engine/input/WindowEvents.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/Module.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/time/Time.hpp"

namespace eng::window_events {

namespace {

struct Setup {
  std::function<WindowMetrics()> metrics;
  std::function<void()> toggleFullscreen;
  // True until the module's init has run, so no events are polled before the run's mode is known.
  bool headless = true;
};

Setup& setup() {
  static Setup s;
  return s;
}

// Letters and digits are looked up by offset, which works because SDL's codes for them are
// consecutive: SDLK_c - SDLK_a is 2, giving "c". Null means the game has no name for the key, and
// handle then passes nothing to SetKey.
const char* keyName(SDL_Keycode k) {
  static constexpr const char* kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                             "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (k >= SDLK_a && k <= SDLK_z) return kLetters[k - SDLK_a];
  if (k >= SDLK_0 && k <= SDLK_9) return kDigits[k - SDLK_0];
  switch (k) {
    case SDLK_SPACE: return "space";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "ctrl";
    case SDLK_LALT:
    case SDLK_RALT: return "alt";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: return nullptr;
  }
}

// F11 and Alt+Enter switch full screen; the key is the window's, not the game's.
bool fullscreenKey(const SDL_KeyboardEvent& key) {
  // KMOD_ALT matches either Alt key. Keypad Enter is not tested, so with Alt it still reaches the
  // game as "return".
  return key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

// Touch finger ids are large numbers; the mouse is finger 0, screen fingers count from 1.
int fingerSlot(SDL_FingerID id) { return 1 + static_cast<int>(static_cast<unsigned long long>(id) % 64); }

void record(ScriptEvent e) {
  if (InputRecorder* r = ActiveRecorder()) r->Add(std::move(e));
}

void record(long frame, Vec2 p, const char* phase) {
  // Checked before the event is built, so a run without a recording does not pay for the strings.
  if (!ActiveRecorder()) return;
  ScriptEvent e;
  e.at = frame;
  e.kind = ScriptEvent::Kind::Touch;
  e.point = p;
  e.phase = phase;
  record(std::move(e));
}

void recordKey(long frame, const char* name, bool down) {
  if (!ActiveRecorder()) return;
  ScriptEvent e;
  e.at = frame;
  e.kind = ScriptEvent::Kind::Key;
  e.target = name;
  e.down = down;
  record(std::move(e));
}

// Returns false only for SDL_QUIT. The metrics are asked for at each event, so a change of size
// between two events is taken into account.
bool handle(const SDL_Event& ev, long frame) {
  const WindowMetrics m = setup().metrics ? setup().metrics() : WindowMetrics{};
  const float density = m.pixelDensity;
  const Vec2 out = m.outputSize;
  switch (ev.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id. They are dropped because the
      // finger events below already cover them, and one touch would count twice.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      {
        // The mouse comes in window units: at density 2, x 100 becomes output pixel 200.
        Vec2 p{ev.button.x * density, ev.button.y * density};
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        if (down) Input::TouchDown(0, p);
        else Input::TouchUp(0, p);
        record(frame, p, down ? "down" : "up");
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is hovering, and there is no finger down to move.
      if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
      {
        Vec2 p{ev.motion.x * density, ev.motion.y * density};
        Input::TouchMove(0, p);
        record(frame, p, "move");
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280-pixel output
      // is 640.
      Vec2 p{ev.tfinger.x * out.x, ev.tfinger.y * out.y};
      int id = fingerSlot(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) Input::TouchDown(id, p);
      else if (ev.type == SDL_FINGERUP) Input::TouchUp(id, p);
      else Input::TouchMove(id, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (ev.key.repeat) break;
      // Both edges of the key stop here, but only the press toggles; otherwise one stroke would
      // switch twice.
      if (fullscreenKey(ev.key)) {
        if (ev.type == SDL_KEYDOWN && setup().toggleFullscreen) setup().toggleFullscreen();
        break;
      }
      if (const char* name = keyName(ev.key.keysym.sym)) {
        bool down = ev.type == SDL_KEYDOWN;
        Input::SetKey(name, down);
        recordKey(frame, name, down);
      }
      // Backspace is also a text edit, because SDL's text input events carry only inserted text.
      if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_BACKSPACE) Input::EraseBackward();
      break;
    case SDL_TEXTINPUT: Input::TypeText(ev.text.text); break;
    default: gamepads::HandleEvent(ev, frame); break;
  }
  return true;
}

bool inBackground(const SDL_Event& ev) {
  return ev.type == SDL_WINDOWEVENT &&
         (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

bool backInFront(const SDL_Event& ev) {
  return ev.type == SDL_WINDOWEVENT &&
         (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED);
}

}  // namespace

void SetMetricsSource(std::function<WindowMetrics()> source) { setup().metrics = std::move(source); }
void SetFullscreenToggle(std::function<void()> toggle) { setup().toggleFullscreen = std::move(toggle); }

// Adds the module once per process, however often it is called. The lambdas capture nothing and
// reach their settings through setup().
void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  Module m;
  m.name = "window events";
  m.init = [](Engine&, const ModuleSettings& settings, std::string&) {
    setup().headless = settings.headless;
    return true;
  };
  // A headless run answers true, meaning carry on, without calling SDL.
  m.pollEvents = [](Engine&, long frame) { return setup().headless || PollWindowEvents(frame); };
  modules::Add(std::move(m));
}

// Empties the queue first and then decides whether to wait, so focus lost and regained within one
// batch does not pause. While waiting, events still go through handle, so the window can be closed
// from the background. Once it is back in front, the outer loop empties the queue again before
// returning. If waiting fails, the result is true and the run continues.
bool PollWindowEvents(long frame) {
  SDL_Event ev;
  bool paused = false;
  for (;;) {
    while (SDL_PollEvent(&ev)) {
      if (!handle(ev, frame)) return false;
      if (inBackground(ev) && !Application::runInBackground()) paused = true;
      if (backInFront(ev)) paused = false;
    }
    if (!paused) return true;
    // Like a phone app sent to the background: nothing runs until the window comes back.
    if (!SDL_WaitEvent(&ev)) return true;
    if (!handle(ev, frame)) return false;
    if (backInFront(ev)) paused = false;
  }
}

}  // namespace eng::window_events
