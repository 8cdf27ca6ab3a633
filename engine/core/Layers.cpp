/*
 * Keeps the layer names in one shared list, where a name's index is its layer number; lookups scan
 * from the front, so the first of two equal names wins.
 */
#include "engine/core/Layers.hpp"

namespace eng::layers {

namespace {
std::vector<std::string>& table() {
  static std::vector<std::string> t{"Default"};
  return t;
}
}  // namespace

void Set(std::vector<std::string> names) {
  if (names.empty()) names.push_back("Default");
  table() = std::move(names);
}

const std::vector<std::string>& Names() { return table(); }

int NameToLayer(std::string_view name) {
  auto& t = table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerToName(int layer) {
  auto& t = table();
  if (layer < 0 || layer >= static_cast<int>(t.size())) return {};
  return t[layer];
}

// Layers from 32 up have no bit and are skipped; layers 0 and 2 give 1 | 4 = 5.
unsigned Mask(std::initializer_list<std::string_view> names) {
  unsigned m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0 && l < 32) m |= 1u << l;
  return m;
}

}  // namespace eng::layers
