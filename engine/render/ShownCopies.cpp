/*
 * Keeps ready-made copies of texture regions, keyed by region, tint, mirroring and shown size.
 * Find notes every valid request with its frame and either returns a copy or says through `wanted`
 * that Make is worth calling; Make then fills the entry Find left behind. An entry thus exists
 * before its copy does and counts the frames that asked for it. The bytes of all copies add up in
 * one total shared by every texture, so each path that removes entries has to subtract theirs.
 */
#include "engine/render/ShownCopies.hpp"

#include <cstdlib>
#include <utility>

namespace eng {

namespace {

// At 4 bytes a pixel this holds 12582912 pixels, about six copies of 1920 by 1080.
constexpr long long kMaxTotalBytes = 48ll << 20;
constexpr int kStreakForCopy = 3;
constexpr int kMaxScreensPerCopy = 2;  // larger pictures are drawn directly
// Small copies are kept this much longer: a tile a pixel wider than its neighbours comes and
// goes as the camera scrolls, and its copy costs next to nothing to keep.
constexpr long long kSmallCopyBytes = 64ll << 10;
constexpr long kSmallKeepFrames = 60;

// A local static is made on first use, so it is ready whichever caller comes first.
long long& total() {
  static long long bytes = 0;
  return bytes;
}

// Each value gets its own 16 bits, a in the lowest. Narrowing first keeps a negative value from
// setting the bits of its neighbours.
uint64_t Pack16(int a, int b, int c, int d) {
  auto u = [](int v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
  return u(a) | u(b) << 16 | u(c) << 32 | u(d) << 48;
}

// An ARGB8888 view of locked texture pixels.
SurfacePtr Wrap(void* pixels, int pitch, int w, int h) {
  // The surface only borrows the pixels: freeing it leaves them alone, and it may be used only
  // while the texture is locked.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
}

// What the renderer's colour and alpha modulation does to each pixel, and its mirroring.
bool Finish(SDL_Surface& s, SDL_Color tint, bool flipX, bool flipY) {
  // Opacity is judged after the tint, so a tint alpha below 255 makes the whole copy need
  // blending.
  bool modulate = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  bool opaque = true;
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      Uint32 p = row[x];
      if (modulate) {
        // Integer division rounds down: a channel of 200 under a tint of 128 becomes 25600 / 255,
        // which is 100.
        Uint32 a = (p >> 24) * tint.a / 255, r = ((p >> 16) & 0xFF) * tint.r / 255;
        Uint32 g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
        p = a << 24 | r << 16 | g << 8 | b;
        row[x] = p;
      }
      opaque = opaque && (p >> 24) == 0xFF;
    }
    if (flipX)
      for (int l = 0, r = s.w - 1; l < r; ++l, --r) std::swap(row[l], row[r]);
  }
  if (flipY) {
    for (int top = 0, bottom = s.h - 1; top < bottom; ++top, --bottom) {
      auto* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + top * s.pitch);
      auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + bottom * s.pitch);
      for (int x = 0; x < s.w; ++x) std::swap(a[x], b[x]);
    }
  }
  return opaque;
}

}  // namespace

long long ShownCopies::totalBytes() { return total(); }

ShownCopies::Key ShownCopies::KeyOf(const Request& r) {
  uint64_t tint = static_cast<uint64_t>(r.tint.r) | static_cast<uint64_t>(r.tint.g) << 8 | static_cast<uint64_t>(r.tint.b) << 16 |
                  static_cast<uint64_t>(r.tint.a) << 24;
  // Sizes up to 32767 (Find checks); the filter belongs to the texture, not the draw.
  uint64_t size = static_cast<uint64_t>(r.width) | static_cast<uint64_t>(r.height) << 15;
  uint64_t flips = (r.flipX ? 1u : 0u) | (r.flipY ? 2u : 0u);
  // The second word is full: tint in bits 0 to 31, width in 32 to 46, height in 47 to 61, flips in
  // 62 and 63. PartOf, WidthOf and HeightOf take the same layout apart and must change with it.
  return {Pack16(r.src.x, r.src.y, r.src.w, r.src.h), tint | size << 32 | flips << 62};
}

