#pragma once
// What the pilot sees of the mechanisms: burning fires and gear wheels just ahead (jump them),
// and a stone it can push (walk on instead of jumping onto it).
#include "engine/core/Math.hpp"

class Sight;

namespace mechanism_sense {

bool HazardAhead(eng::Vec2 cat, const Sight& sight);
// The solid ahead at the cat's height is a body that moves when pushed.
bool PushableAhead(eng::Vec2 cat, float lookAhead);

}  // namespace mechanism_sense
