#pragma once
// What a sound file must pass before any decoder sees it: a regular file of sane size, WAV
// chunk sizes within the file, and for a file the build made (below <generated>/catalog) the
// size and checksum the build wrote down for it.
#include <filesystem>
#include <string>

namespace eng::audio {

// False with the reason in `why` when `file` must not be decoded: not a regular file, too
// large, or WAV chunks claiming more than the file holds.
bool CheckClipFile(const std::filesystem::path& file, std::string& why);
// False with the reason in `why` when `file` lies below <generated>/catalog and is not what the
// build made there (another size or checksum, or no file the build made at all).
bool CheckMadeByBuild(const std::filesystem::path& file, std::string& why);

}  // namespace eng::audio
