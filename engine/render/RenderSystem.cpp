/*
 * Owns the SDL window or offscreen image and draws frames into it. Init picks the output and the
 * renderer; Render then collects the active drawables below the scene's roots, sorts them, draws
 * them through the main camera and runs the overlays on top. framePending_ ties the rest together:
 * Render sets it, Present and a new renderer clear it, and Capture and ReadPixel draw a frame
 * themselves when it is unset. The overlay list must not change while it is walked, so additions
 * wait in a second list and removals are only marked until the walk ends.
 */
#include "engine/render/RenderSystem.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TintedCopy.hpp"
#include "engine/time/Time.hpp"

namespace eng {

namespace {
// The call runs for its side effect during static initialisation; nothing here reads the flag.
[[maybe_unused]] const bool installed = render::Install();

// An OpenGL renderer whose driver is a CPU rasteriser (llvmpipe, softpipe, swrast), unless the
// user picked the renderer (SDL_RENDER_DRIVER).
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  SDL_RendererInfo info{};
  // SDL's OpenGL back ends share this name prefix (opengl, opengles2), so one test takes them all;
  // every other back end is left as it is.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  // glGetString needs a context that is current on this thread. Without one the name stays null
  // and the driver counts as a real GPU.
  const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view driver(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (driver.find(cpu) != std::string_view::npos) return true;
  return false;
}
}  // namespace

RenderSystem& RenderSystem::Get() { return Engine::Current().Get<RenderSystem>(); }

bool RenderSystem::Init(const RenderConfig& config, std::string& error) {
  if (renderer_) Shutdown();
  // The old renderer is already gone at this point, so a refused size leaves the system without
  // one.
  if (config.width <= 0 || config.height <= 0) return error = "the window size must be positive", false;
  config_ = config;
  // Written as a negation so that NaN falls back to 1 just as zero and negative values do.
  if (!(config_.pixelDensity > 0)) config_.pixelDensity = 1;

  if (config_.headless) {
    // Points to pixels: a width of 1280 at a density of 1.5 makes an image 1920 pixels wide.
    int w = static_cast<int>(std::lround(config_.width * config_.pixelDensity));
    int h = static_cast<int>(std::lround(config_.height * config_.pixelDensity));
    // This is one of the two formats DirectTarget accepts, so 1:1 draws can write straight into
    // the image.
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target_) return error = std::string("cannot make the offscreen image: ") + SDL_GetError(), false;
    // The renderer draws into target_ without owning it, so the image has to outlive the renderer.
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    if (!renderer_) {
      target_.reset();
      return error = std::string("cannot make the offscreen renderer: ") + SDL_GetError(), false;
    }
  } else {
    // Video that was already running is not ours to stop: ownsVideo_ makes Shutdown quit only what
    // was started here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return error = std::string("no video: ") + SDL_GetError(), false;
      ownsVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                                   config_.height, flags));
    if (!window_) {
      Shutdown();
      return error = std::string("cannot open a window: ") + SDL_GetError(), false;
    }
    // The software renderer hands its frames to the window system directly; through a GPU
    // texture (SDL's default on some systems) every frame costs a second full-screen pass.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    vsync_ = Application::vSyncCount() > 0 ? 1 : 0;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (renderer_ && RasterisesOnTheCpu(renderer_.get())) {
      // A GPU driver that rasterises on the CPU costs several times our own software path.
      LogWarning("the graphics driver draws on the CPU, drawing in software");
      // SDL allows one renderer per window, so this one has to go before the software one below is
      // made.
      renderer_.reset();
    } else if (!renderer_) {
      LogWarning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    }
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
      // Copied before Shutdown, whose own SDL calls could replace the message.
      std::string why = SDL_GetError();
      Shutdown();
      return error = "cannot make a renderer: " + why, false;
    }
  }
  SDL_RendererInfo info{};
  // Asked of the renderer itself, because its flags tell what was really made. DirectTarget and
  // the render context depend on the answer.
  software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ++generation_;
  framePending_ = false;
  sceneId_ = -1;
  return true;
}

void RenderSystem::Shutdown() {
  // Device textures die with their renderer; drop our handles first.
  Texture::ReleaseAllDevice();
  TintedCopy::ReleaseAll();
  // The renderer goes before the image or window it draws on, and all of them before the video
  // subsystem quits.
  renderer_.reset();
  target_.reset();
  window_.reset();
  framePending_ = false;
  if (ownsVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
  }
}

Vec2 RenderSystem::outputSize() const {
  if (renderer_) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0)
      return {static_cast<float>(w), static_cast<float>(h)};
  }
  // Stands in when there is no renderer or it reports no usable size, rounded to whole pixels like
  // the headless image.
  return {std::round(config_.width * config_.pixelDensity), std::round(config_.height * config_.pixelDensity)};
}

