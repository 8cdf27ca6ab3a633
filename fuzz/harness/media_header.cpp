// Sound files' headers (WAV through SDL, OGG Vorbis by our own page walk) and SVG sizes:
// a length or size, or an error; never a read outside the bytes.
#include <cmath>

#include "engine/audio/SoundFileLength.hpp"
#include "engine/render/ImageSource.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string bytes = fuzz::Text(data, size);
  float seconds = 0;
  std::string error;
  if (eng::ReadSoundLength(bytes, seconds, error)) fuzz::Require(seconds >= 0);
  float w = 0, h = 0;
  eng::ReadSvgSize(bytes, w, h);
  return 0;
}
