/*
 * Holds the data and assets roots and derives the other folders from them. The subfolders are
 * built on each call, so they follow a later SetAssetsFolder at once. The data folder is settled
 * on first use if nobody has set it.
 */
#include "engine/assets/Folders.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.hpp"

namespace eng::folders {

namespace {
std::filesystem::path& dataDir() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& assetsDir() {
  // Relative, so until it is set the assets are looked for below the current directory.
  static std::filesystem::path p = "assets";
  return p;
}
}  // namespace

void SetDataFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) LogError("cannot create data folder " + dir.string() + ": " + ec.message());
  // Stored even when creation failed; the error is logged and the caller is not told.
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

std::filesystem::path DefaultDataFolder() {
  // An empty variable counts as unset. The current directory serves only when neither variable has
  // a value.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "urgecat";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "urgecat";
  return std::filesystem::current_path() / "urgecat-data";
}

}  // namespace eng::folders
