#include "engine/app/LevelCheck.hpp"

#include <filesystem>
#include <vector>

#include "engine/assets/PackagedFile.hpp"
#include "engine/core/SceneFiles.hpp"
#include "engine/log/Log.hpp"
#include "engine/tiled/TiledMapReader.hpp"

namespace eng {

int CheckLevelFile(const std::string& file, std::ostream& out) {
  std::vector<std::string> problems;
  std::filesystem::path path(file);
  std::string text;
  std::shared_ptr<SceneData> data;
  if (path.extension() != ".tmj") {
    problems.push_back("not a Tiled map (.tmj)");
  } else if (!ReadWholeFile(path, text)) {
    problems.push_back("cannot be read");
  } else {
    data = CheckTiledMapText(path.stem().string(), file, text, problems);
  }
  // What the build logs on its way (a template that cannot be parsed, a missing picture) is
  // a problem of the map too.
  log::Capture capture;
  if (data) scenes::Check(*data, problems);
  for (const LogLine& line : capture.Lines())
    if (line.level != LogLevel::Plain) problems.push_back(line.text);

  for (const std::string& p : problems) out << file << ": " << p << '\n';
  if (problems.empty()) out << file << ": no problems\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace eng
