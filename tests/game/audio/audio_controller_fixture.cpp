/*
 * Builds a running engine around the audio controller, so that a test can step frames and read
 * back sources, mixer levels and log lines. The constructor redirects the data folder, opens the
 * loopback output, registers a tone under each clip name and the mixer, and then loads the shipped
 * audio asset against that registry. A test may swap the asset with UseAudioAssetText and then
 * calls StartController, which fills _controller; SourceCount dereferences that pointer and so
 * needs the call first. StepSeconds turns a time into frames and hands them to Step.
 */
#include "audio_controller_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/data_folder.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"

namespace audiotest {

namespace {

struct ClipName {
  const char* name;
  double seconds;
};
// The lengths repeat kMenuSeconds, kSongSeconds and kEffectSeconds from the header; the restart
// tests work out frame counts from those, so both places change together.
constexpr ClipName kClips[] = {{"music/menu_chroma_lounge.ogg", 0.5},
                               {"music/song_01_sunny_side_up.ogg", 0.75},
                               {"sfx/button_click.ogg", 1.0},
                               {"sfx/mission_complete.ogg", 1.0},
                               {"sfx/mission_claim.ogg", 1.0},
                               {"sfx/circle_hit.ogg", 1.0},
                               {"sfx/circle_miss.ogg", 1.0},
                               {"sfx/lose.ogg", 1.0},
                               {"sfx/win.ogg", 1.0},
                               {"sfx/coin.ogg", 1.0}};

// "music/menu_chroma_lounge.ogg" -> "menu_chroma_lounge", as a clip decoded from that file is named.
std::string StemOf(std::string path) {
  // Without a slash, find gives npos and npos + 1 wraps to 0, so a bare file name is kept whole.
  path = path.substr(path.find('/') + 1);
  return path.substr(0, path.find('.'));
}

}  // namespace

AudioControllerTest::AudioControllerTest() {
  engine::DataFolder::SetOverride(_folder.Path());
  EXPECT_EQ(_engine.Service<engine::AudioSystem>().Open({.mode = engine::AudioOutputMode::Loopback}),
            engine::AudioSystem::StateType::Loopback);
  auto& registry = _engine.Service<engine::AssetRegistry>();
  for (const ClipName& clip : kClips)
    EXPECT_TRUE(registry.Add<engine::AudioClip>(clip.name, Tone(StemOf(clip.name), clip.seconds)).Ok());
  _mixer = game::GameAudioMixer::Make();
  EXPECT_TRUE(registry.AddMixer(_mixer).Ok());
  auto asset = engine::DataAssetFile::Load<game::AudioAsset>("data/audio.json", registry);
  EXPECT_TRUE(asset.Ok()) << asset.Error();
  // ASSERT macros cannot be used in a constructor, so a failed load is only recorded above and the
  // value is read under this check.
  if (asset.Ok()) _engine.Service<engine::DataAssets>().Keep(std::make_shared<game::AudioAsset>(asset.Value()));
  engine::GameObject::Create("SaveGameController").AddComponent<game::SaveGameController>();
  // A frame, so that effects are past the moment after the scene load when they are dropped.
  Step();
}

AudioControllerTest::~AudioControllerTest() {
  // Members are destroyed in reverse order, which would remove _folder before _engine. Shutting
  // down here lets the engine finish while its data folder still exists and the override still
  // points to it.
  _engine.Shutdown();
  engine::DataFolder::SetOverride({});
}

// On a text that does not load, the asset kept earlier stays in place, and ASSERT_TRUE leaves only
// this function, not the test.
void AudioControllerTest::UseAudioAssetText(const std::string& json) {
  auto asset =
      engine::DataAssetFile::FromText<game::AudioAsset>("audio.json", json, _engine.Service<engine::AssetRegistry>());
  ASSERT_TRUE(asset.Ok()) << asset.Error();
  _engine.Service<engine::DataAssets>().Keep(std::make_shared<game::AudioAsset>(asset.Value()));
}

game::AudioController& AudioControllerTest::StartController(
    const std::function<void(game::AudioController&)>& configure) {
  engine::GameObject& object = engine::GameObject::Create("AudioController");
  // An inactive object holds back Awake until SetActive(true), so the fields are set in between.
  // The mixer comes before configure, which can therefore replace it.
  object.SetActive(false);
  auto& controller = object.AddComponent<game::AudioController>();
  controller._audioMixer = _mixer;
  if (configure) configure(controller);
  object.SetActive(true);
  _controller = &controller;
  return controller;
}

void AudioControllerTest::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) _engine.Step(seconds);
}

// Rounding guards against a quotient just under a whole number: 1.5 s gives 90 frames, never 89.
void AudioControllerTest::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

engine::AudioClipRef AudioControllerTest::Tone(const std::string& name, double seconds) {
  constexpr int kRate = 22050;
  // The count is cut to whole samples: 0.5 s gives 11025, and 0.75 s gives 16537 from 16537.5.
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
  return engine::AudioClip::Create(name, samples, 1, kRate).Value();
}

float AudioControllerTest::MixerDecibels(std::string_view parameter) const {
  // A start value far from the levels the tests expect, so that a parameter that is not found
  // cannot pass for a real reading.
  float decibels = 999.0f;
  EXPECT_TRUE(_mixer->GetFloat(parameter, decibels)) << parameter;
  return decibels;
}

int AudioControllerTest::SourceCount() const {
  std::vector<engine::AudioSource*> sources;
  _controller->gameObject().GetComponents(sources);
  return static_cast<int>(sources.size());
}

bool AudioControllerTest::Logged(const std::string& part) const {
  return std::any_of(_log.Entries().begin(), _log.Entries().end(),
                     [&](const auto& entry) { return entry.message.find(part) != std::string::npos; });
}

}  // namespace audiotest
