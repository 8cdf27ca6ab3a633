/*
 * Passes MonoMgr to the engine's URGE_COMPONENT macro, outside the header.
 */
#include "framework/mono/MonoMgr.hpp"

URGE_COMPONENT(MonoMgr);
