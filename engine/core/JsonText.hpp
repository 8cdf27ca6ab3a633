#pragma once
// Parses a data file's text; on a syntax error says where, so an author can find it
// ("not valid JSON at line 12, column 5: syntax error while parsing object ..."), and refuses
// documents nested deeper than kMaxJsonDepth.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Lists and objects inside each other deeper than this are refused: no data file needs it.
inline constexpr int kMaxJsonDepth = 128;

// Empty with `problem` saying where the text is wrong (it does not name a file).
[[nodiscard]] std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem);

// Reads and parses a whole data file. On failure `problem` names the file and the fault:
// "cannot read FILE" or "FILE is not valid JSON at line 3, column 5: ...".
[[nodiscard]] std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& problem);

}  // namespace eng
