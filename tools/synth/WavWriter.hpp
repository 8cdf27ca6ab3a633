#pragma once
// Writes 16-bit PCM WAV files.
#include <filesystem>
#include <string>

#include "AudioBuffer.hpp"

namespace synth {

// Samples beyond -1..1 are clipped. False with `error` filled when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error);

}  // namespace synth
