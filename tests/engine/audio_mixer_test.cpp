// The SDL_mixer backend, on SDL's "dummy" driver, which opens without sound hardware.
#include <fstream>
#include "audio_fixture.hpp"

#include "engine/audio/ClipCatalog.hpp"
#include "engine/audio/MixerChunk.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/log/Log.hpp"

namespace {

class AudioMixerTest : public AudioTest {
 protected:
  // The base set-up must come first, as it creates the folder and starts the null backend, which
  // the second Init then replaces with the mixer. A failed assertion here keeps the test body from
  // running without a device. The inherited TearDown shuts the mixer down.
  void SetUp() override {
    AudioTest::SetUp();
    ASSERT_TRUE(eng::audio::Init(false, "dummy"));
  }
};

TEST_F(AudioMixerTest, OpensTheDeviceAndDecodesClipsToTheirLength) {
  EXPECT_TRUE(eng::audio::HasDevice());
  EXPECT_STREQ(eng::audio::Backend().name(), "SDL_mixer");
  for (double seconds : {0.5, 1.25}) {
    auto clip = eng::AudioClip::Load(WriteTone("tone" + std::to_string(seconds), seconds));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), seconds, 1e-3);
  }
  eng::log::Capture log;
  EXPECT_EQ(eng::AudioClip::Load(dir_ / "absent.wav"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "absent.wav"));
}

