#pragma once
// Replacing a stored file so that a crash, a full disk or a failed write leaves either the
// old or the new content, never a truncated mix: the text goes to a temporary file beside
// the target, is flushed to the disk and then renamed over the target. The temporary's name
// carries the process id ("<name>.tmp-<pid>"), so two processes never write into one.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The temporary file this process writes before replacing `path`, and whether a file name is
// such a temporary (of any process).
std::filesystem::path AtomicWriteTemporary(const std::filesystem::path& path);
bool IsAtomicWriteTemporary(const std::filesystem::path& path);

// False, with the reason in `error`, when the target could not be replaced; it is then
// untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace eng
