// The command line: arguments split at NUL bytes; either a configuration or a one-line reason.
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> args = {"urgecat"};
  size_t start = 0;
  // Runs one step past the end so that the last piece is added too: "a", NUL, "b" gives two
  // arguments, and empty input gives one empty argument.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\0') continue;
    args.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  std::vector<const char*> argv;
  // These pointers refer to the strings in args, which must not change before the parse.
  for (const std::string& a : args) argv.push_back(a.c_str());
  eng::AppConfig config;
  std::string error;
  if (!eng::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), config, error))
    fuzz::Require(!error.empty() && error.find('\n') == std::string::npos);
  return 0;
}
