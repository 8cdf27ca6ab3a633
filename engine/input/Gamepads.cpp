/*
 * Feeds SDL controller events into Input and, while a recorder is active, writes the same changes
 * as script events. Open has to succeed first; HandleEvent then opens and closes pads as SDL
 * reports them and passes on button and axis changes. Input holds one pad state shared by all
 * controllers, so nothing here tracks buttons per pad. The open handles live in the current
 * engine's Pads, and the module that Install registers ties Open and Close to init and shutdown.
 */
#include "engine/input/Gamepads.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Module.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/log/Log.hpp"

namespace eng::gamepads {

namespace {

// Sticks rest a little off centre; inside this much they read as centred.
constexpr float kDeadZone = 0.2f;

// Owns the SDL handles: each entry stands for one SDL_GameControllerOpen, which removed or Close
// must match with one close.
struct Pads {
  bool open = false;
  std::vector<SDL_GameController*> controllers;
};

Pads& pads() { return Engine::Current().Get<Pads>(); }  // the run's open pads

// Does nothing without an active recorder, so callers need not check. Button events leave value at
// 0.
void record(long frame, ScriptEvent::Kind kind, const char* name, float value = 0) {
  InputRecorder* r = ActiveRecorder();
  if (!r) return;
  ScriptEvent e;
  e.at = frame;
  e.kind = kind;
  e.target = name;
  e.value = value;
  r->Add(std::move(e));
}

// Raw axis to -1 .. 1 in hundredths (what a recording holds), centred inside the dead zone.
float axisValue(Sint16 raw) {
  // Raw -32768 comes out slightly below -1, hence the clamp. 6553 lands just under 0.2 and reads
  // as 0, while 16384 and 16400 both round to 0.5, so small jitter gives no new value.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(v) < kDeadZone) return 0;
  return std::round(v * 100.0f) / 100.0f;
}

// A pad went away: whatever it held is let go (and recorded so), so the cat does not walk on.
void releaseAll(long frame) {
  // Both loops ask Input what is still held, so they must run before ReleasePad clears it. Names
  // Input does not know read as not held or as 0 and are skipped.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    if (!name || !Input::GetKey(std::string("pad:") + name)) continue;
    record(frame, ScriptEvent::Kind::PadUp, name);
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    if (name && Input::GetPadAxis(name) != 0) record(frame, ScriptEvent::Kind::PadAxis, name, 0);
  }
  Input::ReleasePad();
}

// SDL's added event carries a device index, while its removed event carries an instance id; that
// is why removed has to search by id.
void added(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    LogWarning(std::string("a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  auto& list = pads().controllers;
  if (std::find(list.begin(), list.end(), c) != list.end()) {
    SDL_GameControllerClose(c);  // already open: SDL counted this second opening
    return;
  }
  list.push_back(c);
  const char* name = SDL_GameControllerName(c);
  Log(std::string("game controller connected: ") + (name ? name : "(unnamed)"));
}

void removed(SDL_JoystickID instance, long frame) {
  auto& list = pads().controllers;
  auto it = std::find_if(list.begin(), list.end(), [instance](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
  });
  // A pad that could not be opened is not in the list, so its removal leaves Input untouched.
  if (it == list.end()) return;
  SDL_GameControllerClose(*it);
  list.erase(it);
  releaseAll(frame);
  Log("game controller disconnected");
}

}  // namespace

bool Open() {
  if (pads().open) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning(std::string("no game controllers: ") + SDL_GetError());
    return false;
  }
  // Set only on success, so a later call can try again after a failure.
  pads().open = true;
  return true;
}

// Handles are closed while the subsystem is still up, then forgotten. The release goes straight to
// Input, so unlike releaseAll it records nothing.
void Close() {
  if (!pads().open) return;
  for (SDL_GameController* c : pads().controllers) SDL_GameControllerClose(c);
  pads().controllers.clear();
  Input::ReleasePad();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads().open = false;
}

bool HandleEvent(const SDL_Event& ev, long frame) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: added(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removed(ev.cdevice.which, frame); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
      // Checked before recording, so only names Input knows are recorded; the event still counts
      // as handled.
      if (!name || !Input::IsKnownPadButton(name)) return true;
      bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      Input::SetPadButton(name, down);
      record(frame, down ? ScriptEvent::Kind::PadDown : ScriptEvent::Kind::PadUp, name);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis));
      if (!name || !Input::IsKnownPadAxis(name)) return true;
      float v = axisValue(ev.caxis.value);
      // Exact comparison works because Input stores the rounded value unchanged.
      if (v == Input::GetPadAxis(name)) return true;  // sticks send a stream; keep the changes
      Input::SetPadAxis(name, v);
      record(frame, ScriptEvent::Kind::PadAxis, name, v);
      return true;
    }
    default: return false;
  }
}

int ConnectedCount() { return static_cast<int>(pads().controllers.size()); }

// The flag is shared by the whole process, whereas Pads belongs to the current engine.
void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  Module m;
  m.name = "gamepads";
  m.init = [](Engine&, const ModuleSettings& settings, std::string&) {
    if (!settings.headless) Open();  // a machine without pads plays on without them
    return true;
  };
  m.shutdown = [](Engine&) { Close(); };
  modules::Add(std::move(m));
}

}  // namespace eng::gamepads
