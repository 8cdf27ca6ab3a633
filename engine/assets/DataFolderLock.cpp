#include "engine/assets/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"

namespace eng::folders {

namespace {

// Another copy's save takes milliseconds; this long means it is stuck, and the game goes on.
constexpr auto kPatience = std::chrono::seconds(3);

struct LockFile {
  std::filesystem::path folder;
  int fd = -1;
  int depth = 0;  // saves of this process inside one another
};

LockFile& state() {
  static LockFile lock;
  return lock;
}

// Only the holder writes, so a temporary left now is a stopped copy's.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsAtomicWriteTemporary(it->path()) && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
  }
}

int OpenLockFile(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kDataFolderLockName;
  // Not through a link, which could point out of the folder: one in its place is replaced.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(file.c_str(), flags, 0644);
  if (fd < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0) fd = ::open(file.c_str(), flags | O_EXCL, 0644);
  return fd;
}

}  // namespace

DataFolderSaveLock::DataFolderSaveLock() {
  LockFile& lock = state();
  const std::filesystem::path& folder = DataFolder();
  if (lock.depth > 0 && lock.folder == folder) {
    ++lock.depth;
    held_ = true;
    return;
  }
  if (lock.fd >= 0 && lock.folder != folder) {
    ::close(lock.fd);  // the folder changed: let go of the old one
    lock = LockFile{};
  }
  if (lock.fd < 0) {
    lock.folder = folder;
    lock.fd = OpenLockFile(folder);
  }
  if (lock.fd < 0) {
    // Without a lock file (a read-only folder) saves would fail anyway; they report why.
    held_ = true;
    return;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= giveUp) {
      LogWarning("另一个正在运行的游戏一直占用数据文件夹 " + folder.string() + ", 本次保存未完成");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lock.depth = 1;
  held_ = true;
  RemoveStaleTemporaries(folder);
}

DataFolderSaveLock::~DataFolderSaveLock() {
  LockFile& lock = state();
  if (!held_ || lock.depth == 0) return;
  if (--lock.depth == 0 && lock.fd >= 0) ::flock(lock.fd, LOCK_UN);
}

}  // namespace eng::folders
