// Music: the sources built from the asset, which one is current, the frame
// check that starts it again when it ends, shop previews, and the dump fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_controller_fixture.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "game/services/game_audio_mixer.h"

namespace audiotest {
namespace {

using game::AudioController;
using Music = game::AudioController::BackgroundMusicType;
using Effect = game::AudioController::SoundEffectType;

// Everything is read before any Step, so this shows what starting the controller builds by itself.
// Index 0 carries the menu clip and index 1 the song, the numbering that the other tests rely on.
TEST_F(AudioControllerTest, BuildsOneQuietMusicSourcePerMusicType) {
  AudioController& audio = StartController();
  // The loop below dereferences both sources, so a wrong count has to end the test here.
  ASSERT_EQ(audio.BackgroundMusicSourceCount(), 2);
  const char* clips[] = {"menu_chroma_lounge", "song_01_sunny_side_up"};
  for (int index = 0; index < 2; ++index) {
    engine::AudioSource& source = *audio.BackgroundMusicSource(index);
    EXPECT_EQ(source.Clip()->Name(), clips[index]);
    EXPECT_FALSE(source.Loop()) << "the frame check repeats the music, not the source";
    EXPECT_TRUE(source.IgnoreListenerVolume());
    EXPECT_FALSE(source.IsPlaying()) << "nothing plays before the first frame";
    EXPECT_EQ(source.OutputAudioMixerGroup()->Name(), game::GameAudioMixer::kMusicGroup);
  }
  EXPECT_EQ(audio.SoundEffectSourceCount(), 0);
  EXPECT_EQ(AudioController::Instance, &audio);
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndLeavesTheFirst) {
  AudioController& first = StartController();
  StartController();
  // The first controller is checked after a frame, so that the second one has had its chance to
  // disturb it.
  Step();
  EXPECT_EQ(AudioController::Instance, &first);
  EXPECT_TRUE(first.IsBackgroundMusicPlaying());
}

TEST_F(AudioControllerTest, WithoutAMixerGivenTheMusicGroupsMixerIsUsed) {
  AudioController& audio = StartController([](AudioController& a) { a._audioMixer = nullptr; });
  audio.SetBackgroundMusicVolume(0.5f);
  // The level is read from the fixture's mixer, although the controller was given none: it can
  // only have moved through the music group. The dump test at the end expects the same -16.37 dB
  // for a volume of 0.5, so the two figures change together.
  EXPECT_NEAR(MixerDecibels(game::GameAudioMixer::kMusicVolumeParameter), -16.37f, 0.01f);
}

TEST_F(AudioControllerTest, MusicKeysThatDoNotStartAtZeroAreReportedAndNothingBreaks) {
  UseAudioAssetText(R"({
    "BackgroundMusicDictionary": {
      "GameplayBackgroundMusic": {"AudioClip": "music/song_01_sunny_side_up.ogg", "AudioMixerGroup": "Music"}},
    "SoundEffectDictionary": {}})");
  AudioController& audio = StartController();
  // Not even the song's valid entry gets a source when the menu's entry, index 0, is absent.
  EXPECT_EQ(audio.BackgroundMusicSourceCount(), 0);
  EXPECT_TRUE(Logged("no entry MenuBackgroundMusic"));
  // With no sources there is nothing to index, so each of these calls, and the frame check in the
  // steps after them, has to cope with an empty list.
  audio.PlayBackgroundMusic(Tone("song", 1.0));
  audio.PlayShopItemMusic(2);
  audio.BackgroundMusicStrike(2.5f);
  audio.SetBackgroundMusicVolume(0.5f);
  Step(3);
  EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
}

// Plays `frames` frames and counts how often each music source started over
// (its position went back) and whether any source other than `expected` played.
struct Restarts {
  int count = 0;
  bool otherPlayed = false;
};
Restarts WatchMusic(AudioControllerTest& test, const AudioController& audio, int expected, int frames) {
  Restarts seen;
  engine::AudioSource& watched = *audio.BackgroundMusicSource(expected);
  // Turns 0 into 1 and 1 into 0, which holds only while there are exactly two music sources.
  engine::AudioSource& other = *audio.BackgroundMusicSource(1 - expected);
  // Starting from the present position keeps the first frame from counting as a restart.
  float last = watched.Time();
  for (int i = 0; i < frames; ++i) {
    // A free function sees only the fixture's public members, so Step has to stay public and the
    // controller is passed in.
    test.Step();
    // A restart shows as a drop, for example from near 0.5 back to near 0. The comparison is
    // strict, so a position that rests at 0 for a frame is not counted a second time.
    if (watched.Time() < last) ++seen.count;
    last = watched.Time();
    if (other.IsPlaying()) seen.otherPlayed = true;
  }
  return seen;
}

// clipSeconds has to be the length of the clip on `source`, because the number of frames to watch
// is worked out from it.
struct RestartCase {
  const char* name;
  bool gameNotPlaying;
  int source;
  double clipSeconds;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of RestartCase;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class MusicRestartTest : public AudioControllerTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(MusicRestartTest, TheFrameCheckStartsTheCurrentMusicAgainWhenItEnds) {
  const RestartCase& c = GetParam();
  // The controller keeps the inner lambda and calls it in later frames. It captures c, which
  // refers to the test parameter and so outlives this test body.
  AudioController& audio =
      StartController([&](AudioController& a) { a._isGameNotPlaying = [&c] { return c.gameNotPlaying; }; });
  // The menu music starts by itself in the first frame, but the song needs a call; it gets the
  // clip its source already holds.
  if (!c.gameNotPlaying) audio.PlayBackgroundMusic(audio.BackgroundMusicSource(1)->Clip());
  Step();
  ASSERT_TRUE(audio.BackgroundMusicSource(c.source)->IsPlaying());
  const std::string clip = audio.BackgroundMusicSource(c.source)->Clip()->Name();

  // Three clip lengths and a little: the clip ends and starts over three times.
  const int frames = static_cast<int>(c.clipSeconds * 3 * 60) + 10;
  // The menu case watches 0.5 * 3 * 60 + 10 = 100 frames, with ends near frames 30, 60 and 90. The
  // song case watches 145, with ends near 45, 90 and 135. The 10 spare frames are shorter than
  // either clip, so a fourth restart does not fit in.
  Restarts seen = WatchMusic(*this, audio, c.source, frames);

  EXPECT_EQ(seen.count, 3);
  EXPECT_FALSE(seen.otherPlayed);
  EXPECT_EQ(audio.BackgroundMusicSource(c.source)->Clip()->Name(), clip) << "the same clip again";
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), c.source);
}

