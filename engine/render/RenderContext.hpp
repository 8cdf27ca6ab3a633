#pragma once
// Drawing primitives for one frame. Screen coordinates are output pixels, origin top-left,
// y down; world coordinates go through the frame's camera view. Overlays (the UI) receive
// this context after the world is drawn.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/AlphaMap.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Stretch.hpp"
#include "engine/render/View.hpp"

namespace eng {

class Texture;
class TintedCopy;

struct SpriteDrawOptions {
  bool flipX = false;
  bool flipY = false;
  float rotation = 0;     // degrees, counter-clockwise on screen, about the rect's centre
  bool sliced = false;    // nine-slice with `border`, else the sprite's own border
  SpriteBorder border;    // source units; empty: the sprite's
  float borderScale = 1;  // output pixels per border source unit
};

// What one frame's draws asked of the renderer, in output pixels inside the clip: pixels
// drawn from a source of another size (or turned or mirrored on the way), blended, and
// written without blending. A handful of sums per draw, so always on.
struct DrawCounts {
  long draws = 0;
  long long scaled = 0, blended = 0, opaque = 0;
};

class RenderContext {
 public:
  // `software`: SDL's software renderer, which draws repeated pictures from copies at their
  // shown size (see ShownCopies.hpp); `frame` tells repeated draws from new ones.
  void Begin(SDL_Renderer* renderer, const View& view, float pixelDensity, bool software = false, long frame = 0);
  // Off for pictures that change size every frame (particles), so they make no copies.
  void SetShownCopies(bool on);
  // The software renderer's frame (ARGB8888 or XRGB8888), for drawing 1:1 copies into it
  // directly (see Blend.hpp); null: every draw goes through SDL.
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // The world pass on the software renderer: draws from shown copies are held back and made
  // at the next draw of another kind (or at EndCovered), each without the parts that a later
  // opaque copy covers; the frame's clear to `background` is one of them. Exact, since a pixel
  // that an opaque copy overwrites never shows what was under it.
  void BeginCovered(SDL_Color background);
  void EndCovered();
  // Call before asking `s` for the raster of `level`: a new raster may let go of one whose
  // copies are held back.
  void BeforeRaster(const Sprite& s, int level);
  // For a picture whose tint changes from frame to frame: its draws go through `copy`, which
  // keeps it at its shown size for this drawer (see TintedCopy.hpp). Null: off.
  void SetTintedCopy(TintedCopy* copy) { tinted_ = copy; }
  // Draw calls made through this context since ResetDraws, and the pixels they cost.
  long draws() const { return counts_.draws; }
  const DrawCounts& counts() const { return counts_; }
  void ResetDraws() { counts_ = {}; }

  // Valid between Begin and the end of the frame; the renderer stays the RenderSystem's.
  SDL_Renderer* sdl() const { return renderer_; }
  const View& view() const { return view_; }
  Vec2 outputSize() const { return view_.output; }
  float pixelDensity() const { return density_; }

  // --- screen space
  // Each draws at once in output pixels, within the current clip.
  void FillRect(Rect r, Color c);
  void FillRoundedRect(Rect r, float radius, Color c);
  void FillCircle(Vec2 centre, float radius, Color c);
  void DrawLine(Vec2 a, Vec2 b, Color c, float width = 1);
  // `src` in texture pixels (nullptr: all); `centre` of rotation relative to dst's corner.
  void DrawTexture(Texture& t, const SDL_FRect* src, Rect dst, Color tint, float rotation = 0, const Vec2* centre = nullptr,
                   bool flipX = false, bool flipY = false);
  // Rasterises vector sprites at the scale of `dst`.
  void DrawSprite(Sprite& s, Rect dst, Color tint, const SpriteDrawOptions& options = {});
  // Clipping nests: each rect is intersected with the enclosing one.
  void PushClip(Rect r);
  // An unmatched PopClip does nothing.
  void PopClip();

