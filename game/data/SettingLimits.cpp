/*
 * Pulls stored settings back into their ranges and reports whether a value had to change.
 */
#include "data/SettingLimits.hpp"

#include <algorithm>
#include <cstdlib>

#include "data/MusicData.hpp"
#include "data/PlayerData.hpp"

int NearestFrameRate(int fps) {
  int best = kFrameRates.front();
  // Moving on equality makes ties go to the later, faster rate: 75 is 15 away from both 60 and 90
  // and gives 90. The wider type keeps the subtraction from overflowing for extreme values.
  for (int rate : kFrameRates)
    if (std::abs(static_cast<long long>(fps) - rate) <= std::abs(static_cast<long long>(fps) - best)) best = rate;
  return best;
}

namespace {
bool ClampVolume(float& v) {
  // The mapper never yields NaN, but a record filled in code might.
  const float clamped = v == v ? std::clamp(v, 0.0f, 1.0f) : 0.7f;
  // NaN compares unequal to everything, so replacing it counts as a change.
  const bool changed = clamped != v;
  v = clamped;
  return changed;
}
}  // namespace

bool ClampToValidRanges(MusicData& music) {
  // Both calls run before the "or", which would otherwise skip the second volume when the first
  // had changed.
  const bool a = ClampVolume(music.MusicValue);
  const bool b = ClampVolume(music.SoundValue);
  return a || b;
}

bool ClampToValidRanges(PlayerData& player) {
  const int fps = NearestFrameRate(player.FramePerSecond);
  const bool changed = fps != player.FramePerSecond;
  player.FramePerSecond = fps;
  return changed;
}
