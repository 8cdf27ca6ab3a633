/*
 * Points the engine's assets folder at a temporary tree and registers a small text loader, so a
 * test can write files and load them through the real asset system.
 */
#include "support/TempAssets.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/assets/PackagedFile.hpp"
#include "engine/log/Log.hpp"

const eng::AssetType* RegisterNoteType() {
  return eng::RegisterAssetType<Note>("Note", {".txt"}, [](const std::filesystem::path& file, const std::string& path) {
    std::string text;
    if (!eng::ReadWholeFile(file, text) || text == "broken") {
      eng::LogError("note " + file.string() + " cannot be read");
      return std::shared_ptr<Note>();
    }
    return std::make_shared<Note>(Note{text, path});
  });
}

TempAssets::TempAssets() {
  // Both subfolders exist before the engine is told of the folder, even when a test writes nothing
  // into them.
  std::filesystem::create_directories(dir / "assets" / "resources");
  std::filesystem::create_directories(dir / "assets" / "catalog");
  eng::folders::SetAssetsFolder(dir / "assets");
  RegisterNoteType();
  // Comes after the folder switch, so an asset cached from an earlier folder is not served for the
  // same path.
  eng::Assets::Reset();
}

void TempAssets::Resource(const std::filesystem::path& relative, std::string_view text) const {
  dir.Write(std::filesystem::path("assets") / "resources" / relative, text);
}

void TempAssets::Catalog(const std::filesystem::path& relative, std::string_view text) const {
  dir.Write(std::filesystem::path("assets") / "catalog" / relative, text);
}
