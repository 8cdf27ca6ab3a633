#pragma once
// A picture the renderer can draw. Pixels are decoded or rasterised first and uploaded on
// first use, so loading needs no renderer. When the renderer is replaced the device copy is
// dropped and rebuilt from the source on the next use.
//
// Opaque pictures are drawn without blending. On the software renderer a texture keeps its
// pixels readable (a streaming texture is the renderer's own image there, no second copy), so
// that it can hand out copies at the size it is shown (ShownCopies.hpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/SdlPtr.hpp"
#include "engine/render/ShownCopies.hpp"

namespace eng {

class Texture {
 public:
  using Source = std::function<SurfacePtr()>;
  // Writes width x height ARGB8888 pixels at `pixels`; false (having logged why) when it cannot.
  using Painter = std::function<bool(void* pixels, int pitch)>;

  // `pixels` may be null when `reload` can make them. `smooth`: linear filtering.
  Texture(SurfacePtr pixels, Source reload, bool smooth = true);
  // Pixels painted straight into the device texture on each upload: a large raster made a
  // strip at a time is never held twice. `first`, when given, is uploaded the first time.
  Texture(int width, int height, Painter paint, SurfacePtr first = nullptr);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The device texture of the current renderer; nullptr without a renderer or pixels.
  SDL_Texture* Get();
  // Every pixel fully covering (known once the device texture exists).
  bool opaque() const { return opaque_; }
  bool smooth() const { return smooth_; }
  // Pixels held for the current renderer (a released raster is made again on its next use).
  bool resident() const { return device_ != nullptr; }
  // A copy as `request` shows it, or null to draw Get() directly (see ShownCopies).
  SDL_Texture* Shown(const ShownCopies::Request& request, long frame, bool& opaque, const AlphaMap*& alpha);
  // Where Get() is clear, opaque or neither (software renderer, large pictures); null: not mapped.
  const AlphaMap* alpha() const { return alpha_.empty() ? nullptr : &alpha_; }
  // Every pixel of `region` of Get() fully covering: read once for a small region and kept
  // (software renderer; a tile of a tile sheet); false when not known.
  bool RegionOpaque(const SDL_Rect& region);
  // Every column of `region` the same (the middle of a bar); false when not known. Both stay
  // known once read while the pixels are let go for the copies.
  bool RegionSameAcross(const SDL_Rect& region);
  // Another raster of the same picture is in use: this one goes sooner when not drawn.
  void MarkSuperseded() { superseded_ = true; }
  // Drawn from Get() in `frame` (keeps the source raster in memory).
  void NoteDirectDraw(long frame) { lastDirectDraw_ = lastUsed_ = frame; }

  // Drops the shown copies not used since `before`, and the source rasters that can be
  // rasterised again and only feed copies, or are large and not drawn for a while.
  static void DropUnusedCopies(long before, long frame);

  // Drops every device texture; called before the renderer goes away.
  static void ReleaseAllDevice();
  // Textures alive now.
  static int liveCount();

 private:
  void ReleaseDevice();
  bool Upload(SDL_Renderer* r, bool readable);
  bool Paint(SDL_Renderer* r, bool readable);
  // After the pixels of a readable device texture are written.
  void Examine(void* pixels, int pitch);
  bool remakable() const { return reload_ || paint_; }

  SurfacePtr pending_;
  Source reload_;
  Painter paint_;
  TexturePtr device_;
  unsigned generation_ = 0;
  int width_ = 0, height_ = 0;
  bool smooth_;
  bool opaque_ = false;
  bool readable_ = false;
  long lastDirectDraw_ = 0;
  long lastUsed_ = 0;
  bool superseded_ = false;
  std::unique_ptr<ShownCopies> copies_;
  AlphaMap alpha_;
  struct RegionFacts {
    uint64_t key;
    bool opaque, sameAcross;
  };
  // What RegionOpaque and RegionSameAcross found, null when the region is not read.
  const RegionFacts* Facts(const SDL_Rect& region);
  std::vector<RegionFacts> regions_;
};

}  // namespace eng
