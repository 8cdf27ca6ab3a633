#pragma once
// One running copy of the game writes to a data folder at a time. The first copy to save
// takes an advisory lock on "<data folder>/.lock" and keeps it until it exits (the system
// drops it with the process, so a killed copy never leaves it stale); a second copy finds the
// lock taken and runs without saving rather than interleave its saves with the first's.
#include <filesystem>

namespace eng::folders {

// True when this process may write to the current data folder; takes the lock on first use
// for each folder. The taker also removes temporary files left by a copy that was stopped
// mid-save.
bool HoldDataFolderLock();

// The lock file's name inside a data folder.
inline constexpr const char* kDataFolderLockName = ".lock";

}  // namespace eng::folders
