#pragma once
// Puts the renderer into the App's loop: made at start-up from the command line (window size,
// fullscreen, headless), the frame drawn and presented every frame in a window, and drawn
// only for screenshot frames when headless. Register before App::Init:
//
//   eng::App::AddModule(eng::RenderModule());
#include "engine/app/App.hpp"

namespace eng {

App::Module RenderModule();

// Keeps the render and text components in the binary, so scene files can name them even
// where no code refers to them. RenderModule() calls it.
void LinkRenderComponents();

}  // namespace eng
