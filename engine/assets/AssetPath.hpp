#pragma once
// Asset paths and addresses name files below a root folder, with '/' between the parts and
// without the extension ("UI/Canvas"). They come from data files, so anything that could
// reach outside the root is refused.
#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

class AssetType;

// Relative, '/'-separated, no empty, "." or ".." parts, no '\\' or NUL.
bool IsSafeAssetPath(std::string_view path);

// The first regular file for `path` of that type: root by root, and within a root the
// path as given when it already ends in one of the type's extensions, then the path with
// each extension in turn. Empty when none exists. `path` must be safe.
std::filesystem::path FindAssetFile(const std::vector<std::filesystem::path>& roots, std::string_view path,
                                    const AssetType& type);

}  // namespace eng
