#pragma once
// Which objects an item reacts to.
#include <cstdint>

enum class E_TagType : std::int32_t { Player = 0 };
