#pragma once
// The data folder in a browser lives in the page's memory; these keep it in IndexedDB so
// saves outlive a reload or a closed tab. Outside a browser the folder is on disk already and
// both calls do no more than call back at once / nothing.
#include <filesystem>
#include <string>

namespace eng {

// Mounts IndexedDB-backed storage at `folder` and loads what an earlier visit stored there,
// then calls `ready` (from a later browser task). When storage is refused (private browsing,
// no IndexedDB, no quota) the folder still works for this page and the page tells the player
// once that progress will not be kept, in `notice`; `ready` is called all the same.
void MountPersistentFolder(const std::filesystem::path& folder, void (*ready)(), const std::string& notice);

// Writes the mounted folder back to IndexedDB. Called after every finished save; one made
// while an earlier one is still writing is written right after it.
void FlushPersistentFolder();

// What writes this copy's saved files again, merged into those on disk: called when another
// tab stored the folder since this one last read it, after its files were read in place of
// this tab's, so the store that follows keeps both tabs' progress. Never called outside a
// browser.
void SetStoredFolderRewrite(void (*rewrite)());

}  // namespace eng
