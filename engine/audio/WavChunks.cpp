/*
 * Walks the chunk headers of a RIFF file up to its data chunk, through a reader callback so that
 * one loop serves any source of bytes, and stops at the first length that runs past the end.
 */
#include "engine/audio/WavChunks.hpp"

#include <cstring>

namespace eng {

bool LooksLikeWav(std::string_view head) {
  return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
}

bool CheckWavChunks(const std::function<bool(std::uint64_t, void*, std::size_t)>& read, std::uint64_t fileSize,
                    std::string& error) {
  bool format = false;
  for (std::uint64_t at = 12; at + 8 <= fileSize;) {
    unsigned char head[8];
    if (!read(at, head, sizeof head)) break;
    const std::uint64_t length = head[4] | head[5] << 8 | head[6] << 16 | std::uint64_t(head[7]) << 24;
    const std::string id(reinterpret_cast<const char*>(head), 4);
    // Cannot wrap below zero: the loop condition has already ensured that the 8 header bytes fit.
    const std::uint64_t left = fileSize - at - 8;
    if (length > left)
      return error = "its \"" + id + "\" chunk claims " + std::to_string(length) + " bytes; the file holds " +
                     std::to_string(left) + " after it",
             false;
    if (id == "fmt ") format = true;
    if (id == "data") return format || (error = "no \"fmt \" chunk before its sound", false);
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);  // chunks are padded to an even size
  }
  return error = "no \"data\" chunk", false;
}

bool CheckWavChunks(std::string_view bytes, std::string& error) {
  return CheckWavChunks(
      [bytes](std::uint64_t at, void* out, std::size_t count) {
        // Compares by subtraction once the offset is known to be inside, since at + count could
        // wrap.
        if (at > bytes.size() || bytes.size() - at < count) return false;
        std::memcpy(out, bytes.data() + at, count);
        return true;
      },
      bytes.size(), error);
}

}  // namespace eng
