/*
 * Hands each line that passes the current level to a list of sinks under one mutex. Stderr, the
 * log file and Capture are all sinks, added through AddSink and removed by the id it returns. The
 * file sink also counts bytes and starts a new file when a line would pass the limit. Sinks run
 * with the mutex held, so one that added or removed sinks, or wrote an enabled line, would lock a
 * mutex its own thread already holds.
 */
#include "engine/log/Log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <utility>

namespace eng::log {

namespace detail {
LogLevel activeLevel = LogLevel::Plain;
}

namespace {

struct SinkEntry {
  int id;
  Sink sink;
};

struct State {
  std::mutex mutex;  // lines may come from loader workers
  std::vector<SinkEntry> sinks;
  // Starts at 1 so that 0 can mean "not installed" in the two ids below.
  int nextId = 1;
  int stderrId = 0;
  int fileId = 0;
  // The file sink; guarded by `mutex` like the sinks.
  std::FILE* file = nullptr;
  std::string filePath;
  // Counted as lines are written, so it includes text still in the buffer, which the size on disk
  // would miss.
  size_t fileBytes = 0;
  size_t fileLimit = kDefaultFileLimit;
  bool fileDirty = false;
};

State& state() {
  static State* s = new State();  // outlives every static destructor that might log
  return *s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose: return "[verbose] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void SetLevel(LogLevel level) { detail::activeLevel = level; }
LogLevel Level() { return detail::activeLevel; }

void Write(LogLevel level, std::string_view text) {
  // Tested before locking, so a filtered line never waits for the mutex.
  if (!Enabled(level)) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  for (auto& entry : s.sinks) entry.sink(level, text);
}

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

// Write holds the same mutex while calling sinks, so once this returns the sink is not running and
// will not be called again. An unknown id removes nothing.
void RemoveSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void RemoveAllSinks() {
  State& s = state();
  {
    // The lock ends with this block because CloseFile takes the same mutex. Clearing stderrId lets
    // a later EnableStderr(true) add its sink again.
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.stderrId = 0;
    s.fileId = 0;
  }
  CloseFile();
}

// The stored id makes repeated calls harmless: a second "on" adds no second sink.
void EnableStderr(bool on) {
  State& s = state();
  if (on && s.stderrId == 0) {
    s.stderrId = AddSink([](LogLevel level, std::string_view text) {
      std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    });
  } else if (!on && s.stderrId != 0) {
    RemoveSink(s.stderrId);
    s.stderrId = 0;
  }
}

namespace {

constexpr size_t kFileBuffer = 64 * 1024;  // a few frames of lines before a write

// Never through a link (one in the data folder could point anywhere): a link in the log's place
// is replaced by a file, as saves replace theirs. Nor into a pipe or device, which could block.
std::FILE* openForAppend(const std::string& path, size_t& bytes) {
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags, 0644);
  // O_NOFOLLOW makes a link fail with ELOOP. Once the link is removed, O_EXCL insists on creating
  // the file, so the open fails if something has taken the name in between.
  if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), flags | O_EXCL, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Examines the descriptor, and so the very file that was opened, whatever the path names by now.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "a");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  std::setvbuf(f, nullptr, _IOFBF, kFileBuffer);
  // An existing log is continued, and its old content counts towards the limit.
  bytes = static_cast<size_t>(st.st_size);
  return f;
}

// Called with the mutex held: moves the full file aside and starts a new one.
void rotateFile(State& s) {
  // Closing writes out the buffered lines before the file is renamed. An earlier ".1" is replaced,
  // so one old file is kept. If the reopen fails, `file` is null and later lines skip the file.
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
  s.file = openForAppend(s.filePath, s.fileBytes);
  s.fileDirty = false;
}

void writeToFile(State& s, LogLevel level, std::string_view text) {
  if (!s.file) return;
  const char* pre = prefix(level);
  size_t size = std::char_traits<char>::length(pre) + text.size() + 1;
  // With a limit of 100 and 90 bytes written, an error line of 5 characters needs 8 + 5 + 1 = 14,
  // so the file rotates first. An empty file takes any line, since rotating would not make a line
  // longer than the limit fit.
  if (s.fileBytes > 0 && s.fileBytes + size > s.fileLimit) {
    rotateFile(s);
    if (!s.file) return;
  }
  std::fprintf(s.file, "%s%.*s\n", pre, static_cast<int>(text.size()), text.data());
  s.fileBytes += size;
  s.fileDirty = true;
  // What comes before a fault is worth having on disk even if the process dies next.
  if (level >= LogLevel::Warning) {
    std::fflush(s.file);
    s.fileDirty = false;
  }
}

}  // namespace

// The previous file is closed first, so after a failure no log file is open and the warning goes
// to the remaining sinks.
bool OpenFile(const std::string& path) {
  CloseFile();
  size_t bytes = 0;
  std::FILE* f = openForAppend(path, bytes);
  if (!f) {
    Write(LogLevel::Warning, "cannot open log file " + path);
    return false;
  }
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.file = f;
    s.filePath = path;
    s.fileBytes = bytes;
    s.fileDirty = false;
  }
  // Added after the block above has released the mutex, which AddSink locks itself. Capturing `s`
  // by reference works because the state is never destroyed.
  s.fileId = AddSink([&s](LogLevel level, std::string_view text) { writeToFile(s, level, text); });
  return true;
}

void CloseFile() {
  State& s = state();
  // The sink goes before the file is closed, so no line can arrive for a closed file. With nothing
  // open, the whole call does nothing.
  if (s.fileId != 0) RemoveSink(s.fileId);
  s.fileId = 0;
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.fileDirty = false;
}

void Flush() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file && s.fileDirty) std::fflush(s.file);
  s.fileDirty = false;
}

void SetFileLimit(size_t bytes) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.fileLimit = bytes;
}

// The sink holds `this`, so the object must stay at its address for as long as it lives; the
// destructor removes the sink before the lines are destroyed.
Capture::Capture() {
  id_ = AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
Capture::~Capture() { RemoveSink(id_); }

bool Capture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Capture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t Capture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// Only these exact lower-case words match; "Warning" gives false and leaves `out` unchanged.
bool ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "verbose") out = LogLevel::Verbose;
  else if (text == "plain") out = LogLevel::Plain;
  else if (text == "warning") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else return false;
  return true;
}

}  // namespace eng::log
