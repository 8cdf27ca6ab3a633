/*
 * Splits note text at white space and reads it as pairs of pitch and length, keeping a running
 * beat. ParseChord and ParseLength must each use up their whole token, so trailing characters are
 * errors. Times stay in quarter notes here; the caller turns them into seconds.
 */
#include "NoteList.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace synth {
namespace {

bool ParsePitch(std::string_view text, int& key) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty()) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  // Starts after the letter, so in "bb3" the first b is the note and the second the flat.
  for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) semitone += text[i] == '#' ? 1 : -1;
  int octave = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
  if (ec != std::errc() || end != text.data() + text.size() || octave < 0 || octave > 9) return false;
  // Octaves change at C, which is why A is 9 in the table: Bb3 is 12 * 4 + 11 - 1 = 58.
  key = 12 * (octave + 1) + semitone;
  return true;
}

bool ParseChord(std::string_view text, std::vector<int>& keys) {
  if (text == "R" || text == "r") return true;
  size_t from = 0;
  // With <=, a trailing '+' leads to one more, empty part, which ParsePitch refuses.
  while (from <= text.size()) {
    size_t plus = text.find('+', from);
    std::string_view part = text.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
    int key = 0;
    if (!ParsePitch(part, key)) return false;
    keys.push_back(key);
    if (plus == std::string_view::npos) break;
    from = plus + 1;
  }
  return true;
}

bool ParseLength(std::string_view text, double& beats) {
  bool dotted = !text.empty() && text.back() == '.';
  if (dotted) text.remove_suffix(1);
  int top = 0, bottom = 1;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, top);
  if (r.ec != std::errc()) return false;
  if (r.ptr != end) {
    if (*r.ptr != '/') return false;
    auto r2 = std::from_chars(r.ptr + 1, end, bottom);
    if (r2.ec != std::errc() || r2.ptr != end) return false;
  }
  if (top <= 0 || bottom <= 0) return false;
  // A whole note is 4 beats: "1/4." gives 4 * 1 / 4 * 1.5 = 1.5, and "1" gives 4.
  beats = 4.0 * top / bottom * (dotted ? 1.5 : 1.0);
  return true;
}

}  // namespace

// On failure `endBeat` is unchanged, but notes read before the bad token stay in `out`.
bool ParseNoteList(std::string_view text, double startBeat, std::vector<Note>& out, double& endBeat, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string token;
  double beat = startBeat;
  int count = 0;
  while (in >> token) {
    if (token == "|") continue;
    ++count;
    Note note;
    if (!ParseChord(token, note.keys)) {
      error = "note " + std::to_string(count) + ": '" + token + "' is not a pitch, chord or rest";
      return false;
    }
    std::string length;
    if (!(in >> length) || !ParseLength(length, note.beats)) {
      error = "note " + std::to_string(count) + " ('" + token + "'): expected a length such as 1/4 after it";
      return false;
    }
    note.beat = beat;
    beat += note.beats;
    // A rest moves the beat without adding a note: after "C4 1/8 R 1/2" the next note starts at
    // 0.5 + 2 = 2.5.
    if (!note.keys.empty()) out.push_back(std::move(note));
  }
  endBeat = beat;
  return true;
}

// Equal temperament around key 69 at 440 Hz; 12 keys up doubles it, so 81 gives 880.
float KeyFrequency(int key) { return 440.0f * std::exp2((key - 69) / 12.0f); }

}  // namespace synth
