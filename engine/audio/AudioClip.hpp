#pragma once
// A sound loaded from a WAV or OGG file: its name, its length and the samples decoded by the
// audio backend that loaded it. Shared by every source that plays it.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip {
 public:
  // Made by Load and the asset loader; shared by shared_ptr.
  AudioClip(std::string name, std::filesystem::path file, float length);

  const std::string& name() const { return name_; }  // the address, or the file's stem
  // The file it was read from.
  const std::filesystem::path& file() const { return file_; }
  float length() const { return length_; }  // seconds

  // Loads with the active backend. Missing or unreadable file: an error naming it, nullptr.
  [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name = "");

  // Decoded samples owned by the backend session that made them; another session (after a
  // restart of the audio system) sees none and decodes the file again.
  void setSamples(std::shared_ptr<void> samples, unsigned session);
  void* samples(unsigned session) const { return session == session_ ? samples_.get() : nullptr; }

 private:
  std::string name_;
  std::filesystem::path file_;
  float length_ = 0;
  std::shared_ptr<void> samples_;
  unsigned session_ = 0;
};

}  // namespace eng
