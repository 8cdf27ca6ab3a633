#pragma once
// Opening files the game reads from outside: only regular files (a named pipe in their place
// would block open() for ever, a device would never end), never bigger than a stated cap, and
// read to their real size, so no length inside a file can ask for more memory than the file
// holds.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// Past this a file the game reads whole is refused: the largest it ships is a few MB.
inline constexpr std::uint64_t kMaxReadFileBytes = 64ull << 20;

class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // Opens `path` for reading. False with `why` ("not a regular file", "a symbolic link",
  // "larger than N bytes", or the system's reason) when it is not one to read; `followLinks`
  // false refuses a link in the last step of the path (what the game keeps in its data folder).
  bool Open(const std::filesystem::path& path, std::string& why, bool followLinks = true,
            std::uint64_t maxBytes = kMaxReadFileBytes);
  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }  // as the file system says, when it was opened
  // Reads `count` bytes at `offset`; false when the file holds fewer.
  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) const;
  // The whole file as it is now (it may have shrunk since Open); false on a read error.
  bool ReadAll(std::string& out) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// A regular file's bytes, within `maxBytes`; false with `why` filled otherwise.
[[nodiscard]] bool ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string& why,
                                   std::uint64_t maxBytes = kMaxReadFileBytes);

}  // namespace eng
