// Sound effects: ten at once at most, sources reused in order, the asset's
// volume, pitch range and group, the drop right after a scene load, and the
// silence while the privacy screen is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_controller_fixture.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"

namespace audiotest {
namespace {

using game::AudioController;
using Effect = game::AudioController::SoundEffectType;

// Gathers the audio sources on the controller's game object and keeps those that are playing,
// leaving out the two background music sources. What remains are the sources busy with effects, in
// the order GetComponents gives them.
std::vector<engine::AudioSource*> PlayingEffects(const AudioController& audio) {
  std::vector<engine::AudioSource*> sources;
  audio.gameObject().GetComponents(sources);
  std::vector<engine::AudioSource*> playing;
  for (engine::AudioSource* s : sources)
    if (s->IsPlaying() && s != audio.BackgroundMusicSource(0) && s != audio.BackgroundMusicSource(1))
      playing.push_back(s);
  return playing;
}

TEST_F(AudioControllerTest, TheEleventhEffectAtOnceIsDroppedWithoutANewSource) {
  AudioController& audio = StartController();
  // Read before any effect plays and compared at the end: the effect list may grow to ten, but
  // SourceCount must not rise with it.
  const int sourcesAtStart = SourceCount();
  for (int i = 0; i < AudioController::kMaxSoundEffectSources; ++i) audio.PlaySoundEffect(Effect::CircleHit);
  ASSERT_EQ(audio.PlayingSoundEffectCount(), 10);
  // Moves the ten effects past their start, so a source restarted for the new request would show a
  // different position from the one saved below.
  Step(6);
  const std::vector<engine::AudioSource*> ten = PlayingEffects(audio);
  ASSERT_EQ(ten.size(), 10u);
  std::vector<float> positions;
  for (engine::AudioSource* s : ten) positions.push_back(s->Time());

  // A different clip from the ten, so a source taken over would also show by its clip name. No
  // frame is stepped between saving the positions and comparing them, so they must match.
  audio.PlaySoundEffect(Effect::Coin);

  EXPECT_EQ(audio.PlayingSoundEffectCount(), 10);
  EXPECT_EQ(audio.SoundEffectSourceCount(), 10);
  EXPECT_EQ(SourceCount(), sourcesAtStart);
  for (std::size_t i = 0; i < ten.size(); ++i) {
    EXPECT_FLOAT_EQ(ten[i]->Time(), positions[i]) << "no playing effect was cut off for the new one";
    EXPECT_EQ(ten[i]->Clip()->Name(), "circle_hit");
  }
}

// Indexes count sources in the order they were first used. An expectedSourceOfNew equal to
// playingBefore means a source not used before: with 3 playing, index 3 is the fourth.
struct ReuseCase {
  const char* name;
  int playingBefore;    // effects started one after another, each in its own frame
  int stoppedAt;        // the one stopped before the next request (-1: none)
  int expectedSources;  // list length afterwards
  int expectedPlaying;
  int expectedSourceOfNew;  // list index that plays the new one (-1: dropped)
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }

class EffectSourceReuseTest : public AudioControllerTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(EffectSourceReuseTest, TakesTheFirstIdleSourceElseGrowsToTen) {
  const ReuseCase& c = GetParam();
  AudioController& audio = StartController();
  // Rebuilds the controller's list order from outside. After each request the playing source not
  // seen before is appended, so order[i] is the source that took effect number i. This relies on
  // earlier effects still playing while later ones start.
  std::vector<engine::AudioSource*> order;
  for (int i = 0; i < c.playingBefore; ++i) {
    audio.PlaySoundEffect(Effect::CircleHit);
    std::vector<engine::AudioSource*> now = PlayingEffects(audio);
    for (engine::AudioSource* s : now)
      if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    Step();
  }
  if (c.stoppedAt >= 0) order[static_cast<std::size_t>(c.stoppedAt)]->Stop();

