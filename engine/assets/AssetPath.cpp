/*
 * Checks the form of asset paths and finds the file for one by trying each root folder in turn
 * with the type's extensions.
 */
#include "engine/assets/AssetPath.hpp"

#include <string>
#include <system_error>

#include "engine/assets/AssetType.hpp"

namespace eng {

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash yield one last empty part, so "a/" is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {
bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
bool endsWith(std::string_view text, std::string_view tail) {
  // Strictly longer, so a bare ".png" does not count as having the extension.
  return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}
}  // namespace

std::filesystem::path FindAssetFile(const std::vector<std::filesystem::path>& roots, std::string_view path,
                                    const AssetType& type) {
  const std::string relative(path);
  // An earlier root wins, even when it matches only with an added extension. The path as given is
  // tried before "name" becomes "name.png".
  for (const std::filesystem::path& root : roots) {
    for (const std::string& ext : type.extensions()) {
      if (endsWith(relative, ext) && isFile(root / relative)) return root / relative;
    }
    for (const std::string& ext : type.extensions()) {
      std::filesystem::path file = root / (relative + ext);
      if (isFile(file)) return file;
    }
  }
  return {};
}

}  // namespace eng
