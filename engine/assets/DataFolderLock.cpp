/*
 * Decides whether this process may write to the data folder, by taking a lock on a file in it. The
 * answer is kept with the open descriptor, and a refusal also stands until the folder changes.
 */
#include "engine/assets/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/log/Log.hpp"

namespace eng::folders {

namespace {

struct HeldLock {
  std::filesystem::path folder;
  int fd = -1;
  bool held = false;
};

HeldLock& state() {
  static HeldLock lock;
  return lock;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsAtomicWriteTemporary(it->path()) && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace

bool HoldDataFolderLock() {
  HeldLock& lock = state();
  const std::filesystem::path& folder = DataFolder();
  if (lock.fd >= 0 && lock.folder == folder) return lock.held;
  if (lock.fd >= 0) ::close(lock.fd);  // the folder changed: let go of the old one
  lock = HeldLock{folder};
  const std::filesystem::path file = folder / kDataFolderLockName;
  // The descriptor stays open because closing it would release the lock. O_CLOEXEC keeps programs
  // started by exec from inheriting it and holding the lock on.
  lock.fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd < 0) {
    // Without a lock file (a read-only folder) saves would fail anyway; they report why.
    lock.held = true;
    return true;
  }
  lock.held = ::flock(lock.fd, LOCK_EX | LOCK_NB) == 0;
  // Temporaries go only once the lock is held; before that, one could belong to a running copy's
  // unfinished save.
  if (lock.held) RemoveStaleTemporaries(folder);
  else LogWarning("另一个正在运行的游戏正在使用数据文件夹 " + folder.string() + ", 本次运行不保存进度");
  return lock.held;
}

}  // namespace eng::folders
