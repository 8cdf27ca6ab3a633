/*
 * Gives the state machine the thrower's animator and leaves its current state as it was.
 */
#include "anim/DudeStateMachine.hpp"

#include "objects/enemies/DudeObject.hpp"

void DudeStateMachine::InitDude(DudeObject* obj) { Animator = obj->animator; }
