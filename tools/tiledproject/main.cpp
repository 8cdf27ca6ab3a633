// urgecat-tiled-project ASSETS [--check]: writes the Tiled project and its object types from
// the templates and the component field tables (see TiledProject.hpp); with --check it only
// tells whether the shipped files are current (exit 1 when not).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/App.hpp"
#include "tiledproject/TiledProject.hpp"

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool writeAll(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc == 3 ? argv[2] : "";
  if ((argc != 2 && argc != 3) || (argc == 3 && mode != "--check")) {
    std::fputs("usage: urgecat-tiled-project ASSETS_DIR [--check]\n", stderr);
    return 2;
  }
  eng::App::InstallModules();  // the engine's component types (colliders, bodies...)
  std::filesystem::path assets = argv[1];
  std::vector<std::string> problems;
  tiledproject::Output out = tiledproject::Generate(assets, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "urgecat-tiled-project: %s\n", p.c_str());
  std::pair<std::filesystem::path, const std::string*> files[] = {{assets / tiledproject::kProjectFile, &out.project},
                                                                  {assets / tiledproject::kObjectTypesFile, &out.objectTypes}};
  int code = problems.empty() ? 0 : 1;
  for (auto& [file, text] : files) {
    if (mode == "--check") {
      if (readAll(file) != *text) {
        std::fprintf(stderr, "%s is out of date: run cmake --build build/debug --target tiled-project\n", file.string().c_str());
        code = 1;
      }
    } else if (!writeAll(file, *text)) {
      std::fprintf(stderr, "urgecat-tiled-project: cannot write %s\n", file.string().c_str());
      code = 1;
    } else {
      std::printf("wrote %s\n", file.string().c_str());
    }
  }
  return code;
}
