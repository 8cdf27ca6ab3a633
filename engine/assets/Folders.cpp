/*
 * Keeps the data, cache and assets paths in function-local statics and derives the other folders
 * from them on each call. The setters replace a path; only the data folder is created on disk, and
 * it falls back to a default when read while unset. Nothing here locks, so the paths must be set
 * before other threads read them.
 */
#include "engine/assets/Folders.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.hpp"

namespace eng::folders {

namespace {
// Built on the first call, so static initialisers elsewhere can use it whatever their order.
std::filesystem::path& dataDir() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& cacheDir() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& assetsDir() {
  // Relative, so until SetAssetsFolder is called it depends on the working directory.
  static std::filesystem::path p = "assets";
  return p;
}
}  // namespace

void SetDataFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure is only logged: the path is still stored, so DataFolder does not go back to the
  // default.
  if (ec) LogError("cannot create data folder " + dir.string() + ": " + ec.message());
  dataDir() = dir;
}

void SetAssetsFolder(const std::filesystem::path& dir) { assetsDir() = dir; }

const std::filesystem::path& DataFolder() {
  if (dataDir().empty()) SetDataFolder(DefaultDataFolder());
  return dataDir();
}
const std::filesystem::path& AssetsFolder() { return assetsDir(); }
std::filesystem::path PackagedDataFolder() { return assetsDir() / "data"; }
std::filesystem::path ResourcesFolder() { return assetsDir() / "resources"; }
std::filesystem::path CatalogFolder() { return assetsDir() / "catalog"; }
std::filesystem::path ScenesFolder() { return assetsDir() / "scenes"; }

void SetCacheFolder(const std::filesystem::path& dir) { cacheDir() = dir; }
const std::filesystem::path& CacheFolder() { return cacheDir(); }

namespace {
// An XDG variable counts only when it holds an absolute path; else ~/<fallback>/urgecat.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback,
                                const char* lastResort) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / "urgecat";
  // For the data folder, HOME=/home/a gives /home/a/.local/share/urgecat; without HOME, a folder
  // in the working directory serves.
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / fallback / "urgecat";
  return std::filesystem::current_path() / lastResort;
}
}  // namespace

std::filesystem::path DefaultDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share", "urgecat-data"); }
void DropOldCacheFromDataFolder() {
  // With the cache in the data folder itself, rasters/ may still be in use.
  if (cacheDir().empty() || cacheDir() == DataFolder()) return;
  std::error_code ec;
  auto old = DataFolder() / "rasters";
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(old, ec))) return;
  std::filesystem::remove_all(old, ec);
  if (ec) LogWarning("cannot remove the old picture cache " + old.string() + ": " + ec.message());
  else Log("removed the old picture cache " + old.string() + " (the cache now lives in " + cacheDir().string() + ")");
}

std::filesystem::path DefaultCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache", "urgecat-cache"); }

}  // namespace eng::folders
