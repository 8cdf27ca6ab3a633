#pragma once
// Enters a level the way a level-list button does.
// Returns false (after logging) when the id is not in the level table.
bool EnterLevel(int levelId);
