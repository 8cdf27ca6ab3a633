#pragma once
// A sound source file: one sound named after the file, or a family of sounds that share a
// base and differ in a few members:
//   {"base": {...}, "sounds": {"猫叫_1": {...changes...}, "猫叫_2": {...}}}
// A change is merged into the base: objects member by member, lists of objects item by item,
// anything else replaced.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace synth {

struct NamedSound {
  std::string name;
  nlohmann::json description;
};

bool ReadSoundSource(const std::filesystem::path& file, std::vector<NamedSound>& out, std::string& error);

// `change` merged into `base` as described above.
void MergeInto(nlohmann::json& base, const nlohmann::json& change);

}  // namespace synth
