#pragma once
// Everything that shapes one synthesised voice: an effect's layer or an instrument's note.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Biquad.hpp"
#include "Curve.hpp"
#include "Envelope.hpp"
#include "Oscillator.hpp"

namespace synth {

struct Partial {
  float ratio = 1;  // of the voice's frequency
  float gain = 1;
};

struct Formant {
  Curve frequency{1000};
  float q = 5;
  float gain = 1;
};

struct VoiceParams {
  Wave wave = Wave::Sine;
  float duty = 0.5f;                         // square waves
  std::vector<Partial> partials{Partial{}};  // copies of the wave, e.g. [[1, 1], [2, 0.3]]
  int unison = 1;                            // detuned copies
  float detune = 0;                          // cents between the outermost copies
  Curve frequency{440};                      // Hz over time; a note replaces it
  Curve bend{0};                             // semitones over time, added to the pitch
  float vibratoRate = 0;                     // Hz
  Curve vibratoDepth{0};                     // semitones
  float vibratoDelay = 0;                    // seconds over which the vibrato grows
  float tremoloRate = 0;                     // Hz
  float tremoloDepth = 0;                    // 0..1
  float noise = 0;                           // white noise mixed into the wave, 0..1
  Envelope envelope;
  FilterKind filter = FilterKind::None;
  Curve cutoff{20000};
  float q = 0.707f;
  std::vector<Formant> formants;  // parallel band-passes, for vowel-like sounds
  float gain = 1;
  float pan = 0;        // -1 left .. 1 right
  double start = 0;     // effect layers: seconds from the sound's start
  double length = 0.2;  // effect layers: seconds the gate stays open
  uint32_t seed = 1;    // noise and phases, so builds are repeatable
};

// Strict: unknown members and wrong kinds are errors naming `where`.
bool ParseVoice(const nlohmann::json& v, const std::string& where, VoiceParams& out, std::string& error);

}  // namespace synth
