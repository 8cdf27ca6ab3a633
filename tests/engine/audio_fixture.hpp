#pragma once
// Shared set-up of the audio tests: a fresh clock and world, the null backend, a temporary
// folder and sound files of known length made with the synthesiser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "synth/AudioBuffer.hpp"
#include "synth/WavWriter.hpp"

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::World::Get().Clear();
    eng::audio::Init(true);
    dir_ = std::filesystem::temp_directory_path() / ("urgecat_audio_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::audio::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A quiet square tone of exactly `seconds` at 44.1 kHz.
  std::filesystem::path WriteTone(const std::string& name, double seconds, int channels = 1) {
    synth::AudioBuffer buffer(channels, static_cast<size_t>(seconds * synth::kSampleRate + 0.5));
    for (size_t i = 0; i < buffer.samples.size(); ++i) buffer.samples[i] = (i % 100 < 50) ? 0.1f : -0.1f;
    std::filesystem::path file = dir_ / (name + ".wav");
    std::string error;
    EXPECT_TRUE(synth::WriteWav(file, buffer, error)) << error;
    return file;
  }

  eng::AudioSource* MakeSource(const std::filesystem::path& clipFile) {
    eng::SceneObject* obj = eng::World::Get().CreateObject("sound");
    auto* source = obj->AddComponent<eng::AudioSource>();
    source->setClip(eng::AudioClip::Load(clipFile));
    return source;
  }

  static void Advance(float seconds) { eng::Time::BeginFrame(seconds); }

  std::filesystem::path dir_;
};