// The tone lasts 30 seconds because this backend plays in real time: a short one could end between
// two checks and look like a stop.
TEST_F(AudioMixerTest, PlaysPausesResumesAndStops) {
  eng::AudioSource* source = MakeSource(WriteTone("tone", 30.0));
  source->setVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Muting silences the output only; the source still counts as playing.
  source->setMute(true);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

// One source at a time can hold the music stream, and others playing the same long file fall back
// to decoded samples. The steps check that pausing, resuming or stopping the streamed source
// leaves the decoded one alone.
TEST_F(AudioMixerTest, LongClipsStreamFromTheirFileAndStillPlayTogether) {
  auto clip = eng::AudioClip::Load(WriteTone("music", 12.0));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 12.0, 1e-3);
  // A null result marks a clip that is to be streamed; 12 seconds is long enough for that.
  EXPECT_EQ(clip->samples(eng::audio::Session()), nullptr) << "music is not decoded whole";
  eng::AudioSource* first = MakeSource(dir_ / "music.wav");
  eng::AudioSource* second = MakeSource(dir_ / "music.wav");
  first->setLoop(true);
  first->Play();
  second->Play();  // the stream is taken: this one is decoded and mixed as a chunk
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  first->Pause();
  EXPECT_TRUE(first->isPaused());
  EXPECT_TRUE(second->isPlaying());
  first->Play();
  first->setVolume(0.2f);
  EXPECT_TRUE(first->isPlaying());
  first->Stop();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  // The first source has stopped, so a third can start while the second still plays.
  eng::AudioSource* third = MakeSource(dir_ / "music.wav");
  third->Play();
  EXPECT_TRUE(third->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

// Forty voices exceed SDL_mixer's default of eight channels, so starting a source must neither
// fail nor take a channel from an earlier one. Looping and one-shot sources alternate to cover
// both kinds.
TEST_F(AudioMixerTest, MoreSourcesThanChannelsAllPlay) {
  auto clip = eng::AudioClip::Load(WriteTone("tone", 30.0));
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(MakeSource(dir_ / "tone.wav"));
    sources.back()->setLoop(i % 2 == 0);
    sources.back()->Play();
  }
  for (eng::AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  // Stopping one voice must leave its neighbour's channel untouched.
  sources[3]->Stop();
  EXPECT_TRUE(sources[4]->isPlaying());
}

// The clip is loaded in one audio session and played in the next. Anything it prepared for the
// first device cannot be relied on after the restart, which is why samples() is asked with a
// session number.
TEST_F(AudioMixerTest, ClipsLoadedBeforeARestartStillPlay) {
  auto clip = eng::audio::LoadClipAtAddress("弹跳");
  ASSERT_NE(clip, nullptr);
  eng::audio::Init(false, "dummy");
  eng::SceneObject* obj = eng::World::Get().CreateObject("sound");
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->setClip(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

// Compressed clips decode on a worker: the source plays (or stays paused) from the call on,
// and the mixer takes the samples over at the first update after they are ready.
void FinishDecoding(const std::shared_ptr<eng::AudioClip>& clip) {
  // The cast holds only while the mixer is the backend and the clip is one that gets decoded: a
  // streamed clip gives null here. Wait blocks until the worker is done, and only then can Update
  // hand the samples to the mixer.
  static_cast<eng::MixerChunk*>(clip->samples(eng::audio::Session()))->Wait();
  eng::audio::Backend().Update();
}

// Runs twice, once leaving the source playing while its samples decode and once pausing it
// meanwhile. The state asked for during decoding must still hold after the handover.
TEST_F(AudioMixerTest, MusicDecodingInTheBackgroundPlaysAndPausesAsAsked) {
  auto playLooping = [](const char* name, const std::shared_ptr<eng::AudioClip>& clip) {
    auto* source = eng::World::Get().CreateObject(name)->AddComponent<eng::AudioSource>();
    source->setClip(clip);
    source->setLoop(true);
    source->Play();
    return source;
  };
  for (bool pauseWhileDecoding : {false, true}) {
    auto clip = eng::audio::LoadClipAtAddress("BKMusic");
    ASSERT_NE(clip, nullptr);
    // The test rests on this: a clip decoded at once would pass without touching the background
    // path.
    ASSERT_TRUE(eng::DecodesInBackground(clip->file()));
    EXPECT_GT(clip->length(), 20);
    // The first source takes the music stream, so the second one's track is decoded.
    eng::AudioSource* streamed = playLooping("stream", clip);
    ASSERT_TRUE(streamed->isPlaying());
    eng::AudioSource* source = playLooping("music", clip);
    EXPECT_TRUE(source->isPlaying());
    if (pauseWhileDecoding) source->Pause();
    FinishDecoding(clip);
    // With pauseWhileDecoding true the source must come out paused and silent; with false it must
    // be playing.
    EXPECT_EQ(source->isPlaying(), !pauseWhileDecoding);
    EXPECT_EQ(source->isPaused(), pauseWhileDecoding);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(streamed->isPlaying());
    // Both sources go before the next pass, so that its first source finds the music stream free
    // again.
    eng::World::Get().Destroy(&source->object());
    eng::World::Get().Destroy(&streamed->object());
  }
}

TEST_F(AudioMixerTest, AnUndecodableOggStopsWithAWarningNamingIt) {
  // Headers that give a length, then no Vorbis stream at all.
  std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02' + std::string("\x44\xac\x00\x00", 4);
  id += std::string(13, '\0');
  auto page = [](uint64_t granule, const std::string& packet) {
    std::string p = std::string("OggS", 4) + std::string(2, '\0');
    for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
    return p + std::string(12, '\0') + '\x01' + static_cast<char>(packet.size()) + packet;
  };
  std::ofstream(dir_ / "hollow.ogg", std::ios::binary) << page(0, id) << page(44100, "xx");
  eng::log::Capture log;
  eng::AudioSource* source = MakeSource(dir_ / "hollow.ogg");
  // Loading succeeds because the length comes from the headers alone; the fault shows only once
  // the samples are decoded.
  ASSERT_NE(source->clip(), nullptr);
  source->Play();
  FinishDecoding(source->clip());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "hollow.ogg"));
}

// Uses no fixture, so it starts and shuts down audio itself. Init returns false for the unknown
// driver, yet leaves a working backend behind, so callers may go on without a special case.
TEST(AudioFallback, WithoutADeviceTheNullBackendServesAndAWarningIsLogged) {
  eng::log::Capture log;
  EXPECT_FALSE(eng::audio::Init(false, "no_such_driver"));
  EXPECT_FALSE(eng::audio::HasDevice());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no sound device"));
  EXPECT_NE(dynamic_cast<eng::NullAudioBackend*>(&eng::audio::Backend()), nullptr);
  eng::audio::Shutdown();
}

}  // namespace
