/*
 * Creates the packaged folder up front but only names the data folder to the engine, without
 * creating it here.
 */
#include "support/TempGameFolders.hpp"

#include "engine/assets/Folders.hpp"

TempGameFolders::TempGameFolders() {
  std::filesystem::create_directories(PackagedFolder());
  eng::folders::SetDataFolder(DataFolder());
  eng::folders::SetAssetsFolder(dir / "assets");
}
