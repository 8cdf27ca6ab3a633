#pragma once
// The valid ranges of the stored settings. A stored file may hold anything; what is loaded is
// brought back into these ranges before the game uses or saves it again.
#include <array>

struct MusicData;
struct PlayerData;

// The frame rates the settings offer, in their dropdown's order.
inline constexpr std::array<int, 3> kFrameRates = {60, 90, 120};

// The offered frame rate nearest to `fps` (ties go to the faster one).
int NearestFrameRate(int fps);

// Each returns true when it had to change something.
bool ClampToValidRanges(MusicData& music);    // volumes to 0..1
bool ClampToValidRanges(PlayerData& player);  // frame rate to one of kFrameRates
