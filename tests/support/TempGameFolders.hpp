#pragma once
// A temporary writable data folder ("data") and shipped assets folder ("assets", with its
// packaged tables in "assets/data"), made the engine's folders on construction. They are
// not switched back afterwards: reading the old data folder could create the user's real one.
#include <filesystem>
#include <string_view>

#include "support/TempDir.hpp"

class TempGameFolders {
 public:
  TempGameFolders();

  const TempDir& Dir() const { return dir; }
  std::filesystem::path DataFolder() const { return dir / "data"; }
  std::filesystem::path PackagedFolder() const { return dir / "assets" / "data"; }

  // A file of the writable folder / of the packaged folder.
  void Stored(const std::filesystem::path& name, std::string_view text) const { dir.Write("data" / name, text); }
  void Packaged(const std::filesystem::path& name, std::string_view text) const {
    dir.Write(std::filesystem::path("assets") / "data" / name, text);
  }

 private:
  TempDir dir;
};