  audio.PlaySoundEffect(Effect::Coin);

  EXPECT_EQ(audio.SoundEffectSourceCount(), c.expectedSources);
  EXPECT_EQ(audio.PlayingSoundEffectCount(), c.expectedPlaying);
  // Stays -1 if none of the recorded sources plays the coin, which is the value the dropped
  // request expects.
  int coinAt = -1;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i]->IsPlaying() && order[i]->Clip()->Name() == "coin") coinAt = static_cast<int>(i);
  // A source first used by the coin is not in `order`, so its index cannot be looked up; the two
  // counts above cover that case. With 3 busy and expected index 3 the check is skipped, while
  // with 10 busy and expected -1 it runs and confirms that no source was taken over.
  if (c.expectedSourceOfNew < c.playingBefore) {
    EXPECT_EQ(coinAt, c.expectedSourceOfNew);
  }
}

// In AnIdleSourceIsReusedFirst, three effects play and source 1 is stopped, leaving two. The coin
// takes source 1, so three play again and the list stays at three. The lambda turns the case name
// into the test name suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sources, EffectSourceReuseTest,
                         ::testing::Values(ReuseCase{"FirstEffectMakesTheFirstSource", 0, -1, 1, 1, 0},
                                           ReuseCase{"BusySourcesGrowTheList", 3, -1, 4, 4, 3},
                                           ReuseCase{"AnIdleSourceIsReusedFirst", 3, 1, 3, 3, 1},
                                           ReuseCase{"TheFirstIdleOneInListOrder", 5, 0, 5, 5, 0},
                                           ReuseCase{"AFreedSlotAmongTenIsUsed", 10, 7, 10, 10, 7},
                                           ReuseCase{"TenBusyDropTheRequest", 10, -1, 10, 10, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, AnEffectPlaysWithTheAssetsVolumePitchRangeAndGroup) {
  AudioController& audio = StartController();
  const auto asset = _engine.Service<engine::DataAssets>().Get<game::AudioAsset>();
  const game::SoundEffectData& coin = asset->SoundEffectDictionary.at(Effect::Coin);
  // With equal ends each draw would give the same pitch, and the last check of this test could not
  // hold.
  ASSERT_LT(coin.PitchRange.x, coin.PitchRange.y) << "the shipped coin has a range to draw from";
  // Both start outside the pitches the shipped asset may use (above 0, up to 3), so the first draw
  // replaces both.
  float lowest = 10.0f, highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    audio.PlaySoundEffect(Effect::Coin);
    // The previous pass stopped its source, so the one found here belongs to the effect just
    // requested.
    engine::AudioSource* source = PlayingEffects(audio).back();
    EXPECT_FLOAT_EQ(source->Volume(), coin.Volume);
    EXPECT_EQ(source->OutputAudioMixerGroup()->Name(), game::GameAudioMixer::kSoundEffectsGroup);
    lowest = std::min(lowest, source->Pitch());
    highest = std::max(highest, source->Pitch());
    // Frees the source for the next pass; otherwise the forty requests would run into the limit of
    // ten.
    source->Stop();
  }
  EXPECT_GE(lowest, coin.PitchRange.x);
  EXPECT_LE(highest, coin.PitchRange.y);
  EXPECT_LT(lowest, highest) << "the pitch is drawn, not fixed";
}

// Requests after a scene load: frames of `frameSeconds` since the load, then one effect.
struct SceneLoadCase {
  const char* name;
  double frameSeconds;
  // Multiplied by frameSeconds this gives the time since the load: 3 frames of 0.004 s are 12 ms.
  // Zero puts the request in the frame of the load.
  int framesSinceLoad;
  bool plays;
};
void PrintTo(const SceneLoadCase& c, std::ostream* os) { *os << c.name; }

class AfterSceneLoadTest : public AudioControllerTest, public ::testing::WithParamInterface<SceneLoadCase> {};

