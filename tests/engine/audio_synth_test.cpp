/*
 * Tests the synthesiser that turns JSON descriptions into sample buffers: voices, note lists,
 * loops, loudness and the errors for faulty sources. Two helpers wrap rendering, one for sources
 * that must work and one for those that must fail, and both render under the name "test", which
 * then appears in error paths. The checks look at measurable results such as frame counts, peaks
 * and note positions, since how a sound is heard cannot be compared. Note parsing and merging are
 * also called directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "synth/Mastering.hpp"
#include "synth/NoteList.hpp"
#include "synth/SoundRenderer.hpp"
#include "synth/SoundSource.hpp"
#include "synth/WavWriter.hpp"

namespace {

using nlohmann::json;

// A failed render is reported but does not stop the caller, which then gets whatever the buffer
// holds.
synth::AudioBuffer Render(const char* source) {
  synth::AudioBuffer out;
  std::string error;
  EXPECT_TRUE(synth::RenderSound(json::parse(source), "test", out, error)) << error;
  return out;
}

std::string RenderError(const char* source) {
  synth::AudioBuffer out;
  std::string error;
  EXPECT_FALSE(synth::RenderSound(json::parse(source), "test", out, error));
  return error;
}

// Read back through SDL's own WAV reader, which checks the chunks independently of ours.
TEST(AudioSynth, WritesAValidWavOfTheRequestedLengthWithANormalisedPeak) {
  synth::AudioBuffer buffer = Render(R"({
    "duration": 0.5,
    "voices": [{"wave": "saw", "freq": [[0, 200], [0.4, 800]], "length": 0.3,
                "filter": {"type": "lowpass", "cutoff": 3000}, "gain": 0.2}],
    "peak": 0.8
  })");
  // The process id keeps test processes running side by side from overwriting each other's file.
  auto file = std::filesystem::temp_directory_path() / ("urgecat_synth_" + std::to_string(::getpid()) + ".wav");
  std::string error;
  ASSERT_TRUE(synth::WriteWav(file, buffer, error)) << error;

  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV(file.c_str(), &wavFormat, &data, &bytes), nullptr) << SDL_GetError();
  std::filesystem::remove(file);
  EXPECT_EQ(wavFormat.freq, 44100);
  EXPECT_EQ(wavFormat.channels, 1);
  EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
  // Half a second at 44100 Hz is 22050 frames of two bytes each, although the voice itself lasts
  // only 0.3 s: the duration sets the length.
  EXPECT_EQ(bytes, 22050u * 2);
  const auto* samples = reinterpret_cast<const int16_t*>(data);
  int peak = 0;
  for (Uint32 i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  // Read before SDL_FreeWAV, which releases the memory that samples points into.
  const int first = samples[0], last = samples[bytes / 2 - 1];
  SDL_FreeWAV(data);
  // The target is 0.8 * 32767 = 26213.6, and the tolerance leaves room for rounding to whole
  // sample values.
  EXPECT_NEAR(peak, 0.8 * 32767, 1.5);
  EXPECT_EQ(first, 0);  // faded in and out: no click at either end
  EXPECT_EQ(last, 0);
}

// Each bar of the notes adds up to four beats; in the second, 0.75 + 0.25 + 3. The length must
// come from the two bars and not from the ringing of the last note.
TEST(AudioSynth, ANoteListLoopLastsItsBars) {
  synth::AudioBuffer buffer = Render(R"({
    "channels": 2, "loop": true, "tempo": 120, "beatsPerBar": 4, "bars": 2,
    "tracks": [{"instrument": "piano", "notes": "C4 1/4 E4+G4 1/4 R 1/2 | A3 1/8. B3 1/16 C4 3/4"}]
  })");
  EXPECT_EQ(buffer.channels, 2);
  EXPECT_EQ(buffer.frames(), 4u * 44100);  // 8 beats at 120 per minute
  EXPECT_NEAR(synth::Peak(buffer), 0.89f, 1e-4);
}

TEST(AudioSynth, WithoutADurationASoundLastsUntilItsNotesHaveDiedAway) {
  synth::AudioBuffer buffer = Render(R"({
    "tempo": 60, "tracks": [{"instrument": "marimba", "notes": "C5 1/4 D5 1/4"}]
  })");
  // Two beats of one second, then the marimba's release (0.25 s) at the most.
  EXPECT_GT(buffer.seconds(), 1.5);
  // The bound comes to 1.84 + 0.25 s plus a millisecond for rounding, about 2.09 s.
  EXPECT_LT(buffer.seconds(), 2.0 * 0.92 + 0.25 + 1e-3);
}

// A4 fills the last beat up to the loop's end, so its release has to wrap round. The loop opens
// with three beats of rest, so anything heard in the first 2000 samples can only be that tail.
TEST(AudioSynth, ALoopCarriesTheTailOfItsLastNoteIntoItsStart) {
  synth::AudioBuffer buffer = Render(R"({
    "loop": true, "tempo": 120, "bars": 1,
    "tracks": [{"instrument": "organ", "gate": 1.0, "notes": "R 3/4 A4 1/4"}]
  })");
  float start = 0;
  for (size_t i = 0; i < 2000; ++i) start = std::max(start, std::fabs(buffer.samples[i]));
  EXPECT_GT(start, 0.05f);  // the release sounds on at the loop's start
}

// Parsing starts at beat 2, and a quarter counts as one beat. The rest adds two beats but no note,
// hence three notes; A4 begins at 2 + 1 + 0.75 + 2 = 5.75 and its whole note ends at 9.75.
TEST(AudioSynth, NoteListsReadPitchesChordsRestsAndLengths) {
  std::vector<synth::Note> notes;
  double end = 0;
  std::string error;
  ASSERT_TRUE(synth::ParseNoteList("C4 1/4 | F#4+Bb4 1/8. R 1/2 A4 1", 2.0, notes, end, error)) << error;
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].keys, std::vector<int>{60});
  EXPECT_DOUBLE_EQ(notes[0].beat, 2.0);
  EXPECT_EQ(notes[1].keys, (std::vector<int>{66, 70}));
  EXPECT_DOUBLE_EQ(notes[1].beats, 0.75);  // a dotted eighth
  EXPECT_DOUBLE_EQ(notes[2].beat, 2.0 + 1 + 0.75 + 2);
  EXPECT_DOUBLE_EQ(end, 2.0 + 1 + 0.75 + 2 + 4);
  EXPECT_NEAR(synth::KeyFrequency(69), 440.0f, 1e-3);

  // Each text goes wrong at its first note, and errors count notes from one. The cases are an
  // unknown letter, a missing length, a zero divisor, a length that is no fraction and an octave
  // of two digits.
  for (const char* bad : {"H4 1/4", "C4", "C4 1/0", "C4 quarter", "C10 1/4"}) {
    EXPECT_FALSE(synth::ParseNoteList(bad, 0, notes, end, error)) << bad;
    EXPECT_NE(error.find("note 1"), std::string::npos) << error;
  }
}

// Each case pairs a faulty source with text its error must contain: the path of the wrong field,
// the unknown name or the broken rule. In the loop case the notes take five beats while one bar
// holds four.
TEST(AudioSynth, MistakesInASourceAreNamed) {
  struct Case {
    const char* source;
    const char* named;
  };
  for (const Case& c : {
           Case{R"({"voices": [{"wave": "sine", "frq": 440}]})", "test.voices[0].frq"},
           Case{R"({"voices": [{"wave": "flute"}]})", "test.voices[0].wave"},
           Case{R"({"tracks": [{"instrument": "kazoo", "notes": "C4 1/4"}]})", "kazoo"},
           Case{R"({"loop": true, "bars": 1, "tracks": [{"instrument": "bell", "notes": "C4 1 D4 1/4"}]})",
                "longer than the loop"},
           Case{R"({"tracks": [{"instrument": "bell", "play": ["missing"]}]})", "missing"},
           Case{R"({})", "nothing to play"},
       }) {
    std::string error = RenderError(c.source);
    EXPECT_NE(error.find(c.named), std::string::npos) << c.source << " -> " << error;
  }
}

// Arrays merge by position and objects by key. The change names only the first voice's gain, so
// that voice keeps its wave and the second voice stays as it was.
TEST(AudioSynth, FamiliesMergeTheirChangesIntoTheBase) {
  json base = json::parse(R"({"tempo": 100, "voices": [{"wave": "saw", "gain": 0.5}, {"wave": "sine"}],
                              "reverb": {"size": 0.3, "mix": 0.1}})");
  synth::MergeInto(base, json::parse(R"({"voices": [{"gain": 0.9}], "reverb": {"mix": 0.2}, "tempo": 90})"));
  EXPECT_EQ(base["tempo"], 90);
  EXPECT_EQ(base["voices"].size(), 2u);
  EXPECT_EQ(base["voices"][0]["wave"], "saw");
  EXPECT_DOUBLE_EQ(base["voices"][0]["gain"].get<double>(), 0.9);
  EXPECT_DOUBLE_EQ(base["reverb"]["size"].get<double>(), 0.3);
  EXPECT_DOUBLE_EQ(base["reverb"]["mix"].get<double>(), 0.2);
}

// The loud kick over a steady organ makes the two goals pull against each other: raising the mix
// to its loudness would push the kick past the peak, so the limiter has to act.
TEST(AudioSynth, LoudnessLevelsAMixAndHoldsItsPeaks) {
  synth::AudioBuffer buffer = Render(R"({
    "loop": true, "bars": 2, "loudness": -18, "peak": 0.8,
    "tracks": [{"instrument": "organ", "gate": 1.0, "notes": "C4+E4+G4 1 A3+C4+E4 1"},
               {"instrument": "kick", "volume": 3, "notes": "C2 1/4 R 1/4 C2 1/4 R 1/4 C2 1/4 R 1/4 C2 1/4 R 1/4"}]
  })");
  double sum = 0;
  for (float s : buffer.samples) sum += s * s;
  // The mean of the squares is a power, so the factor is 10 and no square root is needed. A level
  // of -18 dB is an RMS of about 0.126.
  double rmsDb = 10 * std::log10(sum / buffer.samples.size());
  EXPECT_NEAR(rmsDb, -18, 1.0);  // the limiter takes a little off
  EXPECT_LE(synth::Peak(buffer), 0.8f + 1e-6f);
}

}  // namespace