bool ShownCopies::Fill(SDL_Renderer* renderer, SDL_Texture* source, const Request& r, Entry& e) {
  int sw = 0, sh = 0;
  if (SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh) != 0) return false;
  if (r.src.x < 0 || r.src.y < 0 || r.src.w <= 0 || r.src.h <= 0 || r.src.x + r.src.w > sw || r.src.y + r.src.h > sh)
    return false;
  TexturePtr copy(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, r.width, r.height));
  if (!copy) return false;
  void *from = nullptr, *to = nullptr;
  int fromPitch = 0, toPitch = 0;
  // SDL locks only streaming textures, so a source of another kind ends here without a copy.
  if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
  bool ok = SDL_LockTexture(copy.get(), nullptr, &to, &toPitch) == 0;
  SurfacePtr in = ok ? Wrap(from, fromPitch, sw, sh) : nullptr;
  SurfacePtr out = ok ? Wrap(to, toPitch, r.width, r.height) : nullptr;
  ok = in && out;
  if (ok) {
    SDL_Rect src = r.src;
    ok = (r.smooth ? SDL_SoftStretchLinear(in.get(), &src, out.get(), nullptr)
                   : SDL_SoftStretch(in.get(), &src, out.get(), nullptr)) == 0;
  }
  if (ok) e.opaque = Finish(*out, r.tint, r.flipX, r.flipY);
  if (ok && !e.opaque) {
    // A small copy is blended whole, but copied where it is opaque and left out where clear.
    if (static_cast<long long>(r.width) * r.height >= AlphaMap::kMinPixels)
      e.alpha.Build(out->pixels, out->pitch, out->w, out->h);
    else e.alpha.BuildRuns(out->pixels, out->pitch, out->w, out->h);
  }
  // The copy's lock may have failed, but the source is locked on every path that gets here.
  if (to) SDL_UnlockTexture(copy.get());
  SDL_UnlockTexture(source);
  if (!ok) return false;
  SDL_SetTextureBlendMode(copy.get(), e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  e.copy = std::move(copy);
  // Counted only once everything has succeeded, so an entry without a copy holds 0 bytes and its
  // removal subtracts nothing.
  e.bytes = 4ll * r.width * r.height;
  total() += e.bytes;
  return true;
}

SDL_Texture* ShownCopies::Find(const Request& r, long frame, bool& opaque, const AlphaMap*& alpha, bool& wanted) {
  wanted = false;
  // A larger size would spill into the next field of the key.
  if (r.width <= 0 || r.height <= 0 || r.width > 0x7FFF || r.height > 0x7FFF) return nullptr;
  Entry& e = entries_[KeyOf(r)];
  // Several draws in one frame count once. Requests in frames 7, 8 and 9 give streaks of 1, 2 and
  // 3, which is enough for a copy; missing frame 8 starts again at 1.
  if (e.lastUsed != frame) e.streak = e.lastUsed == frame - 1 ? e.streak + 1 : 1;
  e.lastUsed = frame;
  if (e.copy) {
    opaque = e.opaque;
    alpha = e.alpha.empty() ? nullptr : &e.alpha;
    return e.copy.get();
  }
  // When the budget has no room the draw stays direct; no other copy is pushed out for it here.
  wanted = (e.streak >= kStreakForCopy || NeighbourShown(r, frame)) && total() + 4ll * r.width * r.height <= kMaxTotalBytes;
  return nullptr;
}

// Tries the eight sizes within one pixel: a tile 65 wide gets its copy at once if the one 64 wide
// was shown in this frame or the last. Using find keeps these probes from adding entries.
bool ShownCopies::NeighbourShown(const Request& r, long frame) const {
  for (int dw = -1; dw <= 1; ++dw) {
    for (int dh = -1; dh <= 1; ++dh) {
      if (dw == 0 && dh == 0) continue;
      Request other = r;
      other.width += dw, other.height += dh;
      auto it = entries_.find(KeyOf(other));
      if (it != entries_.end() && it->second.copy && it->second.lastUsed >= frame - 1) return true;
    }
  }
  return false;
}

SDL_Texture* ShownCopies::Make(SDL_Renderer* renderer, SDL_Texture* source, const Request& r, long frame, bool& opaque,
                               const AlphaMap*& alpha) {
  Key key = KeyOf(r);
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  // For an output of 1920 by 1080 the limit is 4147200 pixels. If the output size is unknown it is
  // 0, and no copy is made.
  if (static_cast<long long>(r.width) * r.height > kMaxScreensPerCopy * static_cast<long long>(ow) * oh) return nullptr;
  Entry& e = it->second;
  if (!source || !Fill(renderer, source, r, e)) {
    e.streak = 0;  // try again later rather than every draw
    return nullptr;
  }
  // Only the size is stripped, so tint and mirroring must match too. After a copy 100 wide is
  // made, an idle one of the same height stays at 99 and goes at 98; the new one differs by 0 and
  // stays.
  Key part = PartOf(key);
  for (auto other = entries_.begin(); other != entries_.end();) {
    const Key& k = other->first;
    bool superseded = other->second.copy && other->second.lastUsed < frame && PartOf(k) == part &&
                      (std::abs(WidthOf(k) - r.width) > 1 || std::abs(HeightOf(k) - r.height) > 1);
    // The iterator moves on before its node is erased. Erasing leaves references to other entries
    // valid, so e can still be used below.
    if (superseded) Erase(other++);
    else ++other;
  }
  opaque = e.opaque;
  alpha = e.alpha.empty() ? nullptr : &e.alpha;
  return e.copy.get();
}

void ShownCopies::Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  total() -= it->second.bytes;
  entries_.erase(it);
}

void ShownCopies::DropUnused(long before) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    // Up to 128 by 128 pixels counts as small, since that takes 65536 bytes. Entries that never
    // got a copy do not.
    bool small = e.copy && e.bytes <= kSmallCopyBytes;
    if (e.lastUsed < (small ? before - kSmallKeepFrames : before)) Erase(it++);
    else ++it;
  }
}

void ShownCopies::Clear() {
  // The total outlives this object, so the bytes must be given back here, also when the destructor
  // calls this.
  for (auto& [key, e] : entries_) total() -= e.bytes;
  entries_.clear();
}

}  // namespace eng
