#pragma once
// Asset-system tests: a temporary assets folder made the engine's and a small text asset type
// ("Note", read from .txt files). Step frames with StepFrame (Frames.hpp), which runs the
// asset tick as the App does.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetType.hpp"
#include "support/TempDir.hpp"

// A text file as an asset. A file whose text is "broken" cannot be read: the loader logs an
// error naming the file and gives nothing, as real loaders do.
struct Note {
  std::string text;
  std::string path;  // the asset path it was asked for
};

// Registers Note (".txt") and returns its handle.
const eng::AssetType* RegisterNoteType();

class TempAssets {
 public:
  TempAssets();  // also registers Note and empties the asset cache

  // Files below <assets>/resources, <assets>/catalog, or anywhere in the folder.
  void Resource(const std::filesystem::path& relative, std::string_view text) const;
  void Catalog(const std::filesystem::path& relative, std::string_view text) const;
  void File(const std::filesystem::path& relative, std::string_view text) const { dir.Write(relative, text); }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return dir / relative; }

 private:
  TempDir dir;
};
