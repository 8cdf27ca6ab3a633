// The file log's cost per frame, side by side with a peer that writes and flushes every line
// (how the file sink worked before it was buffered), and the cat's every-frame ground line at
// the default level against the same line written as a plain line to a flushed file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/log/Log.hpp"

namespace {

constexpr int kLinesPerFrame = 10;

std::string benchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("urgecat-bench-") + std::to_string(getpid()) + "-" + name))
      .string();
}

// The peer: one write call per line.
class FlushEveryLine {
 public:
  explicit FlushEveryLine(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "w")) {
    id_ = eng::log::AddSink([this](eng::LogLevel, std::string_view text) {
      std::fprintf(file_, "%.*s\n", static_cast<int>(text.size()), text.data());
      std::fflush(file_);
    });
  }
  ~FlushEveryLine() {
    eng::log::RemoveSink(id_);
    std::fclose(file_);
    std::filesystem::remove(path_);
  }

 private:
  std::string path_;
  std::FILE* file_;
  int id_ = 0;
};

void BM_FrameOfTenLines_BufferedFile(benchmark::State& state) {
  std::string path = benchFile("buffered.log");
  if (!eng::log::OpenFile(path)) return state.SkipWithError("cannot open the log file");
  for (auto _ : state) {
    for (int i = 0; i < kLinesPerFrame; ++i) eng::Log("[JsonMgr] 保存路径: /home/player/.local/share/urgecat/PlayerData.json");
    eng::log::Flush();  // as the App does at the end of a frame
  }
  eng::log::CloseFile();
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".1");
}
BENCHMARK(BM_FrameOfTenLines_BufferedFile);

void BM_FrameOfTenLines_FlushPerLinePeer(benchmark::State& state) {
  FlushEveryLine peer(benchFile("peer.log"));
  for (auto _ : state) {
    for (int i = 0; i < kLinesPerFrame; ++i) eng::Log("[JsonMgr] 保存路径: /home/player/.local/share/urgecat/PlayerData.json");
  }
}
BENCHMARK(BM_FrameOfTenLines_FlushPerLinePeer);

void BM_GroundLine_VerboseAtDefaultLevel(benchmark::State& state) {
  std::string path = benchFile("ground.log");
  if (!eng::log::OpenFile(path)) return state.SkipWithError("cannot open the log file");
  for (auto _ : state) {
    bool hit = state.iterations() % 2 == 0;
    URGE_VERBOSE(hit ? "是否接地True" : "是否接地False");
    eng::log::Flush();
  }
  eng::log::CloseFile();
  std::filesystem::remove(path);
}
BENCHMARK(BM_GroundLine_VerboseAtDefaultLevel);

void BM_GroundLine_PlainToFlushedFilePeer(benchmark::State& state) {
  FlushEveryLine peer(benchFile("ground-peer.log"));
  for (auto _ : state) {
    bool hit = state.iterations() % 2 == 0;
    URGE_LOG(hit ? "是否接地True" : "是否接地False");
  }
}
BENCHMARK(BM_GroundLine_PlainToFlushedFilePeer);

}  // namespace
