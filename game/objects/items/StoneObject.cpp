/*
 * Registers the stone with just the shared item field.
 */
#include "objects/items/StoneObject.hpp"

[[maybe_unused]] static const bool registered = ItemComponent<StoneObject>("StoneObject");
