// urgecat-rasterbake OUT [--menu] [game options]: plays the first frames of a launch headless
// (the opening story; with --menu, the menu of a player who has seen it) and keeps every
// picture they rasterise in OUT, in the picture cache's own format. The build runs it at
// common window sizes and ships OUT, so a first launch reads the first screens back instead of
// rasterising them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/render/RasterCache.hpp"

namespace {

constexpr int kCompression = 12;  // 17 % smaller than the run time's level 1, no slower to read
constexpr long kFrames = 8;       // past the frame that first shows the screen and its settling

int fail(const std::string& why) {
  std::fprintf(stderr, "urgecat-rasterbake: %s\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return fail("usage: urgecat-rasterbake OUT [--menu] [urgecat options]");
  std::filesystem::path out = argv[1];
  bool menu = false;
  std::vector<const char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--menu") menu = true;
    else args.push_back(argv[i]);
  }
  eng::AppConfig config;
  std::string error;
  if (!eng::ParseCommandLine(static_cast<int>(args.size()), args.data(), config, error)) return fail(error);
  config.headless = true;
  if (config.assetsDir.empty()) config.assetsDir = URGECAT_DEFAULT_ASSETS;
  if (config.frames < 0) config.frames = kFrames;

  std::string pattern = (std::filesystem::temp_directory_path() / "urgecat-rasterbake-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return fail("cannot make a temporary data folder");
  std::filesystem::path scratch = pattern;
  config.dataDir = scratch.string();
  if (menu) std::ofstream(scratch / "PlayerData.json") << R"({"IsFirst":false})";
  // Headless runs draw only the frames they photograph.
  for (long f = 1; f <= config.frames; ++f)
    config.screenshots.emplace_back(f, (scratch / ("frame" + std::to_string(f) + ".png")).string());

  int status = 0;
  {
    eng::App app(config);
    if (!app.Init(error)) {
      status = fail(error);
    } else {
      eng::RasterCache::Get().SetFolder(out);
      eng::RasterCache::Get().SetWriteLimit(UINT64_MAX);  // memory is no concern here
      eng::RasterCache::Get().SetCompression(kCompression);
      status = app.Run();
      eng::RasterCache::Get().Flush();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return status;
}
