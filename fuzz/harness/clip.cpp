// Animation clips on their own: a clip with sorted keys, or an error.
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/JsonText.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string problem;
  std::optional<nlohmann::json> doc = eng::ParseJsonText(fuzz::Text(data, size), problem);
  if (!doc) return 0;
  // A controller's clips one by one (the seeds are the shipped controllers), else the clip itself.
  const auto clips = doc->find("clips");
  const bool many = clips != doc->end() && clips->is_object();
  for (const nlohmann::json& one : many ? *clips : nlohmann::json::array({*doc})) {
    eng::AnimationClip clip;
    std::string error;
    if (!eng::AnimationClip::Parse(one, clip, error)) continue;
    for (const eng::AnimTrack& track : clip.tracks) {
      eng::AnimValue value;
      track.Sample(clip.length * 0.5f, value);
    }
  }
  return 0;
}
