#include "engine/log/Log.hpp"

#include <cstdio>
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
  int nextId = 1;
  int stderrId = 0;
  int fileId = 0;
  std::FILE* file = nullptr;
};

State& state() {
  static State* s = new State();  // outlives every static destructor that might log
  return *s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void SetLevel(LogLevel level) { detail::activeLevel = level; }
LogLevel Level() { return detail::activeLevel; }

void Write(LogLevel level, std::string_view text) {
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

void RemoveSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void RemoveAllSinks() {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.stderrId = 0;
    s.fileId = 0;
  }
  CloseFile();
}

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

bool OpenFile(const std::string& path) {
  CloseFile();
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    Write(LogLevel::Warning, "cannot open log file " + path);
    return false;
  }
  State& s = state();
  s.file = f;
  s.fileId = AddSink([f](LogLevel level, std::string_view text) {
    std::fprintf(f, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(f);
  });
  return true;
}

void CloseFile() {
  State& s = state();
  if (s.fileId != 0) RemoveSink(s.fileId);
  s.fileId = 0;
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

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

size_t Capture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

bool ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "plain") out = LogLevel::Plain;
  else if (text == "warning") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else return false;
  return true;
}

}  // namespace eng::log
