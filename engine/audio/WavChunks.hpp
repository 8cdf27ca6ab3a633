#pragma once
// The chunk sizes of a RIFF WAVE file checked against the file's real size before a decoder
// trusts them: SDL allocates what a data chunk claims, so 4 GB claimed in a 5 KB file would
// ask for 4 GB.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Whether the bytes start like a RIFF WAVE file.
bool LooksLikeWav(std::string_view head);

// `read(offset, out, count)` fills `out` from the file, false past its end. True when every
// chunk up to and including "data" lies within `fileSize` and "fmt " comes before it; else
// false with the fault in `error`.
bool CheckWavChunks(const std::function<bool(std::uint64_t, void*, std::size_t)>& read, std::uint64_t fileSize,
                    std::string& error);
bool CheckWavChunks(std::string_view bytes, std::string& error);

}  // namespace eng
