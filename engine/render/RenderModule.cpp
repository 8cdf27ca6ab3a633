#include "engine/render/RenderModule.hpp"

#include <typeinfo>

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/text/WorldText.hpp"

namespace eng {

void LinkRenderComponents() {
  // Naming each type's run-time information pulls its object file, with its registration,
  // out of the static library.
  static const std::type_info* const types[] = {&typeid(Camera), &typeid(CameraRig), &typeid(SpriteRenderer),
                                                &typeid(ParticleEmitter), &typeid(WorldText)};
  (void)types;
}

App::Module RenderModule() {
  LinkRenderComponents();
  App::Module m;
  m.name = "render";
  m.init = [](App& app, std::string& error) {
    const AppConfig& c = app.config();
    RenderConfig rc;
    rc.headless = c.headless;
    rc.width = c.windowWidth;
    rc.height = c.windowHeight;
    rc.fullscreen = c.fullscreen;
    return RenderSystem::Get().Init(rc, error);
  };
  m.render = [](App&, bool visible) {
    RenderSystem& rs = RenderSystem::Get();
    rs.Render();
    if (visible) rs.Present();
  };
  m.screenshot = [](App&, const std::string& file, std::string& error) {
    return RenderSystem::Get().SaveScreenshot(file, error);
  };
  m.shutdown = [](App&) { RenderSystem::Get().Shutdown(); };
  return m;
}

}  // namespace eng
