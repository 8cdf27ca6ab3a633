// urgecat-synth: renders the sounds of a sound source file into 16-bit WAV files.
//   urgecat-synth SOURCE.json OUT_DIR
#include <filesystem>
#include <iostream>

#include "synth/SoundRenderer.hpp"
#include "synth/SoundSource.hpp"
#include "synth/WavWriter.hpp"

// Reads the whole source file before writing anything, then renders and writes its sounds one at a
// time. The first failure ends the run with code 1, leaving the files already written; wrong usage
// gives 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: urgecat-synth SOURCE.json OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path outDir = argv[2];
  std::string error;
  std::vector<synth::NamedSound> sounds;
  if (!synth::ReadSoundSource(source, sounds, error)) {
    std::cerr << "urgecat-synth: " << error << "\n";
    return 1;
  }
  std::error_code ec;
  // The result is not tested here: without the folder, WriteWav cannot open its file and reports
  // that.
  std::filesystem::create_directories(outDir, ec);
  for (const synth::NamedSound& sound : sounds) {
    synth::AudioBuffer buffer;
    if (!synth::RenderSound(sound.description, sound.name, buffer, error) ||
        !synth::WriteWav(outDir / (sound.name + ".wav"), buffer, error)) {
      std::cerr << "urgecat-synth: " << source.string() << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}
