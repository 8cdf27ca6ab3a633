#pragma once
// The engine's log: three levels (plain, warning, error) and, below them, a verbose level for
// per-frame diagnostics that a default run leaves out. Any number of sinks. A line below the
// active level is rejected before its text is built (use the URGE_LOG* macros for that).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Verbose = -1, Plain = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Lines below `level` are dropped.
void SetLevel(LogLevel level);
// The active level (plain at start); Enabled(level) says whether a line at `level` is written.
LogLevel Level();
inline bool Enabled(LogLevel level);

// Hands the line to every sink when its level is enabled; any thread.
void Write(LogLevel level, std::string_view text);

// Sinks receive every line at or above the active level. The returned id removes a sink.
int AddSink(Sink sink);
// An unknown id: nothing. RemoveAllSinks also closes the file.
void RemoveSink(int id);
void RemoveAllSinks();

// Standard sinks.
void EnableStderr(bool on);
// Appends to `path`; returns false (and keeps logging elsewhere) when it cannot be opened.
// Lines are buffered: written out by Flush (the App calls it at the end of every frame), at
// once for warnings and errors, and on CloseFile or exit. A file that would grow past the
// size limit is moved to `path` + ".1" (replacing the older one) and started afresh.
bool OpenFile(const std::string& path);
// Writes out what is buffered and closes the file; without one, nothing.
void CloseFile();
// Writes out the buffered lines now (cheap when there are none).
void Flush();
inline constexpr size_t kDefaultFileLimit = 1u << 20;
// The size past which the file moves aside; for tests (default kDefaultFileLimit).
void SetFileLimit(size_t bytes);

// In-memory capture, for tests and the state dump.
class Capture {
 public:
  // Collects every line written while it exists (tests, the state dump); main thread only.
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  // Whether a line (at `level`) holds the fragment, and how many lines do.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

// "verbose", "plain", "warning" or "error" (exactly so); false leaves `out` unchanged.
[[nodiscard]] bool ParseLevel(std::string_view text, LogLevel& out);

namespace detail {
extern LogLevel activeLevel;
}
inline bool Enabled(LogLevel level) { return static_cast<int>(level) >= static_cast<int>(detail::activeLevel); }

}  // namespace log

// Game code writes "Debug.Log"-style lines with these. Their argument is built before the call,
// whatever the level; where building it costs (or the line is per frame), use the URGE_LOG*
// macros below, which build it only when the line will be written.
inline void LogVerbose(std::string_view text) { log::Write(LogLevel::Verbose, text); }
inline void Log(std::string_view text) { log::Write(LogLevel::Plain, text); }
inline void LogWarning(std::string_view text) { log::Write(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { log::Write(LogLevel::Error, text); }

}  // namespace eng

#define URGE_LOG_AT(level, expr)                                      \
  do {                                                                \
    if (::eng::log::Enabled(level)) ::eng::log::Write(level, (expr)); \
  } while (0)
#define URGE_VERBOSE(expr) URGE_LOG_AT(::eng::LogLevel::Verbose, expr)
#define URGE_LOG(expr) URGE_LOG_AT(::eng::LogLevel::Plain, expr)
#define URGE_WARN(expr) URGE_LOG_AT(::eng::LogLevel::Warning, expr)
#define URGE_ERROR(expr) URGE_LOG_AT(::eng::LogLevel::Error, expr)
