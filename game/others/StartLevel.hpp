#pragma once
// Entering a level: its scene, then its title card, which is filled and starts the level's
// music once shown.
#include "framework/events/Action.hpp"

struct SceneInfo;

// Requests the level's scene; the load's callback runs `beforeCard` (what the opener hides),
// then shows the title card over the new level.
void LoadLevelWithCard(const SceneInfo& info, const Action<>& beforeCard = {});

// Enters a level the way a level-list button does (logs it, makes it the current level, hides
// the list, shows the card). Returns false (after logging) when the id is not in the table.
bool EnterLevel(int levelId);
