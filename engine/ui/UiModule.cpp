#include "engine/ui/UiModule.hpp"

#include <typeinfo>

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

void RunEventPass() {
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
    m.init = [](const ModuleSettings& settings, std::string&) {
      UiScreen::SetSize({static_cast<float>(settings.windowWidth), static_cast<float>(settings.windowHeight)});
      return true;
    };
    m.beginFrame = [] { RunEventPass(); };
    modules::Add(std::move(m));
    modules::AddStateWriter(&UiStateDump::Write);
    // The canvases draw over the world.
    static CanvasPainter* painter = new CanvasPainter();
    RenderSystem::Get().AddOverlay(render::kCanvasOverlayOrder, [](RenderContext& ctx) { painter->Paint(ctx); });
    return true;
  }();
  (void)once;
}

}  // namespace eng::ui
