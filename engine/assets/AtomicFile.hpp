#pragma once
// Replacing a stored file so that a crash, a full disk or a failed write leaves either the
// old or the new content, never a truncated mix: the text goes to a temporary file beside
// the target ("<name>.tmp"), is flushed to the disk and then renamed over the target.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// False, with the reason in `error`, when the target could not be replaced; it is then
// untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace eng
