/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it
 * in one go. The sizes in the header are worked out from the sample count beforehand, so nothing
 * has to be patched later.
 */
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

// Low byte first, as RIFF requires on any machine: 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(buffer.channels);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out the first 8 bytes, hence 36 and not 44.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(buffer.sampleRate));
  Put32(out, static_cast<uint32_t>(buffer.sampleRate) * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : buffer.samples) {
    // Clamping comes first, since a larger value would wrap round in 16 bits. Full scale is 32767
    // both ways, so -1 becomes -32767.
    long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (!stream || !stream.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace synth
