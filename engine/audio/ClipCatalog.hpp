#pragma once
// Audio clips by address, at once (scene and template files name clips this way; background
// loads go through Assets::LoadAddressAsync<AudioClip>). An address is a file's path below a
// catalogue root without the extension, looked for first among the files made at build time
// (<generated>/catalog), then in the asset system's catalogue roots; ".wav" before ".ogg".
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace eng::audio {

// Where the build writes generated assets; the build sets the default.
void SetGeneratedFolder(const std::filesystem::path& dir);
// The folder in use: the one set, else the build's default.
const std::filesystem::path& GeneratedFolder();

// The file for `address`; empty when there is none or the address leaves the catalogue.
std::filesystem::path FindClipFile(std::string_view address);

// A clip shared with every other holder of the same address. Unknown address or broken
// file: an error naming it, nullptr.
std::shared_ptr<AudioClip> LoadClipAtAddress(std::string_view address);

}  // namespace eng::audio
