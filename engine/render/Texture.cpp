#include "engine/render/Texture.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/render/RenderSystem.hpp"

namespace eng {

namespace {
std::vector<Texture*>& live() {
  // A function-local static exists from its first use, so textures created during static
  // initialisation can register too.
  static std::vector<Texture*> l;
  return l;
}

// Regions up to this many pixels are read (once each) for RegionOpaque and RegionSameAcross.
constexpr long long kMaxRegionPixels = 4 * AlphaMap::kMinPixels;
constexpr size_t kMaxRegions = 256;

bool AllOpaque(const void* pixels, int pitch, int w, int h, Uint32 amask) {
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}
bool AllOpaque(const SDL_Surface& s) {
  if (!s.format->Amask) return s.format->palette == nullptr && !SDL_HasColorKey(const_cast<SDL_Surface*>(&s));
  if (s.format->BytesPerPixel != 4) return false;
  return AllOpaque(s.pixels, s.pitch, s.w, s.h, s.format->Amask);
}
constexpr Uint32 kArgbAlpha = 0xFF000000u;
// Converts `s` into ARGB8888 at `to`, a band of rows at a time. With `release`, the pages of
// the rows done go back to the system at once (the pixels are not read again): a screen-sized
// raster is then never held twice, as the pending pixels and as the texture.
bool ConvertInBands(const SDL_Surface& s, void* to, int toPitch, bool release) {
  constexpr int kBandBytes = 1 << 20;
  const int band = std::max(1, kBandBytes / std::max(1, s.pitch));
  auto* from = static_cast<Uint8*>(s.pixels);
  uintptr_t released = 0;
  for (int y = 0; y < s.h; y += band) {
    int rows = std::min(band, s.h - y);
    if (SDL_ConvertPixels(s.w, rows, s.format->format, from + static_cast<size_t>(y) * s.pitch, s.pitch,
                          SDL_PIXELFORMAT_ARGB8888, static_cast<Uint8*>(to) + static_cast<size_t>(y) * toPitch, toPitch) != 0)
      return false;
#if defined(__linux__)
    if (release) {
      // Whole pages inside the rows done only: the allocator's own words lie outside them.
      const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
      uintptr_t begin = std::max(released, (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1));
      uintptr_t end = (reinterpret_cast<uintptr_t>(from) + static_cast<uintptr_t>(y + rows) * s.pitch) & ~(page - 1);
      if (end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0) released = end;
    }
#endif
  }
  return true;
}

}  // namespace

// Without pixels the size stays 0 by 0 until Get has loaded and uploaded them.
Texture::Texture(SurfacePtr pixels, Source reload, bool smooth)
    : pending_(std::move(pixels)), reload_(std::move(reload)), smooth_(smooth) {
  if (pending_) {
    width_ = pending_->w;
    height_ = pending_->h;
  }
  live().push_back(this);
}

Texture::Texture(int width, int height, Painter paint, SurfacePtr first)
    : pending_(std::move(first)), paint_(std::move(paint)), width_(width), height_(height), smooth_(true) {
  live().push_back(this);
}

Texture::~Texture() {
  auto& l = live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

SDL_Texture* Texture::Get() {
  RenderSystem& rs = RenderSystem::Get();
  SDL_Renderer* r = rs.sdl();
  if (!r) return nullptr;
  if (device_ && generation_ == rs.generation()) return device_.get();
  // (A renderer going away drops every device texture and copy first: ReleaseAllDevice.)
  device_.reset();
  readable_ = false;
  alpha_.Clear();
  regions_.clear();
  if (!pending_ && paint_) {
    if (!Paint(r, rs.software())) return nullptr;
  } else {
    if (!pending_ && reload_) pending_ = reload_();
    if (!pending_) return nullptr;
    if (!Upload(r, rs.software())) return nullptr;
    // A texture that can be rebuilt keeps no CPU copy; one without a source keeps its pixels
    // for the next renderer.
    if (remakable()) pending_.reset();
  }
  lastUsed_ = rs.framesRendered();
  generation_ = rs.generation();
  SDL_SetTextureBlendMode(device_.get(), opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(device_.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return device_.get();
}

bool Texture::Upload(SDL_Renderer* r, bool readable) {
  SDL_Surface* s = pending_.get();
  width_ = s->w;
  height_ = s->h;
  if (!readable) {
    SDL_LockSurface(s);
    opaque_ = AllOpaque(*s);
    SDL_UnlockSurface(s);
    device_.reset(SDL_CreateTextureFromSurface(r, s));
    return device_ != nullptr;
  }
  // The software renderer's streaming texture is its own image, readable in place. Pixels
  // are converted straight into it: a temporary copy of a large picture would double the
  // memory at the worst moment.
  SurfacePtr converted;
  if (SDL_ISPIXELFORMAT_INDEXED(s->format->format) || SDL_HasColorKey(s)) {
    converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return false;
    s = converted.get();
  }
  device_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h));
  if (!device_) return false;
  void* to = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(device_.get(), nullptr, &to, &pitch) == 0;
  // Pixels that go once uploaded give their memory back as they are converted.
  bool release = s == pending_.get() && remakable();
  if (ok) {
    SDL_LockSurface(s);
    ok = ConvertInBands(*s, to, pitch, release);
    SDL_UnlockSurface(s);
    if (ok) Examine(to, pitch);
    SDL_UnlockTexture(device_.get());
  }
  if (!ok) {
    device_.reset();
    if (release) pending_.reset();  // part given back: made again on the next try
    return false;
  }
  readable_ = true;
  return true;
}

bool Texture::Paint(SDL_Renderer* r, bool readable) {
  if (!readable) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || !paint_(s->pixels, s->pitch)) return false;
    opaque_ = AllOpaque(s->pixels, s->pitch, width_, height_, kArgbAlpha);
    device_.reset(SDL_CreateTextureFromSurface(r, s.get()));
    return device_ != nullptr;
  }
  device_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_));
  if (!device_) return false;
  void* to = nullptr;
  int pitch = 0;
  bool locked = SDL_LockTexture(device_.get(), nullptr, &to, &pitch) == 0;
  bool ok = locked && paint_(to, pitch);
  if (ok) Examine(to, pitch);
  if (locked) SDL_UnlockTexture(device_.get());
  if (!ok) {
    device_.reset();
    return false;
  }
  readable_ = true;
  return true;
}

