#pragma once
// The playing length of a WAV or OGG Vorbis file, found without an audio device.
#include <filesystem>
#include <string>

namespace eng {

// False with `error` filled when the file is not a readable WAV or OGG Vorbis file.
[[nodiscard]] bool ReadSoundFileLength(const std::filesystem::path& file, float& seconds, std::string& error);
// The same for a file's bytes.
[[nodiscard]] bool ReadSoundLength(const std::string& bytes, float& seconds, std::string& error);

}  // namespace eng
