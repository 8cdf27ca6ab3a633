#pragma once
#include "data/ExResInfo.hpp"

// One look of the HUD progress bar.
struct ProcessInfo : ExResInfo {};
