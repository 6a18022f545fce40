// A play field with the real falling objects: a fresh quiet engine (seeded,
// sound mixed on the loopback output), the pool controller configured with the
// game's own circle, changer, coin and burst templates, an audio controller
// whose asset holds only the CircleHit effect (so any effect playing is a
// circle's) unless a derived fixture asks for the play loop's too, a
// WorldController bound to the services and to the circles' and changers'
// hooks, and two paddles tagged "LeftPaddle" and "RightPaddle" that a test
// moves onto a circle. Waves stay quiet: a test queues its own objects.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "game/gameplay/falling_circle.h"
#include "game/gameplay/paddle_changer.h"
#include "game/gameplay/world_controller.h"
#include "game/gameplay/world_services.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/services/audio_asset.h"
#include "game/services/audio_controller.h"
#include "game/services/game_audio_mixer.h"
#include "game/services/pool_controller.h"

class FallingObjectTest : public ::testing::Test {
 protected:
  using World = game::WorldController;
  using Delay = World::SpawnDelayType;
  using PoolController = game::PoolController;
  using PoolType = PoolController::PoolType;
  using PoolParticleType = PoolController::PoolParticleType;
  using FallingCircle = game::FallingCircle;
  using PaddleChanger = game::PaddleChanger;
  using TrackType = game::TrackType;
  using CircleType = game::CircleType;
  using PaddleStateType = game::PaddleStateType;
  static constexpr double Frame = 1.0 / 60.0;
  static constexpr float PaddleLine = -3.5f;
  // Not the play loop's defaults, so a halo shows it took the scene's colours.
  static constexpr engine::Color LeftColor{1.0f, 0.2f, 0.6f, 1.0f};
  static constexpr engine::Color RightColor{0.2f, 0.9f, 1.0f, 1.0f};

