#include "engine/render/RasterCache.hpp"

#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/RegularFile.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/ImageSource.hpp"

namespace eng {

namespace {

constexpr char kMagic[8] = {'U', 'R', 'G', 'R', 'A', 'S', 'T', '1'};
constexpr uint32_t kStoredFormat = SDL_PIXELFORMAT_ARGB8888;
const char* const kExtension = ".raster";

struct Header {
  char magic[8];
  uint64_t hash;
  uint32_t width, height, format;
  uint32_t reserved;
  uint64_t payload;  // compressed bytes that follow
};

// FNV-1a over the picture and the rasteriser's version: a new SDL_image may draw differently.
uint64_t KeyHash(std::string_view document) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  const SDL_version* v = IMG_Linked_Version();
  mix(v, sizeof *v);
  mix(kMagic, sizeof kMagic);
  mix(document.data(), document.size());
  return h;
}

// SDL clears a new surface's pixels; one about to be overwritten whole (16 MB for a 2716x1528
// picture) need not be, and the clearing cost more than reading the file.
SurfacePtr UnclearedSurface(int width, int height, uint32_t format) {
  size_t pitch = static_cast<size_t>(width) * 4;
  void* pixels = SDL_SIMDAlloc(pitch * height);
  if (!pixels) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, static_cast<int>(pitch), format));
  if (!s) {
    SDL_SIMDFree(pixels);
    return nullptr;
  }
  s->flags = (s->flags & ~SDL_PREALLOC) | SDL_SIMD_ALIGNED;  // SDL_FreeSurface frees them so
  return s;
}

// Stored in the format textures are made in, so reading one back needs no conversion. The
// rasteriser's own format differs only in the order of red and blue: swapped in place.
bool ToStoredFormat(SurfacePtr& s) {
  if (s->format->format == kStoredFormat) return true;
  if (s->format->format == SDL_PIXELFORMAT_ABGR8888 && SDL_BYTEORDER == SDL_LIL_ENDIAN && s->pitch == s->w * 4) {
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (size_t i = 0, n = static_cast<size_t>(s->w) * s->h * 4; i < n; i += 4) std::swap(p[i], p[i + 2]);
    return true;
  }
  s.reset(SDL_ConvertSurfaceFormat(s.get(), kStoredFormat, 0));
  return s != nullptr;
}

void Discard(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace

RasterCache& RasterCache::Get() {
  static RasterCache* c = new RasterCache();  // outlives statics that rasterise at exit
  return *c;
}

RasterCache::~RasterCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RasterCache::SetFolder(const std::filesystem::path& folder) {
  Flush();
  folder_ = folder;
  // Written into on a worker: a link in the data folder would have rasters written elsewhere.
  // It is replaced by a folder of the game's own (the link goes, not what it points to).
  std::error_code ec;
  if (!folder_.empty() && std::filesystem::is_symlink(folder_, ec)) {
    LogWarning("picture cache: " + folder_.string() + " is a symbolic link; it is replaced by a folder");
    std::filesystem::remove(folder_, ec);
  }
  // Writes cut short when a process ended leave their temporaries behind.
  for (auto it = std::filesystem::directory_iterator(folder_, ec);
       !folder_.empty() && !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (IsAtomicWriteTemporary(it->path())) Discard(it->path());
}

std::string RasterCache::FileName(std::string_view document, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(KeyHash(document)), width, height);
  return name + std::string(kExtension);
}

SurfacePtr RasterCache::Rasterise(std::string_view name, std::string_view document, int width, int height, std::string& error) {
  if (folder_.empty()) return RasteriseDocument(document, width, height, error);
  std::string stored = FileName(document, width, height);
  uint64_t hash = KeyHash(document);
  if (SurfacePtr s = Find(folder_ / stored, hash, width, height, true)) return s;
  if (!shipped_.empty())
    if (SurfacePtr s = Find(shipped_ / stored, hash, width, height, false)) return s;
  URGE_VERBOSE("picture cache: rasterising " + std::string(name) + " at " + std::to_string(width) + "x" + std::to_string(height));
  SurfacePtr s = RasteriseDocument(document, width, height, error);
#ifdef __EMSCRIPTEN__
  return s;  // storing needs the worker thread a browser page does not have: shipped rasters only
#endif
  if (!s || static_cast<uint64_t>(width) * height * 4 > writeLimit_) return s;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Job{folder_ / stored, hash, std::string(document), width, height});
    if (!worker_.joinable()) worker_ = std::thread(&RasterCache::Work, this);
  }
  wake_.notify_one();
  return s;
}

