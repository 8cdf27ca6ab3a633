#include "engine/audio/SoundFileLength.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/assets/PackagedFile.hpp"
#include "engine/audio/WavChunks.hpp"

namespace eng {
namespace {

// The top byte is widened first, because shifting a promoted int by 24 could reach its sign bit.
uint32_t ReadLe32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

uint64_t ReadLe64(const unsigned char* p) { return ReadLe32(p) | uint64_t(ReadLe32(p + 4)) << 32; }

bool WavLength(const std::string& bytes, float& seconds, std::string& error) {
  // SDL allocates what the data chunk claims: the claims are checked against the bytes first.
  if (!CheckWavChunks(bytes, error)) return false;
  // SDL decodes every WAV flavour (PCM, float, ADPCM) and checks the chunks' content for us.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  if (frameBytes <= 0 || wavFormat.freq <= 0) {
    error = "WAV file without a usable format";
    return false;
  }
  seconds = static_cast<float>(static_cast<double>(length / frameBytes) / wavFormat.freq);
  return true;
}

// An Ogg Vorbis stream: the rate is in the identification header of the first page, the
// number of samples is the granule position of the last page.
bool OggLength(const std::string& text, float& seconds, std::string& error) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  if (size < 28) return error = "truncated OGG file", false;
  // Byte 26 counts the one-byte segment entries after the 27-byte page header; with 1 entry the
  // packet starts at 28 and its rate at 40.
  size_t packet = 27 + bytes[26];
  if (packet + 16 > size || bytes[packet] != 1 || std::memcmp(bytes + packet + 1, "vorbis", 6) != 0)
    return error = "OGG file without a Vorbis stream", false;
  uint32_t rate = ReadLe32(bytes + packet + 12);
  if (rate == 0) return error = "OGG file with a sample rate of 0", false;
  // Searches backwards from the last offset where a whole page header fits: for 100 bytes that is
  // 73, so the read at +6 stays inside.
  for (size_t at = size - 27 + 1; at-- > 0;) {
    if (std::memcmp(bytes + at, "OggS", 4) != 0) continue;
    uint64_t samples = ReadLe64(bytes + at + 6);
    if (samples == ~uint64_t{0}) continue;  // a page where no packet ends
    seconds = static_cast<float>(static_cast<double>(samples) / rate);
    return true;
  }
  return error = "OGG file without a final page", false;
}

}  // namespace

bool ReadSoundFileLength(const std::filesystem::path& file, float& seconds, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return error = "cannot read the file", false;
  return ReadSoundLength(bytes, seconds, error);
}

bool ReadSoundLength(const std::string& bytes, float& seconds, std::string& error) {
  if (LooksLikeWav(bytes)) return WavLength(bytes, seconds, error);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return OggLength(bytes, seconds, error);
  error = "not a WAV or OGG file";
  return false;
}

}  // namespace eng