// The last argument makes the test names from the case names, which may therefore hold no spaces
// or punctuation and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    States, MusicRestartTest,
    ::testing::Values(RestartCase{"MenuWhileNotPlaying", true, 0, AudioControllerTest::kMenuSeconds},
                      RestartCase{"TheSongDuringAGame", false, 1, AudioControllerTest::kSongSeconds}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, AGameStartsItsSongAndReturnsToTheMenuMusic) {
  // Captured by reference, so that the test can switch between menu and game while the controller
  // runs.
  bool notPlaying = true;
  AudioController& audio =
      StartController([&](AudioController& a) { a._isGameNotPlaying = [&notPlaying] { return notPlaying; }; });
  Step();
  ASSERT_TRUE(audio.BackgroundMusicSource(0)->IsPlaying());

  notPlaying = false;
  // Playing a clip does not silence the menu source, as the StopTheSong case below shows, so the
  // menu music is stopped by a call of its own.
  audio.StopBackgroundMusic(Music::MenuBackgroundMusic);
  engine::AudioClipRef song = Tone("song07", 2.0);
  audio.PlayBackgroundMusic(song);
  // Half a second, well inside the 2 s song: the frame check gets 30 chances to bring the menu
  // music back wrongly.
  Step(30);
  EXPECT_EQ(audio.BackgroundMusicSource(1)->Clip(), song);
  EXPECT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying());
  EXPECT_FALSE(audio.BackgroundMusicSource(0)->IsPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 1);

  notPlaying = true;
  audio.PlayMenuMusic();
  Step();
  EXPECT_FALSE(audio.BackgroundMusicSource(1)->IsPlaying());
  EXPECT_TRUE(audio.BackgroundMusicSource(0)->IsPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 0);
}

