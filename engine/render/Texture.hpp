#pragma once
// A picture the renderer can draw. Pixels are decoded or rasterised first and uploaded on
// first use, so loading needs no renderer. When the renderer is replaced the device copy is
// dropped and rebuilt from the source on the next use.
#include <functional>

#include "engine/render/SdlPtr.hpp"

namespace eng {

class Texture {
 public:
  using Source = std::function<SurfacePtr()>;

  // `pixels` may be null when `reload` can make them. `smooth`: linear filtering.
  Texture(SurfacePtr pixels, Source reload, bool smooth = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The device texture of the current renderer; nullptr without a renderer or pixels.
  SDL_Texture* Get();

  // Drops every device texture; called before the renderer goes away.
  static void ReleaseAllDevice();
  static int liveCount();

 private:
  void ReleaseDevice();

  SurfacePtr pending_;
  Source reload_;
  TexturePtr device_;
  unsigned generation_ = 0;
  int width_ = 0, height_ = 0;
  bool smooth_;
};

}  // namespace eng
