/*
 * Opens a file, checks the open descriptor and reads it by position. Open must succeed before
 * ReadAt or ReadAll; both use pread, which moves no file position, so they can be called in any
 * order. ReadRegularFile does it all in one call.
 */
#include "engine/assets/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::Open(const std::filesystem::path& path, std::string& why, bool followLinks, std::uint64_t maxBytes) {
  // The earlier file is dropped first, so a failed Open leaves the object closed.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Non-blocking, so a named pipe in the file's place does not stop open() until a writer comes.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    why = errno == ELOOP && !followLinks ? "a symbolic link" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Asked of the descriptor, not the path, so the file checked is the one read later, even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    why = "larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool RegularFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) const {
  auto* p = static_cast<char*>(out);
  while (count > 0) {
    // pread may return less than asked: for 10 bytes at offset 4, a first read of 6 leaves 4 to
    // fetch at offset 10.
    const ssize_t n = ::pread(fd_, p, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

bool RegularFile::ReadAll(std::string& out) const {
  // Sized as of Open, so bytes appended since then are not read.
  out.resize(size_);
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shrunk since it was opened
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string& why, std::uint64_t maxBytes) {
  RegularFile file;
  if (!file.Open(path, why, true, maxBytes)) return false;
  // errno is taken before the destructor of file calls close, which could change it.
  if (!file.ReadAll(out)) return why = std::strerror(errno), false;
  return true;
}

}  // namespace eng
