#pragma once
// Plays a named sound when an animation of its object asks for it (a clip event "Play" with
// the sound's name), so a look and its sound keep time: a vanishing block cracks as it shakes.
#include <string>

#include "engine/core/Component.hpp"

class SoundCue : public eng::Component {
 public:
  void Play(const std::string& soundName);
};