float RenderSystem::pixelDensity() const {
  if (window_ && renderer_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    // A window 1280 points wide with 2560 pixels of output gives 2. Headless runs have no window
    // and use the configured density.
    if (ww > 0) return outputSize().x / static_cast<float>(ww);
  }
  return config_.pixelDensity;
}

void RenderSystem::Collect(SceneObject& obj) {
  // Returning here skips the children too, so an inactive object hides its whole subtree.
  if (!obj.activeInHierarchy()) return;
  for (auto& c : obj.components()) {
    auto* d = c->As<Drawable>();
    // The sequence is the number of items collected so far, which records the depth-first order: a
    // parent comes before its children.
    if (d && c->isActiveAndEnabled())
      items_.push_back({d->sortingLayer, d->sortingOrder, obj.transform().position().z, static_cast<int>(items_.size()), d});
  }
  for (Transform* child : obj.transform().children()) Collect(child->object());
}

void RenderSystem::DrawWorld() {
  // The list is rebuilt for each frame, so no Drawable pointer from an earlier frame is ever
  // drawn.
  items_.clear();
  for (SceneObject* root : World::Get().roots()) Collect(*root);
  // std::sort is not stable, so the unique sequence settles ties and equal items cannot swap
  // places between frames. Layer 0 with order 5 is drawn before layer 1 with order 0; within one
  // layer and order, z 3 is drawn before z 1, which then covers it.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  for (const Item& it : items_) it.drawable->Draw(context_);
}

void RenderSystem::Render() {
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  // A new scene: what the old one loaded and nobody holds any more can go.
  int scene = World::Get().activeSceneId();
  if (scene != sceneId_) {
    // After Init sceneId_ is -1, so the first frame only notes the scene and unloads nothing.
    if (sceneId_ != -1) SpriteCache::Get().UnloadUnused();
    sceneId_ = scene;
  }

  Camera* cam = Camera::Main();
  View view;
  view.output = outputSize();
  // Without a camera the view keeps its defaults apart from the output size, and the frame is
  // black with only debug lines and overlays on it.
  if (cam) view = cam->view();
  SDL_Color bg = ToSdl(cam ? cam->backgroundColor : Color::Black());
  // The frame is cleared opaque even when the camera's background colour has a lower alpha.
  bg.a = 255;

  // Copies at the shown size that no frame asked for lately go.
  constexpr long kCopySweepFrames = 4;
  // Frames 0, 4, 8 and so on sweep; frame 8 passes 4 as the limit.
  if (framesRendered_ % kCopySweepFrames == 0) Texture::DropUnusedCopies(framesRendered_ - kCopySweepFrames, framesRendered_);

  float density = pixelDensity();
  context_.ResetDraws();
  context_.Begin(r, view, density, software_, framesRendered_);
  // Asked again each frame, because a resized window gets a new surface and the old pointer would
  // be stale.
  context_.SetTarget(DirectTarget());
  // The clear and the world's copies skip what later opaque copies cover (software renderer).
  context_.BeginCovered(bg);
  // Only the world depends on a camera; the calls around it are made either way, since the clear
  // hangs on them.
  if (cam) DrawWorld();
  context_.EndCovered();
  DebugDraw::Draw(context_);

  drawingOverlays_ = true;
  for (size_t i = 0; i < overlays_.size(); ++i) {
    // An overlay run earlier in this walk may have removed this one, which then must not run any
    // more.
    if (overlays_[i].removed) continue;
    context_.Begin(r, view, density, software_, framesRendered_);
    overlays_[i].draw(context_);
  }
  drawingOverlays_ = false;
  // The marked entries go first, then the pending ones join. An overlay both added and removed
  // during the walk is never inserted.
  DropRemovedOverlays();
  for (auto& o : pendingOverlays_)
    if (!o.removed) InsertOverlay(std::move(o));
  pendingOverlays_.clear();
  // A clip rectangle left behind by a draw would otherwise still apply to the next frame.
  SDL_RenderSetClipRect(r, nullptr);
  // SDL queues its draw commands. Presenting flushes them, but a headless frame is never
  // presented, so without this the image would lag behind the queue.
  if (config_.headless) SDL_RenderFlush(r);
  framePending_ = true;
  countsLastFrame_ = context_.counts();
  URGE_VERBOSE("drawn frame " + std::to_string(framesRendered_) + ": " + std::to_string(countsLastFrame_.draws) +
               " draws, pixels scaled " + std::to_string(countsLastFrame_.scaled) + ", blended " +
               std::to_string(countsLastFrame_.blended) + ", opaque " + std::to_string(countsLastFrame_.opaque));
  // Advanced last, so the sweep, the contexts and the log line of one frame all see the same
  // number.
  ++framesRendered_;
}