TEST_F(AudioControllerTest, StoppingMusicMakesTheMenuSourceCurrent) {
  struct Case {
    const char* name;
    bool menuPlaysBefore;  // beside the song
    // A plain function pointer works because the lambdas in the table capture nothing.
    void (*stop)(AudioController&);
    bool menuPlays;
    bool songPlays;
    // The index reported afterwards need not belong to a playing source: StopTheMenu leaves the
    // song playing and still expects 0.
    int current;
  };
  const Case cases[] = {
      {"StopTheSong", true, [](AudioController& a) { a.StopBackgroundMusic(Music::GameplayBackgroundMusic); }, true,
       false, 0},
      {"StopTheMenu", true, [](AudioController& a) { a.StopBackgroundMusic(Music::MenuBackgroundMusic); }, false, true,
       0},
      {"StopAll", true, [](AudioController& a) { a.StopAllBackgroundMusic(); }, false, false, 0},
      {"StopAllButTheSong", true,
       [](AudioController& a) { a.StopAllBackgroundMusicExcept(Music::GameplayBackgroundMusic); }, false, true, 1},
      {"MenuAndStopOthers", false,
       [](AudioController& a) { a.PlayBackgroundMusicAndStopOthers(Music::MenuBackgroundMusic); }, true, false, 0},
  };
  // The privacy screen keeps the frame check out of the way.
  AudioController& audio = StartController([](AudioController& a) { a._isPrivacyScreenActive = [] { return true; }; });
  for (const Case& c : cases) {
    // One controller serves all the cases, so what the case before left playing is stopped first;
    // otherwise it would count in this one.
    audio.StopAllBackgroundMusic();
    // Started on the source itself, past the controller. The song call after it makes 1 the
    // current index, so a 0 at the end comes from the stop under test. No frame is stepped in
    // between.
    if (c.menuPlaysBefore) audio.BackgroundMusicSource(0)->Play();
    audio.PlayBackgroundMusic(Tone("song", 2.0));
    c.stop(audio);
    EXPECT_EQ(audio.BackgroundMusicSource(0)->IsPlaying(), c.menuPlays) << c.name;
    EXPECT_EQ(audio.BackgroundMusicSource(1)->IsPlaying(), c.songPlays) << c.name;
    EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), c.current) << c.name;
  }
}

TEST_F(AudioControllerTest, PlayingAMusicTypeThatAlreadyPlaysDoesNotRestartIt) {
  AudioController& audio = StartController();
  // 12 frames are 0.2 s: past the 0.1 s asked for below and well before the menu clip ends at 0.5
  // s. No frame follows, so the position can change only if a call restarts the source.
  Step(12);
  const float position = audio.BackgroundMusicSource(0)->Time();
  ASSERT_GT(position, 0.1f);
  audio.PlayBackgroundMusic(Music::MenuBackgroundMusic);
  audio.PlayBackgroundMusicAndStopOthers(Music::MenuBackgroundMusic);
  EXPECT_FLOAT_EQ(audio.BackgroundMusicSource(0)->Time(), position);
}

TEST_F(AudioControllerTest, TheSameShopPreviewTwiceStopsItAndTheMenuMusicReturnsNextFrame) {
  // At 3 s each, the previews cannot run out within the few frames stepped here, so a stopped
  // source means that a call stopped it.
  engine::AudioClipRef previews[] = {Tone("preview0", 3.0), Tone("preview1", 3.0), Tone("preview2", 3.0),
                                     Tone("preview3", 3.0)};
  AudioController& audio = StartController(
      [&](AudioController& a) { a._shopItemClip = [&previews](int index) { return previews[index]; }; });
  Step();
  ASSERT_TRUE(audio.BackgroundMusicSource(0)->IsPlaying());

  audio.PlayShopItemMusic(3);
  EXPECT_FALSE(audio.BackgroundMusicSource(0)->IsPlaying());
  EXPECT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying());
  EXPECT_EQ(audio.BackgroundMusicSource(1)->Clip(), previews[3]);
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 1);
  EXPECT_EQ(audio.ActivePlayingShopSong(), 3);
  Step(10);
  EXPECT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying()) << "the frame check leaves a playing preview alone";

  // The second tap only stops the preview. The menu music is still silent when the call returns,
  // and the frame check in the next Step starts it.
  audio.PlayShopItemMusic(3);
  EXPECT_FALSE(audio.BackgroundMusicSource(0)->IsPlaying());
  EXPECT_FALSE(audio.BackgroundMusicSource(1)->IsPlaying());
  // Item numbers start at 0, so -1 stands for no active preview.
  EXPECT_EQ(audio.ActivePlayingShopSong(), -1);

  Step();
  EXPECT_TRUE(audio.BackgroundMusicSource(0)->IsPlaying());
  EXPECT_FALSE(audio.BackgroundMusicSource(1)->IsPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 0);
}

