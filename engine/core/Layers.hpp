#pragma once
// Named object layers (a table in project.json). Layer 0 is "Default".
#include <string>
#include <string_view>
#include <vector>

namespace eng::layers {

// Replaces the table (an empty one becomes just "Default"); start-up, before any lookup.
void Set(std::vector<std::string> names);
// Every layer's name, by number; valid until the next Set.
const std::vector<std::string>& Names();
int NameToLayer(std::string_view name);  // -1 when unknown
// "" for a number outside the table.
std::string LayerToName(int layer);
// Bit mask of the named layers; unknown names are skipped.
unsigned Mask(std::initializer_list<std::string_view> names);

}  // namespace eng::layers
