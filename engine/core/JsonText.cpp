#include "engine/core/JsonText.hpp"

#include "engine/assets/PackagedFile.hpp"

namespace eng {

namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem) {
  // Copying and walking a document recurses once per level; a limit here keeps every reader's
  // stack safe, whatever it does with the document afterwards.
  const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (depth >= kMaxJsonDepth &&
        (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start))
      throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth);
  } catch (const TooDeep&) {
    problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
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
