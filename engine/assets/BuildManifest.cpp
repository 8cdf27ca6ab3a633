/*
 * Hashes the files below a folder into a sorted text list and later compares file contents with
 * that list. Write and Read both find the list through FileFor, which puts it beside the folder,
 * so it never lists itself. Check looks only at entries the last Read loaded; before one, every
 * file is Unlisted.
 */
#include "engine/assets/BuildManifest.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/RegularFile.hpp"

namespace eng {

std::uint64_t ContentChecksum(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  // Unsigned overflow wraps modulo 2^64, which the hash relies on.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::filesystem::path BuildManifest::FileFor(const std::filesystem::path& folder) {
  std::filesystem::path file = folder.lexically_normal();
  // A trailing slash leaves no filename: "out/sounds/" becomes "out/sounds", then
  // "out/sounds.sums".
  if (!file.has_filename()) file = file.parent_path();
  file += ".sums";
  return file;
}

bool BuildManifest::Write(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::string> lines;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string bytes, why;
    if (!ReadRegularFile(it->path(), bytes, why)) return error = it->path().string() + ": " + why, false;
    char head[64];
    std::snprintf(head, sizeof head, "%016" PRIx64 " %zu ", ContentChecksum(bytes), bytes.size());
    lines.push_back(head + it->path().lexically_relative(folder).generic_string());
  }
  if (ec) return error = folder.string() + ": " + ec.message(), false;
  // Directory order is unspecified; sorting gives unchanged files an identical manifest.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return WriteFileAtomically(FileFor(folder), text, error);
}

bool BuildManifest::Read(const std::filesystem::path& folder, std::string& error) {
  folder_ = folder;
  // Cleared before reading, so an unreadable manifest leaves no entries from an earlier folder.
  entries_.clear();
  std::string text, why;
  const std::filesystem::path file = FileFor(folder);
  if (!ReadRegularFile(file, text, why)) return error = file.string() + ": " + why, false;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    Entry e;
    int used = 0;
    // %n is not counted in the result, hence 2; it marks where the path starts, so paths may
    // contain spaces.
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %" SCNu64 " %n", &e.checksum, &e.size, &used) != 2 || used <= 0 ||
        static_cast<size_t>(used) >= line.size())
      return error = file.string() + ": line " + std::to_string(number) + " is not \"checksum size path\"", false;
    entries_[line.substr(static_cast<size_t>(used))] = e;
  }
  return true;
}

BuildManifest::Verdict BuildManifest::Check(const std::filesystem::path& file, std::string_view bytes) const {
  // Both sides are normalised to match Write's keys: "out/sounds/./ui/a.ogg" under "out/sounds"
  // gives "ui/a.ogg".
  const std::string key = file.lexically_normal().lexically_relative(folder_.lexically_normal()).generic_string();
  auto it = entries_.find(key);
  if (it == entries_.end()) return Verdict::Unlisted;
  // A different size settles it without hashing.
  return it->second.size == bytes.size() && it->second.checksum == ContentChecksum(bytes) ? Verdict::Matches : Verdict::Differs;
}

}  // namespace eng
