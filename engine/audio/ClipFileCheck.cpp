/*
 * Decides whether a sound file may go to a decoder. CheckClipFile looks at the file alone;
 * CheckMadeByBuild compares files below the generated catalogue with the build's manifest, which
 * is read on first need and kept. Both fill the reason only when they return false.
 */
#include "engine/audio/ClipFileCheck.hpp"

#include <map>
#include <mutex>
#include <optional>

#include "engine/assets/BuildManifest.hpp"
#include "engine/assets/RegularFile.hpp"
#include "engine/audio/ClipCatalog.hpp"
#include "engine/audio/WavChunks.hpp"
#include "engine/log/Log.hpp"

namespace eng::audio {
namespace {

bool Below(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // Purely lexical: below gen/catalog, "gen/catalog/a/../b.wav" gives "b.wav" and counts, while
  // "gen/catalog/../x.wav" gives "../x.wav" and does not. The empty test must come first, since
  // begin() of an empty path cannot be dereferenced.
  const std::filesystem::path rel = file.lexically_normal().lexically_relative(folder.lexically_normal());
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Read once per folder; a folder without one is told once and its files go unchecked.
const BuildManifest* ManifestOf(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::optional<BuildManifest>> manifests;
  std::lock_guard lock(mutex);
  // The entry starts empty and stays so when reading fails, so a folder is not tried again in this
  // process. Map nodes do not move and none is erased, so the returned pointer outlives the lock.
  auto [it, added] = manifests.try_emplace(folder);
  if (added) {
    BuildManifest m;
    std::string error;
    if (m.Read(folder, error)) it->second = std::move(m);
    else LogWarning("the sounds in " + folder.string() + " are played unchecked: " + error);
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace

bool CheckClipFile(const std::filesystem::path& file, std::string& why) {
  RegularFile f;
  if (!f.Open(file, why)) return false;
  char head[12] = {};
  if (f.size() >= sizeof head && !f.ReadAt(0, head, sizeof head)) return why = "cannot be read", false;
  // WAV is told by content, not extension; other formats skip the chunk check.
  if (!LooksLikeWav(std::string_view(head, sizeof head))) return true;
  return CheckWavChunks([&f](std::uint64_t at, void* out, std::size_t n) { return f.ReadAt(at, out, n); }, f.size(), why);
}

bool CheckMadeByBuild(const std::filesystem::path& file, std::string& why) {
  const std::filesystem::path made = GeneratedFolder() / "catalog";
  if (!Below(file, made)) return true;
  const BuildManifest* manifest = ManifestOf(made);
  if (!manifest) return true;
  std::string bytes;
  if (!ReadRegularFile(file, bytes, why)) return false;
  switch (manifest->Check(file, bytes)) {
    case BuildManifest::Verdict::Matches: return true;
    case BuildManifest::Verdict::Unlisted: return why = "not among the files the build made", false;
    case BuildManifest::Verdict::Differs: break;
  }
  return why = "not the file the build made (its size or checksum differs)", false;
}

}  // namespace eng::audio
