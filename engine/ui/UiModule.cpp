/*
 * Hooks the UI into the application: types, animation properties and scripting are registered
 * first, then a module that sets the screen size at init and runs the event pass each frame.
 */
#include "engine/ui/UiModule.hpp"

#include "engine/app/App.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiAnimProperties.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/ui/UiScreen.hpp"
#include "engine/ui/UiScripting.hpp"
#include "engine/ui/UiStateDump.hpp"

namespace eng::ui {

void RunEventPass() {
  // Last frame's scripted fingers must be lifted before the event system runs its pass.
  UiScripting::BeginFrame();
  EventSystem::ProcessCurrent();
}

void Install() {
  static const bool once = [] {
    UiComponentTypes::Register();
    UiAnimProperties::Register();
    UiScripting::Install();
    App::Module m;
    m.name = "ui";
    m.init = [](App& app, std::string&) {
      UiScreen::SetSize({static_cast<float>(app.config().windowWidth), static_cast<float>(app.config().windowHeight)});
      return true;
    };
    m.beginFrame = [](App&) { RunEventPass(); };
    App::AddModule(std::move(m));
    App::AddStateWriter(&UiStateDump::Write);
    return true;
  }();
  (void)once;
}

}  // namespace eng::ui
