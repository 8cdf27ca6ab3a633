/*
 * Keeps one streaming texture per object, holding a base picture with a tint multiplied into its
 * pixels. Get() decides whether that texture must be created anew, only recoloured or reused as it
 * is, then sets blend mode and alpha for the draw. Objects register themselves in a shared list,
 * through which ReleaseAll() drops their textures; a later Get() makes a new one.
 */
#include "engine/render/TintedCopy.hpp"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<TintedCopy*>& live() {
  static std::vector<TintedCopy*> l;
  return l;
}
}  // namespace

TintedCopy::TintedCopy() { live().push_back(this); }

TintedCopy::~TintedCopy() {
  auto& l = live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void TintedCopy::ReleaseAll() {
  for (TintedCopy* c : live()) c->copy_.reset();
}

SDL_Texture* TintedCopy::Get(SDL_Renderer* renderer, SDL_Texture* base, bool opaque, const Source& source, SDL_Color tint) {
  bool remake = !copy_ || !(source == source_) || opaque != opaque_;
  if (remake) {
    source_ = source;
    opaque_ = opaque;
    // source_ and opaque_ are already updated if this fails, but the null copy_ makes the next
    // call try again.
    if (!Make(renderer)) return nullptr;
  }
  // Alpha counts only where it is baked into the pixels: an opaque picture going from alpha 200 to
  // 150 keeps its copy.
  bool retint = remake || tint.r != made_.r || tint.g != made_.g || tint.b != made_.b || (!opaque_ && tint.a != made_.a);
  if (retint && !Tint(base, tint)) {
    copy_.reset();
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy_.get(), opaque_ && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(copy_.get(), opaque_ ? tint.a : 255);
  return copy_.get();
}

bool TintedCopy::Make(SDL_Renderer* renderer) {
  // Without an alpha channel SDL takes its fast path for one alpha over the whole picture.
  Uint32 format = opaque_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  copy_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, source_.width, source_.height));
  return copy_ != nullptr;
}

bool TintedCopy::Tint(SDL_Texture* base, SDL_Color tint) {
  Uint32 format = 0;
  int w = 0, h = 0;
  // The loop below walks both textures as 32-bit pixels with one width and height, so both must
  // agree with source_.
  if (SDL_QueryTexture(base, &format, nullptr, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 || w != source_.width ||
      h != source_.height)
    return false;
  void *from = nullptr, *to = nullptr;
  int fromPitch = 0, toPitch = 0;
  if (SDL_LockTexture(base, nullptr, &from, &fromPitch) != 0) return false;
  if (SDL_LockTexture(copy_.get(), nullptr, &to, &toPitch) != 0) {
    SDL_UnlockTexture(base);
    return false;
  }
  // The renderer's own modulation arithmetic (channel * tint / 255), as a table per channel.
  Uint32 red[256], green[256], blue[256], alpha[256];
  Uint8 alphaTint = opaque_ ? 255 : tint.a;
  // Entries are already shifted to their channel's place, so a pixel is four lookups joined by OR.
  // Red 200 under tint 128 becomes 200 * 128 / 255 = 100.
  for (Uint32 v = 0; v < 256; ++v) {
    red[v] = (v * tint.r / 255) << 16;
    green[v] = (v * tint.g / 255) << 8;
    blue[v] = v * tint.b / 255;
    alpha[v] = (v * alphaTint / 255) << 24;
  }
  for (int y = 0; y < h; ++y) {
    auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from) + y * fromPitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + y * toPitch);
    for (int x = 0; x < w; ++x) {
      Uint32 p = in[x];
      out[x] = alpha[p >> 24] | red[(p >> 16) & 0xFF] | green[(p >> 8) & 0xFF] | blue[p & 0xFF];
    }
  }
  SDL_UnlockTexture(copy_.get());
  SDL_UnlockTexture(base);
  made_ = tint;
  return true;
}

}  // namespace eng
