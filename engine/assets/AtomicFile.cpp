#include "engine/assets/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/BrowserStorage.hpp"

namespace eng {

namespace {

bool WriteAll(int fd, std::string_view text) {
  // write may take only part of the text: if 4 of 10 bytes go out, the next round sends the other
  // 6. A signal that interrupts it leads to a retry.
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a failure here costs durability only, not content.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

}  // namespace

std::filesystem::path AtomicWriteTemporary(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temp;
}

bool IsAtomicWriteTemporary(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // In "save.json.tmp-42" the mark is at 9 and the digits start at 14. "save.json.tmp-" and
  // "save.json.tmp-4x" are both rejected.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark + kTemporaryMark.size() == name.size()) return false;
  return name.find_first_not_of("0123456789", mark + kTemporaryMark.size()) == std::string::npos;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  const std::filesystem::path temp = AtomicWriteTemporary(path);
  // Reads errno before anything else can touch it.
  const auto fail = [&](const char* step, const std::filesystem::path& file) {
    const int err = errno;
    error = std::string(step) + " " + file.string() + ": " + std::strerror(err);
    return false;
  };
  // A fresh file of its own: whatever stood under the temporary's name (a link planted in the
  // data folder, a copy's leftover) goes first, and a link put there since is not followed.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", temp);
  bool ok = WriteAll(fd, text) || fail("write", temp);
  if (ok && ::fsync(fd) != 0) ok = fail("fsync", temp);
  if (::close(fd) != 0 && ok) ok = fail("close", temp);  // close always runs
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = fail("rename over", path);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  FlushPersistentFolder();  // in a browser the file is only in the page's memory until then
  return true;
}

}  // namespace eng
