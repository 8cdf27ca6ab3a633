#include "engine/ui/UiModule.hpp"

#include <typeinfo>

#include "engine/core/Engine.hpp"
#include "engine/core/Module.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasPainter.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiAnimProperties.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/ui/UiScreen.hpp"
#include "engine/ui/UiScripting.hpp"
#include "engine/ui/UiStateDump.hpp"
#include "engine/ui/WorldText.hpp"

namespace eng::ui {

// Named so the static library keeps its registration (see render's kRenderComponents).
extern const std::type_info* const kUiDrawnComponents[];
const std::type_info* const kUiDrawnComponents[] = {&typeid(WorldText)};

namespace {

// The canvases draw over the world: one painter on each engine's render system, with the text
// layouts it keeps between frames.
class CanvasOverlay {
 public:
  CanvasOverlay()
      : id_(RenderSystem::Get().AddOverlay(render::kCanvasOverlayOrder, [this](RenderContext& ctx) { painter_.Paint(ctx); })) {}

 private:
  CanvasPainter painter_;
  int id_;
};

}  // namespace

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
    Module m;
    m.name = "ui";
    m.init = [](Engine& engine, const ModuleSettings& settings, std::string&) {
      engine.Get<CanvasOverlay>();
      UiScreen::SetSize({static_cast<float>(settings.windowWidth), static_cast<float>(settings.windowHeight)});
      return true;
    };
    m.beginFrame = [](Engine&) { RunEventPass(); };
    modules::Add(std::move(m));
    modules::AddStateWriter(&UiStateDump::Write);
    return true;
  }();
  (void)once;
  Engine::Current().Get<CanvasOverlay>();
}

}  // namespace eng::ui
