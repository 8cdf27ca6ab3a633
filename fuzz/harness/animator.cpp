// Animator controllers with their clips: a controller or an error naming it, never thrown.
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/JsonText.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string problem;
  std::optional<nlohmann::json> doc = eng::ParseJsonText(fuzz::Text(data, size), problem);
  if (!doc) return 0;
  std::string error;
  auto controller = eng::AnimatorController::Parse(*doc, "Fuzz/Animator", error);
  fuzz::Require(controller || !error.empty());
  return 0;
}
