#pragma once
// A request for a file of the read-only packaged folder. On a phone such files sit inside
// the app package and arrive asynchronously; here a worker reads them, which touches no
// engine state (in a browser, where the game has no threads, the request reads at once).
#include <filesystem>
#include <future>
#include <memory>
#include <string>

namespace eng {

class PackagedFileRequest {
 public:
  // Starts reading at once on a worker; the caller polls IsDone (or waits in a routine).
  explicit PackagedFileRequest(std::filesystem::path path);
  bool IsDone() const;
  bool Succeeded() const;           // valid once done
  const std::string& Text() const;  // valid once done and succeeded
  // Why it failed, once done and failed.
  const std::string& Error() const;

 private:
  struct Result {
    bool ok = false;
    std::string text;
    std::string error;
  };
  mutable std::future<Result> future_;
  mutable std::shared_ptr<Result> result_;
  void collect() const;
};

// Reads a whole file as bytes; false when it cannot be read, is no regular file or is past
// kMaxReadFileBytes (engine/assets/RegularFile.hpp).
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace eng
