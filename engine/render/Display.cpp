/*
 * Switches the game window in and out of full screen and tells one listener. With a window its own
 * flags give the current state; without one the wish kept in State does.
 */
#include "engine/render/Display.hpp"

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng::display {

namespace {

struct State {
  bool wanted = false;  // headless: what the player asked for
  std::function<void(bool)> listener;
};

State& st() { return Engine::Current().Get<State>(); }  // the run's window wish and listener

SDL_Window* window() {
  RenderSystem& rs = RenderSystem::Get();
  return rs.initialised() && !rs.headless() ? rs.window() : nullptr;
}

}  // namespace

bool HasWindow() { return window() != nullptr; }

bool IsFullscreen() {
  if (SDL_Window* w = window()) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  return st().wanted;
}

void SetFullscreen(bool on) {
  if (IsFullscreen() == on) return;
  if (SDL_Window* w = window()) {
    // A failed switch leaves both the wish and the listener untouched.
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      LogWarning(std::string("[Display] cannot switch full screen: ") + SDL_GetError());
      return;
    }
  }
  // Stored before the listener runs, so that without a window a listener calling IsFullscreen
  // already gets the new value.
  st().wanted = on;
  if (st().listener) st().listener(on);
}

void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void SetFullscreenListener(std::function<void(bool)> listener) { st().listener = std::move(listener); }

}  // namespace eng::display
