/*
 * Fills in the callbacks that the base class connects to the long-press signals, each sending a
 * fixed direction through SendMove.
 */
#include "others/RightButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "others/LongPressButton.hpp"

URGE_COMPONENT(RightButton).Field("pressButton", &RightButton::pressButton);

void RightButton::ButtonPressCallBack() { SendMove({1, 0}); }
void RightButton::ButtonReleseCallBack() { SendMove({0, 0}); }
void RightButton::ButtonHoldCallBack() { SendMove({1, 0}); }
