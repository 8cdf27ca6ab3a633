#pragma once
// A picture whose tint changes from frame to frame (a colour animation, a fade), kept at its
// shown size for the one drawable that shows it. A changing tint never repeats long enough for
// a shown copy (ShownCopies.hpp), and SDL's software renderer scales and modulates it the slow
// way on every draw. Here the tint's colour is baked into one copy, remade only when that colour
// changes; an opaque picture's opacity is left to the draw, because SDL blends a picture
// without an alpha channel at one alpha for the whole draw several times faster than one with
// per-pixel alpha, and a fade then costs no remake.
#include <SDL.h>

#include "engine/render/SdlPtr.hpp"

namespace eng {

class TintedCopy {
 public:
  // What the untinted copy shows; the same source always has the same pixels.
  struct Source {
    const void* texture = nullptr;
    SDL_Rect src{};
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    bool operator==(const Source& o) const {
      return texture == o.texture && SDL_RectEquals(&src, &o.src) && width == o.width && height == o.height && flipX == o.flipX &&
             flipY == o.flipY;
    }
  };

  // The copy to draw 1:1 (blend mode and alpha set) from `base`, the untinted picture at its
  // shown size (`opaque`: no pixel lets anything through); null when it cannot be made.
  SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* base, bool opaque, const Source& source, SDL_Color tint);

  TintedCopy();
  ~TintedCopy();
  TintedCopy(const TintedCopy&) = delete;
  TintedCopy& operator=(const TintedCopy&) = delete;
  // Drops every copy; called before the renderer (which owns their textures) goes away.
  static void ReleaseAll();

 private:
  bool Make(SDL_Renderer* renderer);
  bool Tint(SDL_Texture* base, SDL_Color tint);

  TexturePtr copy_;
  Source source_;
  SDL_Color made_{};
  bool opaque_ = false;
};

}  // namespace eng
