// Stored and packaged JSON records: whatever a save file holds, reading it either gives a
// record or a JsonReadError, and a record read back from its own text is read again.
#include <vector>

#include "data/CatExpressInfo.hpp"
#include "data/MusicData.hpp"
#include "data/Persimmon.hpp"
#include "data/PlayerData.hpp"
#include "data/ProcessInfo.hpp"
#include "data/SceneInfo.hpp"
#include "data/SettingLimits.hpp"
#include "framework/json/JsonMapper.hpp"
#include "fuzz/FuzzInput.hpp"

namespace {

template <class T>
void RoundTrip(const std::string& text) {
  T value;
  try {
    value = JsonMapper::FromJson<T>(text);
  } catch (const JsonReadError&) {
    return;
  }
  if constexpr (std::is_same_v<T, MusicData> || std::is_same_v<T, PlayerData>) ClampToValidRanges(value);
  const std::string written = JsonMapper::ToJson(value);
  try {
    fuzz::Require(JsonMapper::ToJson(JsonMapper::FromJson<T>(written)) == written);
  } catch (const JsonReadError&) {
    fuzz::Require(false);  // the game could not read what it saved
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text = fuzz::Text(data, size);
  RoundTrip<PlayerData>(text);
  RoundTrip<MusicData>(text);
  RoundTrip<std::vector<SceneInfo>>(text);
  RoundTrip<std::vector<CatExpressInfo>>(text);
  RoundTrip<std::vector<ProcessInfo>>(text);
  RoundTrip<std::vector<Persimmon>>(text);
  return 0;
}
