#pragma once
// The samples of one clip for one mixer session. A compressed file (OGG Vorbis) is decoded on
// a worker thread: a music track takes tens of milliseconds, which would hold up the frame
// that asked for it (on a first launch, the frame that shows the menu). WAV files are read at
// once.
#include <filesystem>
#include <future>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

class MixerChunk {
 public:
  // Starts decoding `file` for the open mixer device.
  static std::shared_ptr<MixerChunk> Decode(const std::filesystem::path& file);
  ~MixerChunk();  // waits for the worker, then frees the samples
  MixerChunk(const MixerChunk&) = delete;
  MixerChunk& operator=(const MixerChunk&) = delete;

  // The samples once decoded; nullptr while the worker is still busy or after a failure.
  Mix_Chunk* Ready();
  bool failed();
  const std::string& error() const { return error_; }
  void Wait();  // blocks until the worker is done

 private:
  struct Result {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  MixerChunk() = default;
  static Result DecodeNow(const std::filesystem::path& file);
  static Result DecodeOnWorker(const std::filesystem::path& file);
  void Take();  // moves the worker's result in, once it is there

  std::future<Result> worker_;
  Mix_Chunk* chunk_ = nullptr;
  std::string error_;
};

// True for files whose decoding is worth a worker thread.
bool DecodesInBackground(const std::filesystem::path& file);

}  // namespace eng