void Texture::Examine(void* pixels, int pitch) {
  opaque_ = AllOpaque(pixels, pitch, width_, height_, kArgbAlpha);
  if (!opaque_ && static_cast<long long>(width_) * height_ >= AlphaMap::kMinPixels) alpha_.Build(pixels, pitch, width_, height_);
}

bool Texture::RegionOpaque(const SDL_Rect& r) {
  if (opaque_) return true;
  if (!alpha_.empty()) return false;  // a large picture, cut to the visible part anew each frame: its map tells
  const RegionFacts* f = Facts(r);
  return f && f->opaque;
}

bool Texture::RegionSameAcross(const SDL_Rect& r) {
  const RegionFacts* f = Facts(r);
  return f && f->sameAcross;
}

const Texture::RegionFacts* Texture::Facts(const SDL_Rect& r) {
  if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > width_ || r.y + r.h > height_ ||
      static_cast<long long>(r.w) * r.h > kMaxRegionPixels)
    return nullptr;
  auto u = [](int v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
  uint64_t key = u(r.x) | u(r.y) << 16 | u(r.w) << 32 | u(r.h) << 48;
  // Still true while the pixels are let go: they come back the same.
  for (const RegionFacts& f : regions_)
    if (f.key == key) return &f;
  if (!device_ || !readable_) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(device_.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  Uint32 every = 0xFF000000u;
  bool same = true;
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      every &= row[x];
      same = same && row[x] == row[r.x];
    }
  }
  SDL_UnlockTexture(device_.get());
  if (regions_.size() >= kMaxRegions) regions_.clear();
  regions_.push_back({key, (every >> 24) == 0xFF, same});
  return &regions_.back();
}

SDL_Texture* Texture::Shown(const ShownCopies::Request& request, long frame, bool& opaque, const AlphaMap*& alpha) {
  RenderSystem& rs = RenderSystem::Get();
  if (!rs.software()) return nullptr;
  lastUsed_ = frame;
  if (!copies_) copies_ = std::make_unique<ShownCopies>();
  bool wanted = false;
  if (SDL_Texture* copy = copies_->Find(request, frame, opaque, alpha, wanted)) return copy;
  if (!wanted) return nullptr;
  lastDirectDraw_ = frame;
  SDL_Texture* source = Get();
  return copies_->Make(rs.sdl(), readable_ ? source : nullptr, request, frame, opaque, alpha);
}

void Texture::DropUnusedCopies(long before, long frame) {
  constexpr long kSourceKeepFrames = 120;
  // Small pictures cost little to keep and a re-raster when they show again would cost more.
  constexpr long kUnusedKeepFrames = 240;
  constexpr long kSupersededKeepFrames = 30;
  constexpr long long kUnusedReleaseBytes = 1ll << 20;
  for (Texture* t : live()) {
    if (t->copies_) t->copies_->DropUnused(before);
    if (!t->device_ || !t->remakable()) continue;
    bool onlyCopies = t->copies_ && !t->copies_->empty() && t->lastDirectDraw_ < frame - kSourceKeepFrames;
    long keep = t->superseded_ ? kSupersededKeepFrames : kUnusedKeepFrames;
    bool unused = t->lastUsed_ < frame - keep && 4ll * t->width_ * t->height_ >= kUnusedReleaseBytes;
    if (onlyCopies || unused) t->device_.reset();
  }
}

void Texture::ReleaseDevice() {
  if (copies_) copies_->Clear();
  device_.reset();
  alpha_.Clear();
  regions_.clear();
  readable_ = false;
}

void Texture::ReleaseAllDevice() {
  for (Texture* t : live()) t->ReleaseDevice();
}

int Texture::liveCount() { return static_cast<int>(live().size()); }

}  // namespace eng
