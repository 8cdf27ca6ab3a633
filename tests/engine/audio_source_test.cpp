/*
 * Tests the playing, paused and stopped states of a sound source against the null backend, where
 * time moves only when a test advances it. That makes the end of a sound exact and repeatable
 * without waiting. Each test begins with one source holding a half-second clip, and the steps are
 * chosen to fall before, on or after its end. Further cases cover changes around the source:
 * disabling, swapping the clip, destruction and an audio restart.
 */
#include "audio_fixture.hpp"
#include "engine/log/Log.hpp"

using eng::AudioSource;

namespace {

class AudioSourceTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    source = MakeSource(WriteTone("half", 0.5));
    ASSERT_NE(source->clip(), nullptr);
  }
  AudioSource* source = nullptr;
};

// The steps are sums of powers of two, which floats hold exactly, so the last one lands on 0.5 s
// with no rounding. A sound whose position equals its length counts as ended. A time scale of zero
// must not hold it up.
TEST_F(AudioSourceTest, PlaysForTheClipLengthOnRealTimeEvenWhenGameTimeIsFrozen) {
  eng::Time::setTimeScale(0);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.25f);
  Advance(0.125f);
  Advance(0.0625f);  // 0.4375 s
  EXPECT_TRUE(source->isPlaying());
  Advance(0.0625f);  // 0.5 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioSourceTest, LoopingPlaysOnUntilStopped) {
  source->setLoop(true);
  source->Play();
  // Ten seconds, or twenty times the clip's length.
  for (int i = 0; i < 40; ++i) Advance(0.25f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// Resuming by Play or by UnPause goes on from the paused position, however long the pause.
class AudioSourceResumeTest : public AudioSourceTest, public ::testing::WithParamInterface<bool> {};

// A quarter second is played before the pause, and the 8 seconds of pause must not count. After
// resuming, 0.125 s brings the position to 0.375, still sounding, and another 0.125 s to 0.5, the
// end.
TEST_P(AudioSourceResumeTest, PauseKeepsThePosition) {
  source->Play();
  Advance(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Advance(8.0f);
  EXPECT_TRUE(source->isPaused());
  if (GetParam()) source->Play();
  else source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.125f);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.125f);
  EXPECT_FALSE(source->isPlaying());
}

// The parameter true resumes with Play, false with UnPause.
INSTANTIATE_TEST_SUITE_P(ByPlayOrUnPause, AudioSourceResumeTest, ::testing::Bool());

TEST_F(AudioSourceTest, StopRewindsSoPlayStartsOver) {
  source->Play();
  Advance(0.25f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  source->UnPause();  // nothing to resume after a stop
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  Advance(0.375f);  // 0.625 s after the first start: only a fresh start still sounds
  EXPECT_TRUE(source->isPlaying());
}

// In all 0.75 s pass, more than the clip lasts. Only if the second Play rewound to zero is the
// position 0.375 and the source still playing.
TEST_F(AudioSourceTest, PlayWhilePlayingStartsOver) {
  source->Play();
  Advance(0.375f);
  source->Play();
  Advance(0.375f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysInRangeAndMuteDoesNotStopTheSound) {
  source->setVolume(0.3f);
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  source->setVolume(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->setVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  source->setMute(true);
  source->Play();
  EXPECT_TRUE(source->mute());
  EXPECT_TRUE(source->isPlaying());  // a muted sound runs on silently
  source->setMute(false);
  EXPECT_FALSE(source->mute());
  EXPECT_TRUE(source->isPlaying());
}

// The second source starts 0.25 s later, so after the last step it stands at 0.375 of 0.5 s.
// Pausing one and stopping the other must not cross over.
TEST_F(AudioSourceTest, EachSourceIsItsOwnVoice) {
  AudioSource* other = MakeSource(WriteTone("other", 0.5));
  source->Play();
  Advance(0.25f);
  other->Play();
  source->Pause();
  EXPECT_TRUE(other->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Advance(0.375f);
  EXPECT_TRUE(other->isPlaying());
  other->Stop();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(other->isPlaying());
}

// Reactivating alone does not bring the sound back, as play-on-enable is off until the test sets
// it. With it on, each change from disabled to enabled starts the sound.
TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnEnableStartsAgain) {
  source->Play();
  source->object().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->object().SetActive(true);
  EXPECT_FALSE(source->isPlaying());

  source->setPlayOnEnable(true);
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceOrOneWithoutAClipDoesNotPlay) {
  eng::log::Capture log;
  source->setEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // The object is called "sound", so finding "half" shows that the warning names the clip.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "half"));

  source->setEnabled(true);
  source->setClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldSound) {
  source->Play();
  source->setClip(eng::AudioClip::Load(WriteTone("longer", 1.0)));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // Past the old clip's half second but within the new clip's one second, so the new length must
  // be in use.
  Advance(0.75f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFreesItsVoice) {
  source->Play();
  eng::World::Get().Destroy(&source->object());
  // Destroy only marks the end of the object's use; ending the frame completes the removal before
  // the next source is made.
  eng::World::Get().EndFrame();
  AudioSource* next = MakeSource(WriteTone("next", 0.5));
  EXPECT_FALSE(next->isPlaying());  // does not inherit the dead source's sound
  next->Play();
  EXPECT_TRUE(next->isPlaying());
}

// Volume and loop belong to the source and outlast the backend, while the running voice does not.
// The source must therefore be played again after the restart.
TEST_F(AudioSourceTest, AnAudioRestartSilencesSourcesButKeepsThemUsable) {
  source->setLoop(true);
  source->setVolume(0.4f);
  source->Play();
  eng::audio::Shutdown();
  EXPECT_FALSE(source->isPlaying());
  eng::audio::Init(true);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  source->Play();
  // Six times the clip's length, so it still sounds only if the loop setting survived.
  Advance(3.0f);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