TEST_F(AudioControllerTest, AnotherShopPreviewReplacesThePlayingOne) {
  engine::AudioClipRef previews[] = {Tone("preview0", 3.0), Tone("preview1", 3.0)};
  AudioController& audio = StartController(
      [&](AudioController& a) { a._shopItemClip = [&previews](int index) { return previews[index]; }; });
  Step();
  audio.PlayShopItemMusic(0);
  Step(5);
  audio.PlayShopItemMusic(1);
  EXPECT_EQ(audio.BackgroundMusicSource(1)->Clip(), previews[1]);
  EXPECT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying());
  EXPECT_EQ(audio.ActivePlayingShopSong(), 1);
  // Item 0 has played before but is not the active one now; a tap counts as a stop only for the
  // item that is playing.
  audio.PlayShopItemMusic(0);
  EXPECT_EQ(audio.BackgroundMusicSource(1)->Clip(), previews[0]) << "a third item plays, it does not stop";
  EXPECT_EQ(audio.ActivePlayingShopSong(), 0);
}

// The shop closed (the menu music back) or the preview played to its end: the
// next tap on the same song plays its preview again, it does not count as a stop.
TEST_F(AudioControllerTest, AShopPreviewThatNoLongerPlaysStartsAgainAtTheFirstTap) {
  struct Case {
    const char* name;
    // Gets the fixture as well, because a preview can run out only by stepping frames: 1.5 s is 90
    // frames, past the end of the 1 s clip.
    void (*endPreview)(AudioController&, AudioControllerTest&);
  };
  const Case cases[] = {
      {"the shop closed", [](AudioController& a, AudioControllerTest&) { a.PlayMenuMusic(); }},
      {"the preview ended", [](AudioController&, AudioControllerTest& t) { t.StepSeconds(1.5); }},
  };
  engine::AudioClipRef preview = Tone("preview", 1.0);
  AudioController& audio =
      StartController([&](AudioController& a) { a._shopItemClip = [&preview](int) { return preview; }; });
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.PlayShopItemMusic(2);
    ASSERT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying());
    c.endPreview(audio, *this);
    ASSERT_FALSE(audio.BackgroundMusicSource(1)->IsPlaying());
    // Comparing item numbers alone would take this tap for a stop, since 2 was also the last item
    // played; whether the source still plays has to count too.
    audio.PlayShopItemMusic(2);
    EXPECT_TRUE(audio.BackgroundMusicSource(1)->IsPlaying());
    EXPECT_EQ(audio.BackgroundMusicSource(1)->Clip(), preview);
    EXPECT_FALSE(audio.BackgroundMusicSource(0)->IsPlaying());
    EXPECT_EQ(audio.ActivePlayingShopSong(), 2);
    audio.PlayShopItemMusic(2);
    EXPECT_FALSE(audio.BackgroundMusicSource(1)->IsPlaying()) << "the tap after it still stops it";
    // Lets the menu music return, so that the next case starts from the same state as the first.
    Step();
  }
}

TEST_F(AudioControllerTest, DumpShowsTheMusicAndTheEffectsPlaying) {
  AudioController& audio = StartController();
  auto& dump = engine::DumpRegistry::Current();
  ASSERT_TRUE(dump.Has("music"));
  ASSERT_TRUE(dump.Has("effects"));
  // The two fields differ when idle: music reads as null, effects as the number 0.
  EXPECT_EQ(dump.Read("music")->Kind(), engine::DumpValue::KindType::Null) << "nothing plays before the first frame";
  EXPECT_EQ(dump.Read("effects")->AsNumber(), 0);

  Step();
  audio.SetBackgroundMusicVolume(0.5f);
  // Two different effects of 1 s each, with no frame stepped before the count is read, so both are
  // still playing.
  audio.PlaySoundEffect(Effect::Coin);
  audio.PlaySoundEffect(Effect::CircleHit);
  const engine::DumpValue& music = *dump.Read("music");
  ASSERT_EQ(music.Kind(), engine::DumpValue::KindType::Object);
  EXPECT_EQ(music.Find("name")->AsString(), "menu_chroma_lounge");
  EXPECT_NEAR(music.Find("volumeDb")->AsNumber(), -16.37, 0.01);
  EXPECT_EQ(dump.Read("effects")->AsNumber(), 2);
}

}  // namespace
}  // namespace audiotest
