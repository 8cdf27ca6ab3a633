#pragma once
// Checksums of the files the build made itself (the sounds it synthesised and encoded),
// written beside them at build time and checked before a decoder sees such a file: a damaged
// music file can crash the system's decoder, which no check of ours inside it could stop.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// FNV-1a, 64 bits: finds damage, not forgery.
std::uint64_t ContentChecksum(std::string_view bytes);

class BuildManifest {
 public:
  // The manifest's file beside the folder it describes: "<folder>.sums".
  static std::filesystem::path FileFor(const std::filesystem::path& folder);
  // Lists every regular file below `folder` with its size and checksum.
  [[nodiscard]] static bool Write(const std::filesystem::path& folder, std::string& error);
  // False with `error` when the manifest cannot be read or parsed.
  [[nodiscard]] bool Read(const std::filesystem::path& folder, std::string& error);

  enum class Verdict { Matches, Unlisted, Differs };
  // `bytes` are the content of `file`, a file below the folder read.
  Verdict Check(const std::filesystem::path& file, std::string_view bytes) const;

 private:
  struct Entry {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
  };
  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> entries_;  // by path below the folder, "/"-separated
};

}  // namespace eng
