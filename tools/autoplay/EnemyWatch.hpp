#pragma once
// What the enemies ahead ask of the pilot: jump a frog that comes at the cat, and hold back
// behind one that runs the same way until it turns.
#include "engine/core/Math.hpp"

struct EnemyAdvice {
  bool jump = false;
  bool wait = false;
};

class Sight;

// `at` is the cat's position (its feet); `catSpeed` how fast it walks. A player limited to
// the screen knows nothing of a frog's beat but what it sees, and reads where a frog will be
// `reaction` seconds on, when its hand acts.
EnemyAdvice ReadEnemies(eng::Vec2 at, float catSpeed, bool grounded, const Sight& sight, float reaction);
