#pragma once
// The renderer: a window with an accelerated SDL renderer (software as a fallback), or for
// headless runs an SDL software renderer drawing into an offscreen surface. Nothing is drawn
// unless Render() is called, so a headless run renders only the frames it photographs.
//
// A frame: Render() clears to the main camera's background, draws every live Drawable through
// that camera (sorted, see Drawable.hpp), the debug lines when they are on, then the overlays
// in their order (the UI registers one). Present() shows it in the window.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/SdlPtr.hpp"

namespace eng {

class Drawable;
class SceneObject;

struct RenderConfig {
  bool headless = false;
  int width = 1280;  // window size in points; headless: the image size / pixelDensity
  int height = 720;
  bool fullscreen = false;
  std::string title = "urgecat";
  float pixelDensity = 1;  // headless only: output pixels per point
};

class RenderSystem {
 public:
  using Overlay = std::function<void(RenderContext&)>;

  // The one renderer; lives to the end of the process (main thread only).
  static RenderSystem& Get();

  // False with a reason when no window or renderer can be made.
  [[nodiscard]] bool Init(const RenderConfig& config, std::string& error);
  // Releases device textures, renderer and window; safe without Init and twice.
  void Shutdown();
  bool initialised() const { return renderer_ != nullptr; }
  bool headless() const { return config_.headless; }

  // Draws one frame as described above; nothing before Init. Present() shows it (windows only).
  void Render();
  void Present();
  // Writes the last rendered frame as PNG (renders one first if none is pending).
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error);
  // A copy of the last rendered frame, in `format` (32 bits a pixel).
  SurfacePtr Capture(std::string& error, Uint32 format = SDL_PIXELFORMAT_ARGB8888);
  // One pixel of the last rendered frame, or a clear colour outside it.
  Color ReadPixel(int x, int y);

  // Overlays run after the world, lower `order` first. Returns an id for RemoveOverlay.
  int AddOverlay(int order, Overlay draw);
  // Safe from inside an overlay (it stops after the current walk); an unknown id does nothing.
  void RemoveOverlay(int id);

  // Output pixels (the rendered image); before Init the configured default size.
  Vec2 outputSize() const;
  // Output pixels per window point (2 on a typical high-density screen).
  float pixelDensity() const;
  // The size the UI is designed for; layouts scale from it to the output.
  Vec2 referenceSize() const { return referenceSize_; }
  void setReferenceSize(Vec2 size) { referenceSize_ = size; }

  // The SDL objects stay the renderer's; null before Init and after Shutdown.
  SDL_Renderer* sdl() const { return renderer_.get(); }
  // SDL's software renderer (headless, or a window without a usable GPU driver).
  bool software() const { return software_; }
  SDL_Window* window() const { return window_.get(); }
  // Changes whenever a renderer is made, so device textures know they are stale.
  unsigned generation() const { return generation_; }
  long framesRendered() const { return framesRendered_; }
  // Draw calls of the last rendered frame.
  long drawsLastFrame() const { return countsLastFrame_.draws; }
  // What the last rendered frame's draws cost (a verbose log line per frame gives the same).
  const DrawCounts& countsLastFrame() const { return countsLastFrame_; }

 private:
  friend class Engine;  // one per engine
  RenderSystem() = default;
  void Collect(SceneObject& obj);
  void DrawWorld();
  // The frame a 1:1 draw may write into directly, or null (see RenderContext::SetTarget).
  SDL_Surface* DirectTarget();

  struct Item {
    int layer, order;
    float z;
    int sequence;
    Drawable* drawable;
  };
  struct OverlayEntry {
    int id, order;
    Overlay draw;
    bool removed = false;  // kept until the walk ends: it may be the one running
  };
  void InsertOverlay(OverlayEntry entry);
  void DropRemovedOverlays();

  RenderConfig config_;
  WindowPtr window_;
  SurfacePtr target_;  // headless image
  RendererPtr renderer_;
  RenderContext context_;
  std::vector<Item> items_;
  std::vector<OverlayEntry> overlays_;
  std::vector<OverlayEntry> pendingOverlays_;
  int nextOverlayId_ = 1;
  Vec2 referenceSize_{1280, 720};
  unsigned generation_ = 0;
  long framesRendered_ = 0;
  DrawCounts countsLastFrame_;
  bool framePending_ = false;  // rendered, not yet presented
  bool drawingOverlays_ = false;
  int vsync_ = -1;
  int sceneId_ = -1;
  bool ownsVideo_ = false;
  bool software_ = false;
};

}  // namespace eng
