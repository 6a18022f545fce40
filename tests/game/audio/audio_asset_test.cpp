// The audio asset as shipped (assets/data/audio.json) and the errors a broken
// one gives: every music type and sound effect named, volumes and pitch ranges
// that make sense, each entry on the right mixer group.
#include <gtest/gtest.h>

#include <string>

#include "audio_controller_fixture.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/enum_names.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"

namespace audiotest {
namespace {

using game::AudioController;

// The loops walk the enum name tables, not the asset's own entries, so an enum value added without
// a matching asset entry fails here and is printed by name.
TEST_F(AudioControllerTest, TheShippedAssetNamesEveryMusicTypeAndEffectOnItsGroup) {
  const auto asset = _engine.Service<engine::DataAssets>().Get<game::AudioAsset>();
  ASSERT_TRUE(asset);
  for (const auto& entry : engine::EnumNames::Table<AudioController::BackgroundMusicType>()) {
    auto music = asset->BackgroundMusicDictionary.find(entry.value);
    // ASSERT rather than EXPECT, since the lines below dereference the iterator and must not run
    // on end().
    ASSERT_NE(music, asset->BackgroundMusicDictionary.end()) << entry.name;
    EXPECT_TRUE(music->second.AudioClip) << entry.name;
    EXPECT_EQ(music->second.AudioMixerGroup->Name(), game::GameAudioMixer::kMusicGroup) << entry.name;
  }
  for (const auto& entry : engine::EnumNames::Table<AudioController::SoundEffectType>()) {
    auto effect = asset->SoundEffectDictionary.find(entry.value);
    ASSERT_NE(effect, asset->SoundEffectDictionary.end()) << entry.name;
    const game::SoundEffectData& data = effect->second;
    EXPECT_TRUE(data.AudioClip) << entry.name;
    // Volume must lie above 0 and at most at 1, so an entry that could never be heard fails too.
    EXPECT_GT(data.Volume, 0.0f) << entry.name;
    EXPECT_LE(data.Volume, 1.0f) << entry.name;
    EXPECT_GT(data.PitchRange.x, 0.0f) << entry.name;
    // x is the low end of the range and y the high end. Equal ends pass, which gives an effect a
    // fixed pitch.
    EXPECT_LE(data.PitchRange.x, data.PitchRange.y) << entry.name;
    EXPECT_LE(data.PitchRange.y, 3.0f) << entry.name << ": above what a source can play";
    EXPECT_EQ(data.AudioMixerGroup->Name(), game::GameAudioMixer::kSoundEffectsGroup) << entry.name;
  }
}

// A case passes when loading fails and the error holds both the asset path and the word in
// `mentions`. That word is the offending key or value, or for NoClip the name of the member that
// is absent.
TEST_F(AudioControllerTest, ABrokenAssetIsRefusedWithWhatIsWrong) {
  struct Case {
    const char* name;
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {"UnknownMusicType", R"({"BackgroundMusicDictionary": {"BossMusic": {"AudioClip": "music/menu_chroma_lounge.ogg",
        "AudioMixerGroup": "Music"}}, "SoundEffectDictionary": {}})",
       "BossMusic"},
      {"MisspeltEffect", R"({"BackgroundMusicDictionary": {}, "SoundEffectDictionary": {"Coins": {
        "AudioClip": "sfx/coin.ogg", "AudioMixerGroup": "SoundEffects"}}})",
       "Coins"},
      {"UnknownClip", R"({"BackgroundMusicDictionary": {}, "SoundEffectDictionary": {"Coin": {
        "AudioClip": "sfx/coin.wav", "AudioMixerGroup": "SoundEffects"}}})",
       "sfx/coin.wav"},
      {"UnknownGroup", R"({"BackgroundMusicDictionary": {}, "SoundEffectDictionary": {"Coin": {
        "AudioClip": "sfx/coin.ogg", "AudioMixerGroup": "Sfx"}}})",
       "Sfx"},
      {"NoClip", R"({"BackgroundMusicDictionary": {}, "SoundEffectDictionary": {"Coin": {
        "AudioMixerGroup": "SoundEffects"}}})",
       "AudioClip"},
      {"MisspeltMember", R"({"BackgroundMusicDictionary": {}, "SoundEffectDictionary": {"Coin": {
        "AudioClip": "sfx/coin.ogg", "Volum": 0.5, "AudioMixerGroup": "SoundEffects"}}})",
       "Volum"},
  };
  auto& registry = _engine.Service<engine::AssetRegistry>();
  for (const Case& c : cases) {
    // The path serves as the label expected in the error, while the content parsed is the case's
    // own text.
    auto asset = engine::DataAssetFile::FromText<game::AudioAsset>("data/audio.json", c.json, registry);
    // An accepted asset ends the whole test here, because the checks below read Error(), which has
    // a meaning only after a failure. Later cases then do not run.
    ASSERT_FALSE(asset.Ok()) << c.name;
    EXPECT_NE(asset.Error().find("data/audio.json"), std::string::npos) << c.name << ": " << asset.Error();
    EXPECT_NE(asset.Error().find(c.mentions), std::string::npos) << c.name << ": " << asset.Error();
  }
}

TEST_F(AudioControllerTest, WithoutAnAudioAssetTheGameRunsSilentAndSaysWhy) {
  // The empty DataAssets has to be in place before StartController, because the log line is
  // expected as soon as the controller has started.
  _engine.SetService(std::make_unique<engine::DataAssets>());
  AudioController& audio = StartController();
  EXPECT_TRUE(Logged("no audio asset"));
  audio.PlaySoundEffect(AudioController::SoundEffectType::Coin);
  audio.PlayMenuMusic();
  // A few frames pass so that music started from a frame update, and not just from the direct
  // request, would show up in the checks.
  Step(3);
  EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
  EXPECT_EQ(audio.PlayingSoundEffectCount(), 0);
}

}  // namespace
}  // namespace audiotest