  void SetUp() override {
    // SDL stays away from sound hardware: only the loopback output mixes.
    setenv("SDL_AUDIODRIVER", "chroma-tests-no-such-driver", 1);
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 5, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    ASSERT_EQ(_engine->Service<engine::AudioSystem>().Open({.mode = engine::AudioOutputMode::Loopback}),
              engine::AudioSystem::StateType::Loopback);
    KeepAudioAsset();
    {
      engine::DeferAwakeScope asSceneBuilding;
      _pools = &engine::GameObject::Create("Pool Controller").AddComponent<PoolController>();
      game::FallingObjectPrefabs::ConfigurePools(*_pools);
      _audio = &engine::GameObject::Create("Audio Controller").AddComponent<game::AudioController>();
      MakeWorld();
      _left = &MakePaddle("Left Paddle", FallingCircle::kLeftPaddleTag);
      _right = &MakePaddle("Right Paddle", FallingCircle::kRightPaddleTag);
    }
    PlayQuietly();
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    _engine.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(Frame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The field stands still (as under the pause screen); contacts and the grace time go on.
  void Freeze(bool frozen = true) { _frozen = frozen; }

  // A circle queued by the play loop as the wave generator queues one, then
  // put 2.5 units above the spawn point (7.5 above the bottom line).
  FallingCircle& Queue(TrackType track, CircleType kind) {
    _world->QueueCircle(track, kind, Delay::Short);
    EXPECT_FALSE(_world->ActiveCircles().empty());
    auto& circle = *_world->ActiveCircles().back().object->GetComponent<FallingCircle>();
    const engine::Vector3 placed = circle.transform().Position();
    circle.transform().SetPosition({placed.x, 2.5f, placed.z});
    return circle;
  }
  PaddleChanger& QueueChanger(PaddleStateType next) {
    _world->QueueChanger(next, Delay::Short);
    EXPECT_FALSE(_world->ActivePaddleChangers().empty());
    auto& changer = *_world->ActivePaddleChangers().back().object->GetComponent<PaddleChanger>();
    changer.transform().SetPosition({0, 2.5f, 0});
    return changer;
  }

  static void MoveOnto(engine::GameObject& paddle, const engine::Component& target) {
    paddle.transform().SetPosition(target.transform().Position());
  }

  // Circle pool members back in their container, switched off.
  bool InCirclePool(const FallingCircle& circle) const { return InPool(PoolType::Circle, circle.gameObject()); }
  bool InPool(PoolType type, const engine::GameObject& object) const {
    const game::PoolData& pool = _pools->_poolDictionary.at(type);
    return !object.ActiveSelf() && object.transform().Parent() == pool.ContainerTransform.Get();
  }

  // The systems of that burst pool that play now.
  std::vector<engine::ParticleSystem*> Playing(PoolParticleType type) const {
    std::vector<engine::ParticleSystem*> playing;
    for (const auto& system : _pools->_poolParticleDictionary.at(type).ParticleSystemList)
      if (system.Get() != nullptr && system->IsPlaying()) playing.push_back(system.Get());
    return playing;
  }
  int EffectsPlaying() const { return _audio->PlayingSoundEffectCount(); }

  std::unique_ptr<engine::Engine> _engine;
  PoolController* _pools = nullptr;
  game::AudioController* _audio = nullptr;
  World* _world = nullptr;
  engine::GameObject* _left = nullptr;
  engine::GameObject* _right = nullptr;
  bool _frozen = false;
  // Set by a derived fixture's constructor: the audio asset also holds the play
  // loop's CircleMiss, Lose and Coin effects.
  bool _withPlayLoopEffects = false;

 private:
  static engine::AudioClipRef Tone(const std::string& name) {
    constexpr int kRate = 22050;
    std::vector<float> samples(kRate);  // one second
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
    return engine::AudioClip::Create(name, samples, 1, kRate).Value();
  }

  void KeepAudioAsset() {
    auto& registry = _engine->Service<engine::AssetRegistry>();
    for (const char* clip : {"menu", "song", "circle_hit"})
      ASSERT_TRUE(registry.Add<engine::AudioClip>(clip, Tone(clip)).Ok());
    ASSERT_TRUE(registry.AddMixer(game::GameAudioMixer::Make()).Ok());
    // The play loop's own effects, all on one clip, for a test that needs them
    // there (a missing effect is logged, and a log line allocates).
    const char* playLoopEffects = _withPlayLoopEffects ? R"(,
        "CircleMiss": {"AudioClip": "circle_hit", "AudioMixerGroup": "SoundEffects"},
        "Lose": {"AudioClip": "circle_hit", "AudioMixerGroup": "SoundEffects"},
        "Coin": {"AudioClip": "circle_hit", "AudioMixerGroup": "SoundEffects"})"
                                                       : "";
    const std::string text = std::string(R"({
      "BackgroundMusicDictionary": {
        "MenuBackgroundMusic": {"AudioClip": "menu", "AudioMixerGroup": "Music"},
        "GameplayBackgroundMusic": {"AudioClip": "song", "AudioMixerGroup": "Music"}},
      "SoundEffectDictionary": {
        "CircleHit": {"AudioClip": "circle_hit", "AudioMixerGroup": "SoundEffects"})") +
                             playLoopEffects + "}}";
    auto asset = engine::DataAssetFile::FromText<game::AudioAsset>("audio.json", text, registry);
    ASSERT_TRUE(asset.Ok()) << asset.Error();
    _engine->Service<engine::DataAssets>().Keep(std::make_shared<game::AudioAsset>(asset.Value()));
  }

  void MakeWorld() {
    auto& holder = engine::GameObject::Create("Object Holder");
    auto& spawn = engine::GameObject::Create("Center Track Spawn Point");
    _world = &engine::GameObject::Create("World Controller").AddComponent<World>();
    _world->_objectHolder = engine::Handle<engine::Transform>(&holder.transform());
    _world->_centerTrackSpawnPoint = engine::Handle<engine::Transform>(&spawn.transform());
    _world->_leftColor = LeftColor;
    _world->_rightColor = RightColor;
    World::Hooks& hooks = _world->hooks;
    game::WorldServices::Bind(hooks);
    FallingCircle::BindHooks(hooks);
    PaddleChanger::BindHooks(hooks);
    _weights[0] = 1.0f;
    hooks.songWeights = [this] { return std::span<const float>(_weights); };
    hooks.playerYPosition = [] { return PaddleLine; };
    hooks.pauseScreenActive = [this] { return _frozen; };
  }

  // Far to the side until a test moves it: a bar about as wide as a paddle.
  static engine::GameObject& MakePaddle(const char* name, const char* tag) {
    engine::GameObject& paddle = engine::GameObject::Create(name);
    paddle.SetTag(tag);
    paddle.transform().SetPosition({std::string_view(tag) == FallingCircle::kLeftPaddleTag ? -50.0f : 50.0f, 0, 0});
    paddle.AddComponent<engine::BoxCollider2D>().SetSize({1.8f, 0.4f});
    return paddle;
  }

  // A song in play with waves that place nothing: no pattern has weight and every roll is false.
  void PlayQuietly() {
    Step();
    _world->StartGame();
    _world->_easyWaveProbabilityArray = {0, 0, 0, 0, 0, 1, 0};
    _script.PushFloat(1.0f);
    engine::Random::SetSource(&_script);
    Step();
    ASSERT_EQ(_world->GameState(), World::GameStateType::GamePlaying);
    ASSERT_EQ(_world->FallingObjectCount(), 0u);
  }

  std::array<float, 50> _weights{};
  engine::ScriptedRandomSource _script;
};