void RenderSystem::Present() {
  // Headless runs return here, so their frame stays pending and repeated captures read the same
  // image until Render is called again.
  if (!renderer_ || !window_) return;
  int want = Application::vSyncCount() > 0 ? 1 : 0;
  // The setting may change while running; SDL is told only when it does.
  if (want != vsync_) {
    SDL_RenderSetVSync(renderer_.get(), want);
    vsync_ = want;
  }
  SDL_RenderPresent(renderer_.get());
  framePending_ = false;
}

SDL_Surface* RenderSystem::DirectTarget() {
  if (!software_ || !renderer_) return nullptr;
  // The software renderer draws straight into the headless image or the window's surface.
  SDL_Surface* s = target_ ? target_.get() : (window_ ? SDL_GetWindowSurface(window_.get()) : nullptr);
  if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return nullptr;
  Uint32 f = s->format->format;
  // Both formats keep red, green and blue in the same bits and differ only in the use of the top
  // byte.
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
  // Only while the renderer draws 1:1 over all of it.
  int w = 0, h = 0;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_.get(), &sx, &sy);
  // At a scale of 2 a draw at x 10 lands on column 20, so draw coordinates would no longer be
  // surface pixels.
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w != s->w || h != s->h || sx != 1 || sy != 1) return nullptr;
  return s;
}

SurfacePtr RenderSystem::Capture(std::string& error, Uint32 format) {
  if (!renderer_) return error = "the renderer is not running", nullptr;
  // A presented window frame is gone from the back buffer, and a new renderer has none:
  // draw it (again).
  if (!framePending_) Render();
  Vec2 out = outputSize();
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(out.x), static_cast<int>(out.y), 32, format));
  if (!s) return error = std::string("cannot make the image: ") + SDL_GetError(), nullptr;
  // SDL converts to the requested format whatever the target holds. If the read fails, s frees the
  // image on return.
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, format, s->pixels, s->pitch) != 0)
    return error = std::string("cannot read the frame: ") + SDL_GetError(), nullptr;
  return s;
}

Color RenderSystem::ReadPixel(int x, int y) {
  Vec2 out = outputSize();
  // Tested before any rendering, so a point outside costs no frame. With an output 1280 wide, x
  // 1279 is the last column.
  if (!renderer_ || x < 0 || y < 0 || x >= out.x || y >= out.y) return Color::Clear();
  if (!framePending_) Render();
  Uint32 px = 0;
  SDL_Rect one{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::Clear();
  // Alpha sits in the top byte: 0xFF804000 gives red 128/255, green 64/255, blue 0 and alpha 1.
  return {((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f, (px >> 24) / 255.0f};
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
  // The order of bytes the PNG writer takes as it is: no second copy of the frame.
  SurfacePtr image = Capture(error, SDL_PIXELFORMAT_RGBA32);
  if (!image) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to make. The error code is not looked at: a folder that could
  // not be made shows up as a failed save below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (IMG_SavePNG(image.get(), path.c_str()) != 0) return error = "cannot write " + path + ": " + IMG_GetError(), false;
  return true;
}

int RenderSystem::AddOverlay(int order, Overlay draw) {
  // Ids count up from 1 and are not handed out again, so an old id does not hit a later overlay.
  int id = nextOverlayId_++;
  // One added while overlays are drawn joins after them, so the list being walked stays put.
  if (drawingOverlays_) {
    pendingOverlays_.push_back({id, order, std::move(draw), false});
    return id;
  }
  InsertOverlay({id, order, std::move(draw), false});
  return id;
}

void RenderSystem::InsertOverlay(OverlayEntry entry) {
  // upper_bound finds the place after all equal orders: with 0, 0, 5 in the list a new 0 lands at
  // index 2, so equals are drawn in the order they were added.
  auto at =
      std::upper_bound(overlays_.begin(), overlays_.end(), entry.order, [](int o, const OverlayEntry& x) { return o < x.order; });
  overlays_.insert(at, std::move(entry));
}

void RenderSystem::DropRemovedOverlays() {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const OverlayEntry& o) { return o.removed; }),
                  overlays_.end());
}

void RenderSystem::RemoveOverlay(int id) {
  for (auto& o : overlays_)
    if (o.id == id) o.removed = true;
  // An overlay added during the current walk can be removed before it was ever drawn.
  for (auto& o : pendingOverlays_)
    if (o.id == id) o.removed = true;
  // During a walk the entries have to stay where they are; Render drops the marked ones
  // afterwards.
  if (!drawingOverlays_) DropRemovedOverlays();
}

}  // namespace eng
