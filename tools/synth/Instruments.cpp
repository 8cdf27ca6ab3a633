/*
 * Supplies a fixed table of voice descriptions, written as JSON text and looked up by name.
 * Score.cpp searches a source's own instruments first and this table second, so a source can
 * shadow a preset. An instrument that names a preset in "like" starts from a copy of that entry,
 * which means an edit here also changes the instruments built on it.
 */
#include "Instruments.hpp"

namespace synth {

// Returns the same object on each call, and the reference stays valid until the program's static
// objects are destroyed. Callers get it as const and copy an entry before changing it, as
// ResolveInstrument does.
const nlohmann::json& BuiltInInstruments() {
  // Parsed once, on the first call; a syntax error in the text therefore throws at run time and
  // not at build time. The members are not checked here: ReadScore passes a preset to ParseVoice
  // when a track uses it. "cutoff" appears in both forms that Curve::FromJson takes, a number
  // (pad, 1300) and [time, value] pairs with rising times (pluck, 4200 to 900). The "bend" lists
  // end on 0, a value a geometric curve would refuse.
  static const nlohmann::json presets = nlohmann::json::parse(R"({
    "piano": {"wave": "triangle", "partials": [[1, 1], [2, 0.3], [3, 0.08]],
              "env": {"attack": 0.004, "decay": 0.7, "sustain": 0.15, "release": 0.35},
              "filter": {"type": "lowpass", "cutoff": [[0, 5000], [0.4, 1800]]}, "gain": 0.6},
    "bell": {"wave": "sine", "partials": [[1, 1], [2.01, 0.35], [3.02, 0.1], [5.4, 0.06]],
             "env": {"attack": 0.003, "decay": 1.0, "sustain": 0.0, "release": 0.9}, "gain": 0.45},
    "celesta": {"wave": "sine", "partials": [[1, 1], [4, 0.2], [8, 0.05]],
                "env": {"attack": 0.002, "decay": 0.6, "sustain": 0.05, "release": 0.6}, "gain": 0.45},
    "marimba": {"wave": "sine", "partials": [[1, 1], [4, 0.25], [9.2, 0.05]],
                "env": {"attack": 0.002, "decay": 0.35, "sustain": 0.0, "release": 0.25}, "gain": 0.6},
    "pluck": {"wave": "saw", "env": {"attack": 0.003, "decay": 0.3, "sustain": 0.1, "release": 0.2},
              "filter": {"type": "lowpass", "cutoff": [[0, 4200], [0.2, 900]], "q": 0.9}, "gain": 0.35},
    "pad": {"wave": "saw", "unison": 3, "detune": 14,
            "env": {"attack": 0.35, "decay": 0.6, "sustain": 0.7, "release": 0.9},
            "filter": {"type": "lowpass", "cutoff": 1300, "q": 0.6}, "gain": 0.22},
    "organ": {"wave": "sine", "partials": [[1, 1], [2, 0.5], [3, 0.25], [4, 0.12]],
              "env": {"attack": 0.02, "decay": 0.2, "sustain": 0.8, "release": 0.15}, "gain": 0.3},
    "flute": {"wave": "sine", "partials": [[1, 1], [2, 0.12]], "noise": 0.03,
              "vibrato": {"rate": 5.2, "depth": 0.12, "delay": 0.25},
              "env": {"attack": 0.05, "decay": 0.2, "sustain": 0.85, "release": 0.15},
              "filter": {"type": "lowpass", "cutoff": 4500}, "gain": 0.5},
    "clarinet": {"wave": "square", "duty": 0.5,
                 "env": {"attack": 0.03, "decay": 0.2, "sustain": 0.8, "release": 0.12},
                 "filter": {"type": "lowpass", "cutoff": 1600, "q": 0.8},
                 "vibrato": {"rate": 4.8, "depth": 0.08, "delay": 0.3}, "gain": 0.3},
    "bass": {"wave": "triangle", "partials": [[1, 1], [2, 0.25]],
             "env": {"attack": 0.006, "decay": 0.3, "sustain": 0.55, "release": 0.12},
             "filter": {"type": "lowpass", "cutoff": 900}, "gain": 0.8},
    "pizzicato": {"wave": "saw", "env": {"attack": 0.003, "decay": 0.18, "sustain": 0.0, "release": 0.12},
                  "filter": {"type": "lowpass", "cutoff": [[0, 2500], [0.12, 600]]}, "gain": 0.5},
    "kick": {"wave": "sine", "bend": [[0, 26], [0.03, 10], [0.12, 0]],
             "env": {"attack": 0.002, "decay": 0.18, "sustain": 0.0, "release": 0.08}, "gain": 0.9},
    "snare": {"wave": "triangle", "noise": 0.75, "bend": [[0, 7], [0.04, 0]],
              "env": {"attack": 0.002, "decay": 0.12, "sustain": 0.0, "release": 0.08},
              "filter": {"type": "bandpass", "cutoff": 2200, "q": 0.7}, "gain": 0.55},
    "hat": {"wave": "noise", "env": {"attack": 0.002, "decay": 0.04, "sustain": 0.0, "release": 0.03},
            "filter": {"type": "highpass", "cutoff": 7500}, "gain": 0.22},
    "shaker": {"wave": "noise", "env": {"attack": 0.015, "decay": 0.06, "sustain": 0.0, "release": 0.04},
               "filter": {"type": "bandpass", "cutoff": 6000, "q": 1.2}, "gain": 0.3}
  })");
  return presets;
}

}  // namespace synth
