/*
 * Loads a sound source file and turns it into a list of named, complete descriptions.
 * ReadSoundSource accepts either a single sound or a family, and for a family it uses MergeInto to
 * lay each sound's changes over a copy of the shared base. The descriptions are not checked here
 * beyond their JSON form.
 */
#include "SoundSource.hpp"

#include <fstream>
#include <sstream>

namespace synth {

void MergeInto(nlohmann::json& base, const nlohmann::json& change) {
  if (base.is_object() && change.is_object()) {
    for (const auto& [key, value] : change.items()) {
      if (base.contains(key)) MergeInto(base[key], value);
      else base[key] = value;
    }
    return;
  }
  // Items pair up by position, so [{}, {"gain": 0.5}] leaves the first item alone and changes only
  // the second. An empty list falls through to the replacement below and clears the base's list.
  if (base.is_array() && change.is_array() && !change.empty() && change[0].is_object()) {
    for (size_t i = 0; i < change.size(); ++i) {
      if (i < base.size()) MergeInto(base[i], change[i]);
      else base.push_back(change[i]);
    }
    return;
  }
  base = change;
}

bool ReadSoundSource(const std::filesystem::path& file, std::vector<NamedSound>& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read '" + file.string() + "'", false;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json source = nlohmann::json::parse(text.str(), nullptr, false);
  if (source.is_discarded() || !source.is_object()) return error = "'" + file.string() + "' is not a JSON object", false;
  if (!source.contains("sounds")) {
    out.push_back({file.stem().string(), std::move(source)});
    return true;
  }
  const auto& sounds = source["sounds"];
  if (!sounds.is_object() || sounds.empty()) return error = "\"sounds\" must name at least one sound", false;
  for (const auto& [key, value] : source.items())
    if (key != "sounds" && key != "base") return error = "unknown member '" + key + "' beside \"sounds\"", false;
  for (const auto& [name, change] : sounds.items()) {
    // The name becomes part of the output path, so it must not lead to another folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
      return error = "'" + name + "' cannot be a file name", false;
    // Taken afresh from the source each time, so one sound's changes do not leak into the next.
    nlohmann::json description = source.value("base", nlohmann::json::object());
    MergeInto(description, change);
    out.push_back({name, std::move(description)});
  }
  return true;
}

}  // namespace synth
