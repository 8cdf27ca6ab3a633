/*
 * Turns the JSON of one voice into a VoiceParams, checking names, kinds and ranges on the way.
 * ParseVoice runs the small parsers in one chain that stops at the first failure, and they share
 * one error string. Each parser returns true and leaves the default in place when its member is
 * absent. Nested objects get their own JsonFields with a longer `where`, so that errors name the
 * exact place.
 */
#include "VoiceParams.hpp"

#include "JsonFields.hpp"

namespace synth {
namespace {

bool ParseWave(JsonFields& f, Wave& out) {
  if (!f.Has("wave")) return true;
  std::string name;
  if (!f.Text("wave", name)) return false;
  static const std::pair<const char*, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
  for (const auto& [text, wave] : kWaves)
    if (name == text) return out = wave, true;
  return f.Fail("wave", "expected sine, square, triangle, saw or noise");
}

// `geometric` is handed on to the curve reader. Callers pass true for curves in Hz and false for
// those in semitones, where zero is an ordinary value.
bool ParseCurve(JsonFields& f, const char* name, bool geometric, Curve& out) {
  if (!f.Has(name)) return true;
  std::string why;
  if (!Curve::FromJson(f[name], geometric, out, why)) return f.Fail(name, why);
  return true;
}

// The given list replaces the default single partial rather than adding to it, so [[2, 0.3]]
// sounds an octave up with no copy at the voice's own frequency.
bool ParsePartials(JsonFields& f, std::vector<Partial>& out) {
  if (!f.Has("partials")) return true;
  const auto& list = f["partials"];
  if (!list.is_array() || list.empty()) return f.Fail("partials", "expected a list of [ratio, gain] pairs");
  std::vector<Partial> partials;
  for (const auto& p : list) {
    // Only the ratio is bounded. A negative gain is accepted and turns that copy upside down in
    // the mix.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() || p[0].get<float>() <= 0)
      return f.Fail("partials", "expected [ratio, gain] pairs with ratios above 0");
    partials.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  out = std::move(partials);
  return true;
}

bool ParseEnvelope(JsonFields& f, Envelope& out, std::string& error) {
  if (!f.Has("env")) return true;
  JsonFields e(f["env"], f.Where("env"), error);
  return e.Only({"attack", "decay", "sustain", "release"}) && e.Number("attack", out.attack, 0, 30) &&
         e.Number("decay", out.decay, 0, 30) && e.Number("sustain", out.sustain, 0, 1) && e.Number("release", out.release, 0, 30);
}

// RenderVoice skips vibrato or tremolo while its rate is 0, which is the default, so a depth
// without a rate changes nothing.
bool ParseModulation(JsonFields& f, VoiceParams& out, std::string& error) {
  if (f.Has("vibrato")) {
    JsonFields v(f["vibrato"], f.Where("vibrato"), error);
    if (!v.Only({"rate", "depth", "delay"}) || !v.Number("rate", out.vibratoRate, 0, 100) ||
        !v.Number("delay", out.vibratoDelay, 0, 30) || !ParseCurve(v, "depth", false, out.vibratoDepth))
      return false;
  }
  if (f.Has("tremolo")) {
    JsonFields t(f["tremolo"], f.Where("tremolo"), error);
    if (!t.Only({"rate", "depth"}) || !t.Number("rate", out.tremoloRate, 0, 200) || !t.Number("depth", out.tremoloDepth, 0, 1))
      return false;
  }
  return true;
}

bool ParseFilter(JsonFields& f, VoiceParams& out, std::string& error) {
  if (!f.Has("filter")) return true;
  JsonFields flt(f["filter"], f.Where("filter"), error);
  // A filter object without a "type" is a low-pass. FilterKind::None remains only when the whole
  // "filter" member is absent.
  std::string type = "lowpass";
  if (!flt.Only({"type", "cutoff", "q"}) || !flt.Text("type", type) || !flt.Number("q", out.q, 0.1f, 40) ||
      !ParseCurve(flt, "cutoff", true, out.cutoff))
    return false;
  if (type == "lowpass") out.filter = FilterKind::LowPass;
  else if (type == "highpass") out.filter = FilterKind::HighPass;
  else if (type == "bandpass") out.filter = FilterKind::BandPass;
  else return flt.Fail("type", "expected lowpass, highpass or bandpass");
  return true;
}

bool ParseFormants(JsonFields& f, std::vector<Formant>& out, std::string& error) {
  if (!f.Has("formants")) return true;
  const auto& list = f["formants"];
  if (!list.is_array()) return f.Fail("formants", "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    // The index goes into the error path, so a mistake in the second formant is reported under
    // "formants[1]".
    JsonFields one(list[i], f.Where("formants") + "[" + std::to_string(i) + "]", error);
    Formant formant;
    if (!one.Only({"freq", "q", "gain"}) || !one.Number("q", formant.q, 0.1f, 60) || !one.Number("gain", formant.gain, 0, 10) ||
        !ParseCurve(one, "freq", true, formant.frequency))
      return false;
    // Once this list has an entry, RenderVoice replaces the plain wave with the sum of the formant
    // bands. An empty list is accepted and leaves the wave as it is.
    out.push_back(std::move(formant));
  }
  return true;
}

}  // namespace

bool ParseVoice(const nlohmann::json& v, const std::string& where, VoiceParams& out, std::string& error) {
  JsonFields f(v, where, error);
  // Parsing fills a fresh voice, so members left out get the defaults and not what `out` held, and
  // a failure leaves `out` untouched.
  VoiceParams p;
  int seed = 1;
  bool ok = f.Only({"wave", "duty", "partials", "unison", "detune", "freq", "bend", "vibrato", "tremolo", "noise", "env",
                    "filter", "formants", "gain", "pan", "start", "length", "seed"}) &&
            ParseWave(f, p.wave) && f.Number("duty", p.duty, 0.01f, 0.99f) && ParsePartials(f, p.partials) &&
            f.Whole("unison", p.unison, 1, 16) && f.Number("detune", p.detune, 0, 200) &&
            ParseCurve(f, "freq", true, p.frequency) && ParseCurve(f, "bend", false, p.bend) && ParseModulation(f, p, error) &&
            f.Number("noise", p.noise, 0, 1) && ParseEnvelope(f, p.envelope, error) && ParseFilter(f, p, error) &&
            ParseFormants(f, p.formants, error) && f.Number("gain", p.gain, 0, 10) && f.Number("pan", p.pan, -1, 1) &&
            f.Number("start", p.start, 0, 600) && f.Number("length", p.length, 0, 600) && f.Whole("seed", seed, 0, 1 << 30);
  if (!ok) return false;
  // The range check has already ruled out negative seeds, so the cast keeps the value.
  p.seed = static_cast<uint32_t>(seed);
  // Done before the voice is handed out, so that VoiceLength and RenderVoice work from the same
  // release time.
  p.envelope = p.envelope.Safe();
  out = std::move(p);
  return true;
}

}  // namespace synth
