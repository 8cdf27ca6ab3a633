#pragma once
// Shared rasters of image files, keyed by file and raster level. A texture stays while any
// sprite holds it; UnloadUnused frees the rest. A new level of a file frees the file's other
// levels that nobody holds, so a zoom does not pile up rasters.
//
// A vector picture far larger than the screen (a level's sky) is rasterised only around the
// part that shows: one area per picture and level, held by the cache alone.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/ImageSource.hpp"
#include "engine/render/Texture.hpp"

namespace eng {

class TextureCache {
 public:
  // The current engine's (main thread only): a second run rasterises afresh.
  static TextureCache& Get();

  // Never null: a picture that cannot be rasterised logs an error naming its file and shows
  // the checker.
  std::shared_ptr<Texture> Acquire(const std::shared_ptr<const ImageSource>& source, int level);
  // A texture holding at least `needed` (pixels of the whole raster at `level`) and where it
  // starts in the whole raster; null when the picture cannot be cut (then use Acquire). The
  // area gets a margin, so that a view moving a little needs no new raster.
  Texture* AcquireArea(const std::shared_ptr<const ImageSource>& source, int level, SDL_Rect needed, long frame,
                       SDL_Point& origin);
  // The same for the picture drawn at exactly `scale` pixels per source unit (its shown size),
  // so the part that shows is drawn 1:1. While the scale keeps changing (a zoom), the area made
  // at a scale near it serves instead, drawn scaled, until the scale holds: `areaScale` is the
  // scale of the area returned, `origin` in its pixels. Meanwhile the next area, at the scale
  // of the moment (or the one the zoom holds at), is rasterised on a worker and takes over a
  // few frames later, so a zoom's frames wait for no raster. Its clear edges are left out: what lies
  // outside the texture is clear.
  Texture* AcquireShownArea(const std::shared_ptr<const ImageSource>& source, float scale, SDL_Rect needed, long frame,
                            SDL_Point& origin, float& areaScale);
  // AcquireShownArea in `frame` would return an area it holds now, making no raster.
  bool HoldsShownArea(const ImageSource& source, float scale, SDL_Rect needed, long frame) const;
  // Frees the rasters of `source`'s levels that nobody else holds (its areas stay).
  void DropUnheld(const ImageSource& source);
  // Frees the textures nobody else holds, areas included; returns how many.
  size_t UnloadUnused();
  // Forgets every texture; holders keep theirs.
  void Clear();

  size_t size() const { return entries_.size(); }
  long rasterCount() const { return rasterCount_; }  // rasterisations so far

 private:
  using Key = std::pair<std::string, int>;
  // The shown area's last asked scale: since when, and whether it came after a pause.
  struct Asked {
    float scale = 0;
    long since = 0, last = -2;
    bool fresh = false;
  };
  // An area's pixels, cut to its content (in its pixels); null pixels with `error` when the
  // picture cannot be rasterised, with none when the cut failed.
  struct Made {
    SurfacePtr pixels;
    SDL_Rect content{};
    std::string error;
    SDL_Rect found{};  // where the pixels are not clear, when `learned`
    bool learned = false;
  };
  // The next area of a zoom, on its way from a worker.
  struct Next {
    float scale = 0;
    SDL_Rect rect{};
    long due = 0;  // the frame it takes over in
    std::future<Made> made;
  };
  struct Area {
    std::shared_ptr<const ImageSource> source;  // keeps the key's address its own
    SDL_Rect rect{};     // what the area stands for
    SDL_Rect content{};  // what its texture holds: `rect` without its clear edges
    long made = 0, used = 0;
    bool cuttable = true;
    // The part shown has moved at one scale (the picture scrolls): its areas get a margin. One
    // that stays where it is on the screen (a sky that follows the camera) holds no more than shows.
    bool scrolls = false;
    // Where the picture is not clear within the part of it rasterised whole (source units), so
    // that a later area inside that part is sized before it is rasterised, a strip at a time.
    SDL_FRect seen{}, found{};
    float scale = 0;  // of the texture
    Asked ask;
    std::unique_ptr<Texture> texture;
    std::unique_ptr<Next> next;
  };
  static Asked AskedAt(Asked ask, float scale, long frame);
  // The shown area, made at another scale, can be drawn 1:1 at `scale`.
  static bool SameInPixels(const Area& area, float scale);
  // The shown area made at a scale near `scale` serves a zoom in `frame` (with `area.ask` as it is then).
  static bool ServesZoom(const Area& area, float scale, SDL_Rect needed, long frame);
  Area& AreaOf(const std::shared_ptr<const ImageSource>& source, int key, long frame);
  Texture* Cut(Area& area, int key, float scale, bool fitWhole, SDL_Rect needed, long frame, SDL_Point& origin);
  // What an area for `needed` at `scale` stands for, margin included; false when nothing of
  // the picture is needed.
  static bool AreaRect(const Area& area, int key, float scale, SDL_Rect needed, long frame, SDL_Rect& rect);
  // Rasterises `rect` and cuts it to its content (any thread: `cached` false).
  static Made MakeArea(const std::shared_ptr<const ImageSource>& source, int key, float scale, bool fitWhole, SDL_Rect rect,
                       bool cached);
  // Puts `made` in place; without pixels, its texture is painted a strip at a time on first use.
  void Install(Area& area, Made made, SDL_Rect rect, float scale, bool fitWhole, long frame);
  // Raster pixels a source unit (`fitted`: as the whole raster fits the picture into its pixels).
  static float PixelsPerUnit(const ImageSource& source, float scale, bool fitted);
  // Where the picture shows in `rect` (pixels at `ppu`) is known from an earlier raster.
  static bool Known(const Area& area, SDL_Rect rect, float ppu);
  // Starts the next area of a zoom on a worker when the one drawn has drifted far enough from
  // `scale` or the scale holds; one at a time.
  void PrepareNext(Area& area, float scale, SDL_Rect needed, long frame);
  // Puts the next area in place when it is due (`now`: before, the one held serving no
  // more) and serves `scale` where the one held is not exact; true when it did.
  bool TakeNext(Area& area, float scale, SDL_Rect needed, long frame, bool now);

  std::map<Key, std::shared_ptr<Texture>> entries_;
  // By picture (not file name, so that a look-up each frame makes no string).
  std::map<std::pair<const ImageSource*, int>, Area> areas_;
  long rasterCount_ = 0;
};

}  // namespace eng
