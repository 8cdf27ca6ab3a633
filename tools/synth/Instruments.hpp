#pragma once
// Instrument presets by name; each is the voice description of one note. A sound source may
// add its own or change one: {"like": "bell", "gain": 0.5}.
#include <nlohmann/json.hpp>

namespace synth {

const nlohmann::json& BuiltInInstruments();

}  // namespace synth
