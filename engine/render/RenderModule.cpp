#include "engine/render/RenderModule.hpp"

#include <typeinfo>

#include "engine/assets/AssetType.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Module.hpp"
#include "engine/input/WindowEvents.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/RenderAnimProperties.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace eng::render {

// Naming each component's run-time type pulls its object file, and the registration in it,
// out of the static library even where no code uses the class. External, so it is kept.
extern const std::type_info* const kRenderComponents[];
const std::type_info* const kRenderComponents[] = {&typeid(Camera), &typeid(CameraRig), &typeid(SpriteRenderer),
                                                   &typeid(ParticleEmitter), &typeid(TileLayerRenderer)};

namespace {

Module MakeModule() {
  Module m;
  m.name = "render";
  m.init = [](Engine& engine, const ModuleSettings& c, std::string& error) {
    RenderConfig rc;
    rc.headless = c.headless;
    rc.width = c.windowWidth;
    rc.height = c.windowHeight;
    rc.fullscreen = c.fullscreen;
    // Rasters kept for the next launch, and those made with the game for its first; headless
    // runs (tests, tools) rasterise afresh and leave no files behind.
    RasterCache::Get().SetFolder(c.headless ? std::filesystem::path() : folders::CacheFolder() / "rasters");
    RasterCache::Get().SetShippedFolder(c.headless ? std::filesystem::path() : audio::GeneratedFolder() / "rasters");
    return engine.Get<RenderSystem>().Init(rc, error);
  };
  m.render = [](Engine& engine, bool visible) {
    RenderSystem& rs = engine.Get<RenderSystem>();
    rs.Render();
    if (visible) rs.Present();
  };
  m.screenshot = [](Engine& engine, const std::string& file, std::string& error) {
    return engine.Get<RenderSystem>().SaveScreenshot(file, error);
  };
  m.shutdown = [](Engine& engine) {
    engine.Get<RenderSystem>().Shutdown();
    RasterCache::Get().Abandon();
  };
  return m;
}

}  // namespace

bool Install() {
  static const bool installed = [] {
    RegisterAssetType<Sprite>("Sprite", {".svg", ".png"}, [](const std::filesystem::path& file, const std::string& path) {
      return Sprite::Load(file, path);
    });
    RegisterAssetType<SpriteLookup<Sprite>>(
        "SpriteAtlas", {".atlas.json"},
        [](const std::filesystem::path& file, const std::string& path) { return SpriteAtlas::Load(file, path); });
    RenderAnimProperties::Register();
    modules::Add(MakeModule());
    // Pointer positions from the window are output pixels, as the renderer has them.
    window_events::SetMetricsSource([] {
      RenderSystem& rs = RenderSystem::Get();
      return window_events::WindowMetrics{rs.pixelDensity(), rs.outputSize()};
    });
    window_events::SetFullscreenToggle(&display::ToggleFullscreen);
    return true;
  }();
  return installed;
}

}  // namespace eng::render
