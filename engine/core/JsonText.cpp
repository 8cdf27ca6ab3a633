#include "engine/core/JsonText.hpp"

#include "engine/assets/PackagedFile.hpp"

namespace eng {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message reads "[json.exception.parse_error.101] parse error at line 1, ...".
    std::string what = e.what();
    size_t at = what.find("parse error ");
    problem = "not valid JSON " + (at == std::string::npos ? what : what.substr(at + 12));
  } catch (const nlohmann::json::exception& e) {
    problem = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& problem) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    problem = "cannot read " + file.string();
    return std::nullopt;
  }
  std::optional<nlohmann::json> parsed = ParseJsonText(text, problem);
  if (!parsed) problem = file.string() + " is " + problem;
  return parsed;
}

}  // namespace eng
