#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Paths given to its helpers are relative to it; parent folders are created.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return root; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return root / relative; }

  void Write(const std::filesystem::path& relative, std::string_view text) const;
  // The whole file, or nothing when it does not exist or cannot be read.
  std::optional<std::string> Read(const std::filesystem::path& relative) const;
  bool Exists(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path root;
};
