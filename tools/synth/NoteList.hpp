#pragma once
// Notes written as text: pitch then length, e.g. "C4 1/8  E4+G4 1/4.  R 1/2  | F#3 1".
// A pitch is a letter A-G, sharps '#' or flats 'b', and an octave (C4 is middle C); '+' joins
// the pitches of a chord; "R" is a rest. A length is a fraction of a whole note, '.' dots it.
// "|" marks bars for the reader and is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct Note {
  double beat = 0;        // start, in quarter notes from the start of the list
  double beats = 0;       // length in quarter notes
  std::vector<int> keys;  // MIDI numbers (60 is C4); empty for a rest
};

// Appends to `out`, starting at `startBeat`; returns the beat after the last note.
// False with `error` naming the token when the text is not well formed.
bool ParseNoteList(std::string_view text, double startBeat, std::vector<Note>& out, double& endBeat, std::string& error);

float KeyFrequency(int key);

}  // namespace synth
