/*
 * Registers both panel classes with the component registry, without adding fields or methods.
 */
#include "ui/InfoPanels.hpp"

#include "engine/core/ComponentRegistry.hpp"

URGE_COMPONENT(TipPanel);
URGE_COMPONENT(TransitionPanel);
