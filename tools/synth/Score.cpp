/*
 * Turns the tracks of a JSON source into a list of timed voice calls. For each track, ReadScore
 * checks the members, resolves and parses the instrument once per name, and has TrackNotes expand
 * the text into notes in beats. Each key of each note then becomes one hit that refers to its
 * instrument by index. Hits are appended track by track, not sorted by time, and the end in beats
 * is kept apart from the end in seconds, which includes the length of the last voices.
 */
#include "Score.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "Instruments.hpp"
#include "JsonFields.hpp"
#include "NoteList.hpp"

namespace synth {
namespace {

using Json = nlohmann::json;

// A preset or an instrument of the source, with "like" resolved (a few levels deep).
bool ResolveInstrument(const std::string& name, const Json& own, int depth, Json& out, std::string& error) {
  const Json* found = nullptr;
  // The source's own entry wins over a preset of the same name.
  if (own.is_object() && own.contains(name)) found = &own.at(name);
  else if (BuiltInInstruments().contains(name)) found = &BuiltInInstruments().at(name);
  if (!found) return error = "unknown instrument '" + name + "'", false;
  if (!found->is_object()) return error = "instrument '" + name + "' is not an object", false;
  Json voice = *found;
  if (voice.contains("like")) {
    // `depth` starts at 0, so five links are followed and a sixth fails; this also ends circles
    // such as a like b, b like a.
    if (!voice["like"].is_string() || depth > 4) return error = "instrument '" + name + "': bad 'like'", false;
    std::string base = voice["like"].get<std::string>();
    voice.erase("like");
    // A source's instrument may share a preset's name and start from that preset.
    Json ownWithout = own;
    // Hiding the entry makes the next lookup reach the preset; otherwise "bell" like "bell" would
    // find itself until the depth limit.
    if (base == name && ownWithout.is_object()) ownWithout.erase(name);
    Json resolved;
    if (!ResolveInstrument(base, ownWithout, depth + 1, resolved, error)) return false;
    // The instrument's members win, objects merge member by member and lists are replaced whole.
    // {"like": "bell", "env": {"release": 0.2}} keeps the bell's attack of 0.003; a null member
    // removes the inherited one.
    resolved.merge_patch(voice);
    voice = std::move(resolved);
  }
  out = std::move(voice);
  return true;
}

// Puts the track's own notes before the patterns in "play" and repeats the whole sequence. With 4
// beats of notes, one 8-beat pattern and a repeat of 2, `end` is 24.
bool TrackNotes(JsonFields& t, const Json& patterns, std::vector<Note>& notes, double& end) {
  std::vector<std::string> texts;
  if (t.Has("notes")) {
    std::string text;
    if (!t.Text("notes", text)) return false;
    texts.push_back(text);
  }
  if (t.Has("play")) {
    if (!t["play"].is_array()) return t.Fail("play", "expected a list of pattern names");
    for (const Json& name : t["play"]) {
      if (!name.is_string() || !patterns.is_object() || !patterns.contains(name.get<std::string>()) ||
          !patterns[name.get<std::string>()].is_string())
        return t.Fail("play", "unknown pattern " + name.dump());
      texts.push_back(patterns[name.get<std::string>()].get<std::string>());
    }
  }
  if (texts.empty()) return t.Fail("notes", "a track needs \"notes\" or \"play\"");
  int repeat = 1;
  if (!t.Whole("repeat", repeat, 1, 1000)) return false;
  double beat = 0;
  for (int r = 0; r < repeat; ++r) {
    for (const std::string& text : texts) {
      std::string why;
      // `beat` is both start and result. The start is passed by value, so each text begins where
      // the previous one ended, final rests included.
      if (!ParseNoteList(text, beat, notes, beat, why)) return t.Fail("notes", why);
    }
  }
  end = beat;
  return true;
}

}  // namespace

// Results are appended to `out`, and a source without tracks succeeds and adds nothing. After a
// failure `out` may hold the tracks read so far, so it should not be used.
bool ReadScore(const Json& source, const std::string& where, double secondsPerBeat, Score& out, std::string& error) {
  if (!source.contains("tracks")) return true;
  const Json& tracks = source.at("tracks");
  if (!tracks.is_array()) return error = where + ".tracks: expected a list", false;
  const Json own = source.value("instruments", Json::object());
  const Json patterns = source.value("patterns", Json::object());
  std::map<std::string, size_t> instrumentIndex;

  for (size_t i = 0; i < tracks.size(); ++i) {
    const std::string at = where + ".tracks[" + std::to_string(i) + "]";
    JsonFields t(tracks[i], at, error);
    std::string instrument;
    float volume = 1, pan = 0, gate = 0.92f;
    int transpose = 0;
    if (!t.Only({"instrument", "notes", "play", "repeat", "volume", "pan", "transpose", "gate"}) ||
        !t.Text("instrument", instrument) || !t.Number("volume", volume, 0, 4) || !t.Number("pan", pan, -1, 1) ||
        !t.Number("gate", gate, 0.05f, 1.5f) || !t.Whole("transpose", transpose, -48, 48))
      return false;
    if (instrument.empty()) return t.Fail("instrument", "a track needs an instrument");

    auto known = instrumentIndex.find(instrument);
    if (known == instrumentIndex.end()) {
      Json voice;
      std::string why;
      // `why` is separate so that Fail can put the track's path in front of it.
      if (!ResolveInstrument(instrument, own, 0, voice, why)) return t.Fail("instrument", why);
      VoiceParams params;
      if (!ParseVoice(voice, where + ".instruments." + instrument, params, error)) return false;
      out.instruments.push_back(std::move(params));
      known = instrumentIndex.emplace(instrument, out.instruments.size() - 1).first;
    }
    // Taken after the push_back above, which may move the elements, and fetched anew for each
    // track. Hits store the index for the same reason.
    const VoiceParams& params = out.instruments[known->second];

    std::vector<Note> notes;
    double end = 0;
    if (!TrackNotes(t, patterns, notes, end)) return false;
    out.endBeat = std::max(out.endBeat, end);
    for (const Note& note : notes) {
      for (int key : note.keys) {
        VoiceCall call;
        call.start = note.beat * secondsPerBeat;
        // A quarter note at 0.5 s per beat with the default gate sounds for 1 * 0.5 * 0.92 = 0.46
        // s. A gate above 1 runs into the next note.
        call.gate = note.beats * secondsPerBeat * gate;
        call.frequency = KeyFrequency(key + transpose);
        // Chords share the track's level rather than stacking up.
        call.gain = volume / std::sqrt(static_cast<float>(note.keys.size()));
        call.pan = pan;
        out.hits.push_back({known->second, call});
        // The latest end can belong to an early note with a long release, so every hit is
        // compared.
        out.endSeconds = std::max(out.endSeconds, call.start + VoiceLength(params, call.gate));
      }
    }
  }
  return true;
}

}  // namespace synth
