/*
 * Turns button callbacks into move vectors sent through SendMove; the zero vector on release
 * replaces the leftward one that press and hold send.
 */
#include "others/LeftButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "others/LongPressButton.hpp"

URGE_COMPONENT(LeftButton).Field("pressButton", &LeftButton::pressButton);

void LeftButton::ButtonPressCallBack() { SendMove({-1, 0}); }
void LeftButton::ButtonReleseCallBack() { SendMove({0, 0}); }
void LeftButton::ButtonHoldCallBack() { SendMove({-1, 0}); }
