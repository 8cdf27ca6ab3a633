/*
 * Checks a JSON sound description, mixes its voices into one buffer and masters the result.
 * RenderSound reads the settings first, since the score needs the tempo, then gathers the layers
 * and notes with the time the last of them ends, because the length must be known before the
 * buffer can be made. The helpers report trouble through a bool or a zero length, with the text in
 * the shared error string. `out` is replaced only after mastering, so a failed call leaves it as
 * it was.
 */
#include "SoundRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Echo.hpp"
#include "JsonFields.hpp"
#include "Mastering.hpp"
#include "Reverb.hpp"
#include "Score.hpp"

namespace synth {
namespace {

using Json = nlohmann::json;

struct Settings {
  int channels = 1;
  double duration = 0;
  bool loop = false;
  double tempo = 120;
  int beatsPerBar = 4;
  int bars = 0;
  float lowpass = 0;
  float peak = 0.89f;
  float loudness = 0;  // dB RMS; 0 normalises the peak only
  std::optional<Echo> echo;
  std::optional<Reverb> reverb;
};

// An effect is switched on by its object being there at all. The optional is filled only once the
// whole object has passed, and Length and Master later test it to decide whether the effect
// counts.
bool ReadEffects(JsonFields& f, Settings& s, std::string& error) {
  if (f.Has("echo")) {
    JsonFields e(f["echo"], f.Where("echo"), error);
    Echo echo;
    if (!e.Only({"delay", "feedback", "mix", "damp"}) || !e.Number("delay", echo.delay, 0.005f, 2) ||
        !e.Number("feedback", echo.feedback, 0, 0.95f) || !e.Number("mix", echo.mix, 0, 1) || !e.Number("damp", echo.damp, 0, 1))
      return false;
    s.echo = echo;
  }
  if (f.Has("reverb")) {
    JsonFields r(f["reverb"], f.Where("reverb"), error);
    Reverb reverb;
    if (!r.Only({"size", "damp", "mix", "width"}) || !r.Number("size", reverb.size, 0, 1) ||
        !r.Number("damp", reverb.damp, 0, 1) || !r.Number("mix", reverb.mix, 0, 1) || !r.Number("width", reverb.width, 0, 1))
      return false;
    s.reverb = reverb;
  }
  return true;
}

// "voices", "tracks", "patterns" and "instruments" are only allowed as names here; ReadLayers and
// ReadScore read their contents. A new top-level member must be added to this list too, or it is
// refused as unknown.
bool ReadSettings(JsonFields& f, Settings& s, std::string& error) {
  return f.Only({"channels", "duration", "loop", "tempo", "beatsPerBar", "bars", "voices", "tracks", "patterns", "instruments",
                 "echo", "reverb", "lowpass", "peak", "loudness"}) &&
         f.Whole("channels", s.channels, 1, 2) && f.Number("duration", s.duration, 0.01, 600) && f.Flag("loop", s.loop) &&
         f.Number("tempo", s.tempo, 20, 400) && f.Whole("beatsPerBar", s.beatsPerBar, 1, 32) &&
         f.Whole("bars", s.bars, 1, 1000) && f.Number("lowpass", s.lowpass, 100, 20000) && f.Number("peak", s.peak, 0.05f, 1) &&
         f.Number("loudness", s.loudness, -40, -6) && ReadEffects(f, s, error);
}

bool ReadLayers(JsonFields& f, std::vector<VoiceParams>& out, double& end, std::string& error) {
  if (!f.Has("voices")) return true;
  if (!f["voices"].is_array()) return f.Fail("voices", "expected a list");
  for (size_t i = 0; i < f["voices"].size(); ++i) {
    VoiceParams v;
    if (!ParseVoice(f["voices"][i], f.Where("voices") + "[" + std::to_string(i) + "]", v, error)) return false;
    // A layer with start 1.5, length 0.2 and release 0.3 moves the end to 2.0 seconds.
    end = std::max(end, v.start + VoiceLength(v, v.length));
    out.push_back(std::move(v));
  }
  return true;
}

// Seconds of the sound, or 0 (with the error set) when it cannot be decided.
double Length(const Settings& s, const Score& score, double contentEnd, const std::string& where, std::string& error) {
  const double secondsPerBeat = 60.0 / s.tempo;
  if (s.loop) {
    // With 4 beats to a bar, tracks ending at beat 9 fill 2.25 bars and round up to 3, so 12
    // beats, or 6 seconds at tempo 120. A given duration wins over both this and "bars".
    double beats = s.bars > 0 ? s.bars * s.beatsPerBar : std::ceil(score.endBeat / s.beatsPerBar) * s.beatsPerBar;
    double length = s.duration > 0 ? s.duration : beats * secondsPerBeat;
    // The small margin lets tracks that exactly fill the loop pass despite rounding. Only written
    // beats are checked: releases and layers may run over, as RenderVoice wraps them.
    if (score.endBeat * secondsPerBeat > length + 1e-6) {
      error = where + ": the tracks run " + std::to_string(score.endBeat) + " beats, longer than the loop";
      return 0;
    }
    if (length <= 0) error = where + ": a loop needs \"duration\", \"bars\" or tracks";
    return length;
  }
  if (s.duration > 0) return s.duration;
  double tail = 0;
  if (s.echo) tail += s.echo->Tail();
  if (s.reverb) tail += s.reverb->Tail();
  if (contentEnd <= 0) error = where + ": nothing to play";
  return contentEnd + tail;
}

// The effects sit in a lambda because a loop has to run them through ApplyLooped. A negative
// loudness sets the level inside that chain, so the peak normalising at the end is skipped, as it
// would change that level again.
void Master(const Settings& s, AudioBuffer& buffer) {
  auto effects = [&s](AudioBuffer& b) {
    if (s.echo) s.echo->Apply(b);
    if (s.reverb) s.reverb->Apply(b);
    HighPass(b, 25.0f);
    if (s.lowpass > 0) LowPass(b, s.lowpass);
    if (s.loudness < 0) Loudness(b, s.loudness, s.peak);
  };
  if (s.loop) {
    ApplyLooped(buffer, effects);
  } else {
    effects(buffer);
    // A length worked out from the content may be trimmed, but a requested duration must be kept.
    // The fade comes afterwards so that it lands on the new end.
    if (s.duration <= 0) TrimSilence(buffer, 0.0005f);
    FadeEdges(buffer, 0.001, std::min(0.02, buffer.seconds() / 4));
  }
  if (s.loudness >= 0) Normalise(buffer, s.peak);
}

}  // namespace

bool RenderSound(const Json& source, const std::string& where, AudioBuffer& out, std::string& error) {
  JsonFields f(source, where, error);
  Settings s;
  if (!ReadSettings(f, s, error)) return false;
  std::vector<VoiceParams> layers;
  double contentEnd = 0;
  if (!ReadLayers(f, layers, contentEnd, error)) return false;
  Score score;
  if (!ReadScore(source, where, 60.0 / s.tempo, score, error)) return false;
  contentEnd = std::max(contentEnd, score.endSeconds);

  double length = Length(s, score, contentEnd, where, error);
  if (length <= 0) return false;
  AudioBuffer buffer(s.channels, static_cast<size_t>(std::lround(length * kSampleRate)));
  for (const VoiceParams& v : layers) {
    // Gain and pan stay neutral in the call because RenderVoice already applies the voice's own,
    // and frequency 0 keeps its pitch curve.
    VoiceCall call;
    call.start = v.start;
    call.gate = v.length;
    RenderVoice(v, call, buffer, s.loop);
  }
  for (const Score::Hit& hit : score.hits) RenderVoice(score.instruments[hit.instrument], hit.call, buffer, s.loop);
  Master(s, buffer);
  out = std::move(buffer);
  return true;
}

}  // namespace synth
