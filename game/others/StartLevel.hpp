#pragma once
// Entering a level: its scene, then its title card, which is filled and starts the level's
// music once shown.
#include <string>

#include "framework/events/Action.hpp"

struct SceneInfo;

// Requests the level's scene; the load's callback runs `beforeCard` (what the opener hides),
// then shows the title card over the new level.
void LoadLevelWithCard(const SceneInfo& info, const Action<>& beforeCard = {});

// Whether the level names a scene of the game; logs an error naming both when it does not.
// A level without its scene would put the title card and the HUD over the screen it left.
bool HasLevelScene(const SceneInfo& info);

// Why the level cannot be entered (not in the table, or its scene is unknown); empty when it can.
std::string LevelEntryProblem(int levelId);

// Enters a level the way a level-list button does (logs it, makes it the current level, hides
// the list, shows the card). Returns false (after logging) when the id is not in the table or
// its scene is unknown; nothing changes then.
bool EnterLevel(int levelId);

// A level whose scene file cannot be read when its switch is due: the title card and the HUD
// are put away and the menu comes back, instead of the HUD over an empty screen. Other scenes
// are left to the engine's log.
void ReturnToMenuFromBrokenLevel(const std::string& sceneName);
