#pragma once
#include <cstdint>

// The four layers of the canvas, drawn in this order (a later layer covers an earlier one).
enum class E_UILayer : std::int32_t { Bottom = 0, Middle = 1, Top = 2, System = 3 };