  // --- world space
  // Draws `s` placed by `toWorld` (pivot at the local origin), `size` world units before the
  // transform's scale. `level` keeps the sprite's raster level between frames (start at
  // INT_MIN). Off-screen sprites cost no raster.
  void DrawSpriteWorld(Sprite& s, const Affine2& toWorld, Vec2 size, Color tint, bool flipX, bool flipY, int& level);
  // `width` in output pixels.
  void DrawLineWorld(Vec2 a, Vec2 b, Color c, float width = 1);

  // A white disc with a soft edge, for particles and rounded shapes.
  // Made on first use, shared by every context and kept for the process.
  Texture& Circle();

 private:
  void ApplyClip();
  struct Held {
    SDL_Texture* texture;  // null: the clear
    SDL_Rect src, dst;     // of a stretched draw: dst the part to draw, src unused
    bool opaque;
    int stretched = -1;               // the stretched draw in stretched_, else drawn 1:1
    const AlphaMap* alpha = nullptr;  // of a 1:1 draw to blend: its runs
  };
  struct Stretched {
    SDL_Rect src, dst;  // the whole draw
    Stretch::Mode mode;
    uint32_t tint;  // ARGB
    const AlphaMap* alpha;
  };
  // Draws a shown copy 1:1, or holds it back while covering; with `alpha`, as its pieces.
  void Blit(SDL_Texture* copy, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha = nullptr);
  void BlitPiece(SDL_Texture* copy, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha);
  // SDL_RenderCopy of a 1:1 draw, straight into the target when it can be: one to blend with
  // `alpha` is copied where it is opaque and left out where it is clear, to the pixel.
  void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool opaque, const AlphaMap* alpha = nullptr);
  bool CopyIntoTarget(SDL_Texture* texture, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha);
  // A draw of `src` at another size `dst` (whole pixels) drawn, or held back, by our own
  // stretch straight into the target; false when SDL must draw it.
  bool StretchIntoTarget(Texture& t, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint);
  void DrawStretched(SDL_Texture* texture, const Stretched& s, const SDL_Rect& part);
  // Holds the opaque inside of a stretched draw just held (with `alpha`), each large part again.
  void HoldOpaqueInside(SDL_Texture* texture, const AlphaMap* alpha, Stretched whole, const SDL_Rect& part);
  SDL_Surface* target_ = nullptr;
  Stretch stretch_;
  std::vector<Stretched> stretched_;
  std::vector<AlphaMap::Piece> pieces_;
  void DrawHeld();
  void AddCover(const SDL_Rect& r);
  void Show(const Held& h);
  bool holding_ = false;
  SDL_Color background_{};
  std::vector<Held> held_, shown_;
  std::vector<SDL_Rect> covers_, cutPieces_, cutNext_;
  // Cuts `s` (texels) and `dst` to what the screen or clip shows; false when nothing shows.
  bool VisiblePart(SDL_Rect& s, Rect& dst) const;
  // Draws the middle of a nine-slice that is stretched across in tiles of its own shape when
  // its columns are all alike; false when it must be stretched.
  bool DrawAcrossInTiles(Texture& t, const SDL_FRect& part, Rect to, Color tint);
  // Draws a vector picture whose whole raster would cover several screens from a raster of
  // the part that shows; false when it must be drawn whole.
  bool DrawByArea(Sprite& s, int level, Rect dst, Color tint);
  // Draws a vector picture of a screen or more 1:1 from a raster of the part that shows, made
  // at the size it is shown (software renderer); false when it must be drawn another way.
  bool DrawAtShownScale(Sprite& s, Rect dst, Color tint);
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool shownCopies_ = true;
  TintedCopy* tinted_ = nullptr;
  long frame_ = 0;
  DrawCounts counts_;
  // Counts one draw to `dst` (output pixels, cut to the clip or the output).
  void Count(const SDL_FRect& dst, bool scaled, bool blended);
  void Count(const SDL_Rect& dst, bool scaled, bool blended);
  View view_;
  float density_ = 1;
  std::vector<SDL_Rect> clips_;
};

// Components clamped to 0..1, then scaled and rounded to 0..255.
SDL_Color ToSdl(Color c);

}  // namespace eng