TEST_P(AfterSceneLoadTest, DropsEffectsAskedForTooSoon) {
  const SceneLoadCase& c = GetParam();
  AudioController& audio = StartController();
  engine::SceneManager::Register({.name = "Next", .loadSteps = {}, .build = {}});
  engine::SceneManager::LoadScene("Next");
  // The scene change is checked after this frame, and the time since the load is counted from
  // here.
  Step();
  ASSERT_EQ(engine::SceneManager::ActiveScene().Name(), "Next");
  // The `audio` reference is used again below, so the test must stop if the controller did not
  // survive the load.
  ASSERT_EQ(AudioController::Instance, &audio) << "the controller outlives the scene change";
  Step(c.framesSinceLoad, c.frameSeconds);

  audio.PlaySoundEffect(Effect::ButtonClick);

  EXPECT_EQ(audio.PlayingSoundEffectCount(), c.plays ? 1 : 0);
}

// The cases place the limit between 8 ms, where the effect is still dropped, and 12 ms, where it
// plays. One frame at 60 Hz lasts about 16.7 ms and is already enough.
INSTANTIATE_TEST_SUITE_P(Timing, AfterSceneLoadTest,
                         ::testing::Values(SceneLoadCase{"InTheFrameOfTheLoad", 1.0 / 60, 0, false},
                                           SceneLoadCase{"AfterFourMilliseconds", 0.004, 1, false},
                                           SceneLoadCase{"AfterEightMilliseconds", 0.004, 2, false},
                                           SceneLoadCase{"AfterTwelveMilliseconds", 0.004, 3, true},
                                           SceneLoadCase{"OneFrameAtSixtyHertz", 1.0 / 60, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook captures `privacy` by reference, so the test can lower the screen later without
// starting the controller again.
TEST_F(AudioControllerTest, ThePrivacyScreenSilencesEffectsAndTheMusicRestart) {
  bool privacy = true;
  AudioController& audio =
      StartController([&](AudioController& a) { a._isPrivacyScreenActive = [&privacy] { return privacy; }; });
  Step(3);
  audio.PlaySoundEffect(Effect::ButtonClick);
  EXPECT_EQ(audio.PlayingSoundEffectCount(), 0);
  EXPECT_FALSE(audio.IsBackgroundMusicPlaying());

  privacy = false;
  // The music comes back from a frame update, without a request, so one frame has to pass before
  // it is checked.
  Step();
  audio.PlaySoundEffect(Effect::ButtonClick);
  // One and not two: the effect refused behind the screen was dropped, not kept for later.
  EXPECT_EQ(audio.PlayingSoundEffectCount(), 1);
  EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
}

// An asset may lack effects and still load; the gap is reported when the effect is requested. The
// coin entry also leaves out volume and pitch range, so it plays on their defaults.
TEST_F(AudioControllerTest, AnEffectTheAssetLacksIsReportedAndNotPlayed) {
  UseAudioAssetText(R"({
    "BackgroundMusicDictionary": {
      "MenuBackgroundMusic": {"AudioClip": "music/menu_chroma_lounge.ogg", "AudioMixerGroup": "Music"},
      "GameplayBackgroundMusic": {"AudioClip": "music/song_01_sunny_side_up.ogg", "AudioMixerGroup": "Music"}},
    "SoundEffectDictionary": {
      "Coin": {"AudioClip": "sfx/coin.ogg", "AudioMixerGroup": "SoundEffects"}}})");
  AudioController& audio = StartController();
  audio.PlaySoundEffect(Effect::Lose);
  EXPECT_EQ(audio.PlayingSoundEffectCount(), 0);
  EXPECT_TRUE(Logged("no sound effect Lose"));
  // A request that failed must not keep the next valid one from playing.
  audio.PlaySoundEffect(Effect::Coin);
  EXPECT_EQ(audio.PlayingSoundEffectCount(), 1);
}

}  // namespace
}  // namespace audiotest
