#pragma once
// Copies of one texture as it is shown: a region scaled to the whole pixels it covers on
// screen, with the tint and the mirroring baked in. SDL's software renderer scales, tints and
// mirrors through temporary images and slow per-pixel paths on every draw; a copy drawn 1:1
// with plain blending (or none, when it is opaque) costs a fraction. The copies are made with
// the same filter the renderer would use, so a frame looks the same.
//
// A copy is made only for a draw that repeats over a few frames in a row (a zooming camera or
// a particle changes size all the time and keeps drawing directly), and copies unused for a
// few frames are dropped. Software renderer only: they read the source texture's pixels back.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/AlphaMap.hpp"
#include "engine/render/SdlPtr.hpp"

namespace eng {

class ShownCopies {
 public:
  ShownCopies() = default;
  ~ShownCopies() { Clear(); }
  ShownCopies(const ShownCopies&) = delete;
  ShownCopies& operator=(const ShownCopies&) = delete;

  struct Request {
    SDL_Rect src;       // texture pixels
    int width, height;  // output pixels
    SDL_Color tint;
    bool flipX, flipY;
    bool smooth;  // linear filtering
  };

  // The copy for `request`, or null when the caller should draw the texture directly (the
  // draw has not repeated long enough, or the copy would be too large). `opaque` tells whether
  // the copy needs blending, `alpha` (null when opaque) where. `wanted`: Make would make one now:
  // the draw repeated, or it is a pixel off the size of a copy shown just now (a scrolled tile).
  SDL_Texture* Find(const Request& request, long frame, bool& opaque, const AlphaMap*& alpha, bool& wanted);
  // Makes the copy Find wanted from the source's pixels; null when it cannot be made. Copies
  // of the same part at sizes more than a pixel off, not drawn in `frame`, go at once: a zoom
  // leaves no trail (a moving picture's size flickers by a pixel as it is rounded; both stay).
  SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* source, const Request& request, long frame, bool& opaque,
                    const AlphaMap*& alpha);
  // Drops the copies not used since `before`.
  void DropUnused(long before);
  void Clear();
  bool empty() const { return entries_.empty(); }

  // Pixels held by the copies of every texture.
  static long long totalBytes();

 private:
  struct Key {
    uint64_t a, b;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  struct Entry {
    TexturePtr copy;
    long lastUsed = -2;
    int streak = 0;  // frames in a row that asked for it
    long long bytes = 0;
    bool opaque = false;
    AlphaMap alpha;  // of a copy that is not opaque (of a small one, its runs only)
  };
  static Key KeyOf(const Request& r);
  // The key without the shown size, and that size.
  static Key PartOf(const Key& k) { return {k.a, k.b & ~(((1ull << 30) - 1) << 32)}; }
  static int WidthOf(const Key& k) { return static_cast<int>((k.b >> 32) & 0x7FFF); }
  static int HeightOf(const Key& k) { return static_cast<int>((k.b >> 47) & 0x7FFF); }
  void Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it);
  bool NeighbourShown(const Request& r, long frame) const;
  static bool Fill(SDL_Renderer* renderer, SDL_Texture* source, const Request& r, Entry& entry);

  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace eng
