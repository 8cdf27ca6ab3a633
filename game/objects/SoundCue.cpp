/*
 * Registers a component whose one method hands a clip event's sound name to MusicMgr.
 */
#include "objects/SoundCue.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "framework/music/MusicMgr.hpp"

URGE_COMPONENT(SoundCue).Method("Play", &SoundCue::Play);

void SoundCue::Play(const std::string& soundName) { MusicMgr::Instance()->PlaySound(soundName, false, false); }
