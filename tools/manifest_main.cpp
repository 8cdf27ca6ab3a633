// urgecat-manifest: writes FOLDER.sums, the size and checksum of every file below FOLDER, which
// the game checks before it decodes one of them.
//   urgecat-manifest FOLDER
#include <iostream>
#include <string>

#include "engine/assets/BuildManifest.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: urgecat-manifest FOLDER\n";
    return 2;
  }
  std::string error;
  if (!eng::BuildManifest::Write(argv[1], error)) {
    std::cerr << "urgecat-manifest: " << error << "\n";
    return 1;
  }
  return 0;
}
