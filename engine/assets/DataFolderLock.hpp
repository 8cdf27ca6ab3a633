#pragma once
// Running copies of the game share one data folder by taking turns: each save holds an
// advisory lock on "<data folder>/.lock" while it re-reads, merges and writes its files, so
// no copy's save is torn by another's or loses what another saved (the system drops the lock
// with the process, so a killed copy never leaves it stale).
#include <filesystem>

namespace eng::folders {

class DataFolderSaveLock {
 public:
  // Waits, at most a few seconds, for a copy that is saving; nests within one process.
  DataFolderSaveLock();
  ~DataFolderSaveLock();
  DataFolderSaveLock(const DataFolderSaveLock&) = delete;
  DataFolderSaveLock& operator=(const DataFolderSaveLock&) = delete;
  // False when another copy kept the folder past the wait (logged): this save writes nothing.
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

// The lock file's name inside a data folder.
inline constexpr const char* kDataFolderLockName = ".lock";

}  // namespace eng::folders