SurfacePtr RasterCache::Find(const std::filesystem::path& file, uint64_t hash, int width, int height, bool ownFolder) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return nullptr;  // not made yet
  const size_t want = static_cast<size_t>(width) * height * 4;
  std::string fault;
  SurfacePtr s = Read(file, hash, width, height, want, fault);
  if (s) {
    if (ownFolder) std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);  // recently used
    ++hits_;
    return s;
  }
  if (!ownFolder) {
    // Shipped with the game: read-only, so it is only passed over.
    LogWarning("picture cache: " + file.string() + " is skipped: " + fault);
    return nullptr;
  }
  LogWarning("picture cache: " + file.string() + " is removed and made again: " + fault);
  Discard(file);
  return nullptr;
}

SurfacePtr RasterCache::Read(const std::filesystem::path& file, uint64_t hash, int width, int height, size_t want,
                             std::string& fault) {
  // Never more than the raster compressed at worst: a header cannot make it read a huge file.
  const uint64_t most = sizeof(Header) + ZSTD_compressBound(want);
  RegularFile in;
  // A link would let a file outside the folder stand in for a raster.
  if (!in.Open(file, fault, false, most)) return nullptr;
  Header h{};
  if (in.size() < sizeof h || !in.ReadAt(0, &h, sizeof h)) return fault = "truncated", nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fault = "not a raster", nullptr;
  if (h.hash != hash || h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height))
    return fault = "made of another picture or size", nullptr;
  if (h.format != kStoredFormat) return fault = "pixels in another format", nullptr;
  if (h.payload != in.size() - sizeof h) return fault = "its length does not match the file's", nullptr;
  SurfacePtr s = UnclearedSurface(width, height, h.format);
  if (!s || static_cast<size_t>(s->pitch) != static_cast<size_t>(width) * 4) return fault = "no memory for it", nullptr;
  std::string payload(h.payload, '\0');
  if (!in.ReadAt(sizeof h, payload.data(), payload.size())) return fault = "truncated", nullptr;
  // The frame carries a checksum of its content: a damaged file fails here.
  size_t got = ZSTD_decompress(s->pixels, want, payload.data(), payload.size());
  if (ZSTD_isError(got) || got != want) return fault = "damaged", nullptr;
  return s;
}

void RasterCache::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RasterCache::Abandon() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  Flush();
}

void RasterCache::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    Write(job);
#ifdef __GLIBC__
    malloc_trim(0);  // the raster was freed in this thread's own heap, which nothing else reuses
#endif
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

void RasterCache::Write(const Job& job) {
  std::string error;
  SurfacePtr s = RasteriseDocument(job.document, job.width, job.height, error);
  if (s && !ToStoredFormat(s)) return;
  if (!s || s->pitch != job.width * 4) return;
  ZSTD_CCtx* ctx = ZSTD_createCCtx();
  if (!ctx) return;
  ZSTD_CCtx_setParameter(ctx, ZSTD_c_compressionLevel, compression_);
  ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1);
  // Streamed through a small buffer: the output only ever takes the compressed size, and this
  // worker adds no more than the one raster to the game's memory.
  std::string out(sizeof(Header), '\0');
  char chunk[1 << 16];
  ZSTD_inBuffer in{s->pixels, static_cast<size_t>(s->pitch) * job.height, 0};
  size_t left = 0;
  do {
    ZSTD_outBuffer ob{chunk, sizeof chunk, 0};
    left = ZSTD_compressStream2(ctx, &ob, &in, ZSTD_e_end);
    if (ZSTD_isError(left)) break;
    out.append(chunk, ob.pos);
  } while (left != 0);
  ZSTD_freeCCtx(ctx);
  if (ZSTD_isError(left)) return;
  s.reset();
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.hash = job.hash;
  h.width = static_cast<uint32_t>(job.width);
  h.height = static_cast<uint32_t>(job.height);
  h.format = kStoredFormat;
  h.payload = out.size() - sizeof h;
  std::memcpy(out.data(), &h, sizeof h);
  std::error_code ec;
  std::filesystem::create_directories(job.file.parent_path(), ec);
  if (std::filesystem::is_symlink(job.file.parent_path(), ec)) return;  // made a link since SetFolder
  if (!WriteFileAtomically(job.file, out, error)) {
    LogWarning("picture cache: " + error);
    return;
  }
  KeepWithinBudget(job.file.parent_path());
}

// The least recently used files go first.
void RasterCache::KeepWithinBudget(const std::filesystem::path& folder) {
  struct Entry {
    std::filesystem::file_time_type used;
    uint64_t size;
    std::filesystem::path file;
  };
  std::vector<Entry> entries;
  uint64_t total = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != kExtension || !it->is_regular_file(ec)) continue;
    Entry e{it->last_write_time(ec), it->file_size(ec), it->path()};
    total += e.size;
    entries.push_back(std::move(e));
  }
  if (total <= budget_) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& e : entries) {
    if (total <= budget_) break;
    Discard(e.file);
    total -= e.size;
  }
}

}  // namespace eng
