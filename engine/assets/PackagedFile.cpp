/*
 * Reads one packaged file and caches the outcome. The constructor starts the read; IsDone polls
 * without waiting, while the other accessors go through collect, which blocks until the result is
 * there.
 */
#include "engine/assets/PackagedFile.hpp"

#include <chrono>

#include "engine/assets/RegularFile.hpp"

namespace eng {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  std::string why;
  return ReadRegularFile(path, out, why);
}

PackagedFileRequest::PackagedFileRequest(std::filesystem::path path) {
  // The lambda owns the path and touches no member, so the worker shares nothing with the request
  // except the future.
  auto read = [p = std::move(path)] {
    Result r;
    if (!std::filesystem::is_regular_file(p)) {
      r.error = "not found";
    } else if (!ReadWholeFile(p, r.text)) {
      r.error = "unreadable";
    } else {
      r.ok = true;
    }
    return r;
  };
#ifdef __EMSCRIPTEN__
  result_ = std::make_shared<Result>(read());  // no worker threads in a browser page
#else
  future_ = std::async(std::launch::async, std::move(read));
#endif
}

// A future gives its value only once, so the result is moved into result_ and later calls reuse
// it.
void PackagedFileRequest::collect() const {
  if (!result_) result_ = std::make_shared<Result>(future_.get());
}

bool PackagedFileRequest::IsDone() const {
  if (result_) return true;
  if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  collect();
  return true;
}

bool PackagedFileRequest::Succeeded() const {
  collect();
  return result_->ok;
}

const std::string& PackagedFileRequest::Text() const {
  collect();
  return result_->text;
}

const std::string& PackagedFileRequest::Error() const {
  collect();
  return result_->error;
}

}  // namespace eng
