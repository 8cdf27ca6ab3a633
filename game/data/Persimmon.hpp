#pragma once
#include "data/ExResInfo.hpp"

// One look of the persimmon picture in the HUD.
struct Persimmon : ExResInfo {};
