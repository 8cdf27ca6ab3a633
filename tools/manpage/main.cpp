// Writes the game's manual page (roff, section 6) from the command-line option table, so the
// page and --help cannot drift apart.  Usage: urgecat-manpage VERSION OUT_FILE
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/app/CommandLine.hpp"

namespace {

// roff reads a leading dot or quote as a request and a backslash as an escape.
std::string Roff(std::string_view text) {
  // Escapes character by character, then guards the start: "--seed" becomes "\-\-seed", and ".x"
  // becomes "\&.x".
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // Only the first character needs this guard, because roff looks for requests at the start of a
  // line. The zero-width \& prints nothing but keeps the dot or quote from being first.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

void WriteOption(std::ostream& out, const eng::CommandLineOption& option) {
  // .TP takes the next line as the tag and what follows as the indented body, so the name and the
  // help must be on separate lines.
  out << ".TP\n";
  // .BI sets its arguments in bold and italic by turns and joins them without a space, so the
  // space before the argument's name is put inside the quotes.
  if (option.argument.empty()) out << ".B " << Roff(option.name);
  else out << ".BI " << Roff(option.name) << " \" " << Roff(option.argument) << "\"";
  out << "\n" << Roff(option.help);
  if (option.repeatable) out << " (may be given more than once)";
  // The full stop comes after the optional note, so help texts in the table are best kept without
  // one.
  out << ".\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: urgecat-manpage VERSION OUT_FILE\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  // An output that cannot be opened is reported here with its name, before any of the page is
  // produced.
  if (!out) {
    std::cerr << "urgecat-manpage: cannot write " << argv[2] << "\n";
    return 1;
  }
  out << ".TH URGECAT 6 \"\" \"urgecat " << Roff(argv[1]) << "\" \"Games\"\n"
      << ".SH NAME\nurgecat \\- a cat runs through hand\\-built levels against a rising urge meter\n"
      << ".SH SYNOPSIS\n.B urgecat\n[\\fIOPTION\\fR]...\n"
      << ".SH DESCRIPTION\n"
      << "A side\\-scrolling platform game for touch screens, the mouse, the keyboard and gamepads. "
         "The cat runs, jumps and dashes through hand\\-built levels; traps, fire, gears and enemies push its "
         "urge meter up, and a full meter fails the level. The toilet at the end wins the level and unlocks the next.\n"
      << ".PP\nWithout options the game opens a window and plays. Progress and settings are saved at once.\n"
      << ".SH OPTIONS\n";
  // Entries appear in the order of the shared table, so a new option reaches the page without a
  // change here.
  for (const eng::CommandLineOption& option : eng::CommandLineOptions()) WriteOption(out, option);
  out << ".TP\n.BR \\-\\-help \", \" \\-h\nprint the options and quit.\n"
      << ".SH CONTROLS\n"
      << "Arrows or A/D walk, space, W or up jump, shift dashes, E throws, escape or P pauses. "
         "A gamepad's d\\-pad or left stick walks, A jumps, X dashes, Y throws and Start pauses.\n"
      << ".SH FILES\n"
      << ".TP\n.I $XDG_DATA_HOME/urgecat\n"
         "(else \\fI~/.local/share/urgecat\\fR) the player's settings, progress and log.\n"
      << ".TP\n.I $XDG_CACHE_HOME/urgecat\n"
         "(else \\fI~/.cache/urgecat\\fR) pictures the game can make again; safe to delete.\n"
      << ".SH EXIT STATUS\n0 on a normal quit; 2 with a one\\-line reason on a bad argument; 1 with a one\\-line reason "
         "on unusable assets, or when \\fB\\-\\-check\\-level\\fR finds a problem.\n";
  // Stream errors stick, so one test here catches a failure noted during any of the writes above.
  return out ? 0 : 1;
}
