#pragma once
// The cat. Its behaviour (urge value, states, movement) is built on this component.
#include "engine/core/Component.hpp"

class PlayerObject : public eng::Component {};
