#include "objects/PlayerObject.hpp"

#include "engine/core/ComponentRegistry.hpp"

URGE_COMPONENT(PlayerObject);
