#pragma once
// Where the game's files live: the writable data folder (saves, log) and the shipped assets
// (read-only). Set once at start-up from the command line.
#include <filesystem>
#include <string>

namespace eng::folders {

void SetDataFolder(const std::filesystem::path& dir);  // created when missing
// The shipped assets root; read-only, not checked here (App::Init checks it).
void SetAssetsFolder(const std::filesystem::path& dir);

// Set by App::Init; DataFolder falls back to the default one when asked before. The
// references stay valid until the next Set; AssetsFolder is empty until set.
const std::filesystem::path& DataFolder();    // writable
const std::filesystem::path& AssetsFolder();  // shipped root
std::filesystem::path PackagedDataFolder();   // <assets>/data, read-only tables
std::filesystem::path ResourcesFolder();      // <assets>/resources, loaded by path
std::filesystem::path CatalogFolder();        // <assets>/catalog, loaded by address
std::filesystem::path ScenesFolder();         // <assets>/scenes

// The default data folder: $XDG_DATA_HOME/urgecat, else ~/.local/share/urgecat.
std::filesystem::path DefaultDataFolder();

// Files the game can make again (the picture cache). Not created here; empty until set.
void SetCacheFolder(const std::filesystem::path& dir);
const std::filesystem::path& CacheFolder();
// The default cache folder: $XDG_CACHE_HOME/urgecat, else ~/.cache/urgecat.
std::filesystem::path DefaultCacheFolder();
// Earlier versions kept the picture cache in the data folder's rasters/: once the cache
// lives elsewhere, that folder is only dead weight and goes (a link there is left alone).
void DropOldCacheFromDataFolder();

}  // namespace eng::folders
