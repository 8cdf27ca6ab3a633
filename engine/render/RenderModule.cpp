#include "engine/render/RenderModule.hpp"

#include <typeinfo>

#include "engine/app/App.hpp"
#include "engine/assets/AssetType.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/CanvasPainter.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/RenderAnimProperties.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TileLayerRenderer.hpp"
#include "engine/render/WindowEvents.hpp"
#include "engine/text/WorldText.hpp"

namespace eng::render {

// Naming each component's run-time type pulls its object file, and the registration in it,
// out of the static library even where no code uses the class. External, so it is kept.
extern const std::type_info* const kRenderComponents[];
const std::type_info* const kRenderComponents[] = {&typeid(Camera),          &typeid(CameraRig), &typeid(SpriteRenderer),
                                                   &typeid(ParticleEmitter), &typeid(WorldText), &typeid(TileLayerRenderer)};

namespace {

App::Module MakeModule() {
  App::Module m;
  m.name = "render";
  m.init = [](App& app, std::string& error) {
    const AppConfig& c = app.config();
    RenderConfig rc;
    rc.headless = c.headless;
    rc.width = c.windowWidth;
    rc.height = c.windowHeight;
    rc.fullscreen = c.fullscreen;
    // Rasters kept for the next launch, and those made with the game for its first; headless
    // runs (tests, tools) rasterise afresh and leave no files behind.
    RasterCache::Get().SetFolder(c.headless ? std::filesystem::path() : folders::CacheFolder() / "rasters");
    RasterCache::Get().SetShippedFolder(c.headless ? std::filesystem::path() : audio::GeneratedFolder() / "rasters");
    return RenderSystem::Get().Init(rc, error);
  };
  m.pollEvents = [](App& app) { return app.config().headless || PollWindowEvents(app.frame()); };
  m.render = [](App&, bool visible) {
    RenderSystem& rs = RenderSystem::Get();
    rs.Render();
    if (visible) rs.Present();
  };
  m.screenshot = [](App&, const std::string& file, std::string& error) {
    return RenderSystem::Get().SaveScreenshot(file, error);
  };
  m.shutdown = [](App&) {
    RenderSystem::Get().Shutdown();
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
    App::AddModule(MakeModule());
    // The UI's canvases draw over the world.
    static CanvasPainter* painter = new CanvasPainter();
    RenderSystem::Get().AddOverlay(kCanvasOverlayOrder, [](RenderContext& ctx) { painter->Paint(ctx); });
    return true;
  }();
  return installed;
}

}  // namespace eng::render
