#pragma once
// Rasterised vector pictures kept in the data folder, so a later launch (and a level entered
// again) reads pixels back instead of rasterising them: the menu's pictures cost tens of
// milliseconds to rasterise and a few to read. A file is keyed by the picture's content, its
// raster size and the rasteriser's version, so an edited picture or a new library is never
// served stale. A broken, truncated or foreign file (or no regular file at all) is removed with
// a warning and written again; nothing in it can crash or stall the game. Files are written on
// a worker thread, which rasterises the picture again rather than have the caller copy its
// pixels (compressed, with a checksum), and the oldest go when the folder grows past its
// budget. A second, read-only folder holds rasters made when the game was built: the first
// screens at common window sizes, for a first launch.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/render/SdlPtr.hpp"

namespace eng {

class RasterCache {
 public:
  static RasterCache& Get();
  ~RasterCache();

  // An empty folder turns the cache off (headless runs and tests leave it off).
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  void SetShippedFolder(const std::filesystem::path& folder) { shipped_ = folder; }
  void SetBudget(uint64_t bytes) { budget_ = bytes; }
  // Larger rasters are not stored: the worker rasterises a picture again to store it, which
  // would raise the game's peak memory by as much (a backdrop at its shown size, 15 MB at
  // 2560x1440). Shipped rasters cover the first screens whatever their size.
  void SetWriteLimit(uint64_t bytes) { writeLimit_ = bytes; }
  uint64_t writeLimit() const { return writeLimit_; }
  // zstd's level: fast at run time; the build, writing once for every install, packs harder.
  void SetCompression(int level) { compression_ = level; }

  // `document` (the bytes of the SVG file `name`) at width x height: read back when stored,
  // else rasterised and queued to be stored. Null with `error` filled when it cannot be drawn.
  SurfacePtr Rasterise(std::string_view name, std::string_view document, int width, int height, std::string& error);
  void Flush();  // waits until every queued raster is written
  // Drops the rasters not yet being written and waits for the one that is: a quitting game
  // does not wait for its cache (a later launch makes what is missing).
  void Abandon();
  long hits() const { return hits_; }  // rasters read back so far

  static std::string FileName(std::string_view document, int width, int height);

 private:
  struct Job {
    std::filesystem::path file;
    uint64_t hash;
    std::string document;
    int width, height;
  };
  // A file that fails is removed from the own folder, passed over in the shipped one; both say why.
  SurfacePtr Find(const std::filesystem::path& file, uint64_t hash, int width, int height, bool ownFolder);
  static SurfacePtr Read(const std::filesystem::path& file, uint64_t hash, int width, int height, size_t want,
                         std::string& fault);
  void Work();
  void Write(const Job& job);
  void KeepWithinBudget(const std::filesystem::path& folder);

  std::filesystem::path folder_, shipped_;
  uint64_t budget_ = 96ull << 20;
  uint64_t writeLimit_ = 4ull << 20;
  int compression_ = 1;
  long hits_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool busy_ = false, stopping_ = false;
  std::thread worker_;
};

}  // namespace eng
