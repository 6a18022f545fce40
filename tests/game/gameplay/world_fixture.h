// A play field for the play loop's tests: a fresh quiet engine (seeded), a
// WorldController configured as the scene would (spawn point at the origin,
// paddle line at -3.5, no animations unless a test sets them), small pools of
// plain objects, and hooks that note each outside call as a line of text
// ("addCoin 4", "paddles NormalSeparate") and remember every object spawned in
// spawn order with its label in the wave tables' notation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "game/gameplay/world_controller.h"

class WorldTest : public ::testing::Test {
 protected:
  using World = game::WorldController;
  using State = World::GameStateType;
  using Delay = World::SpawnDelayType;
  using PoolType = game::PoolController::PoolType;
  using TrackType = game::TrackType;
  using CircleType = game::CircleType;
  using PaddleStateType = game::PaddleStateType;
  static constexpr double Frame = 1.0 / 60.0;
  static constexpr float PaddleLine = -3.5f;

  // One object placed by the wave generator, in spawn order.
  struct Spawned {
    std::string label;         // "Lr", "{NT}", "coin"
    float y = 0;               // world height when placed
    bool reservesGap = false;  // a changer or a coin keeps one Short gap free above itself
  };

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 11, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    MakePools();
    engine::DeferAwakeScope asSceneBuilding;
    auto& holder = engine::GameObject::Create("Object Holder");
    auto& spawn = engine::GameObject::Create("Center Track Spawn Point");
    _world = &engine::GameObject::Create("World Controller").AddComponent<World>();
    _world->_objectHolder = engine::Handle<engine::Transform>(&holder.transform());
    _world->_centerTrackSpawnPoint = engine::Handle<engine::Transform>(&spawn.transform());
    BindRecordingHooks(_world->hooks);
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    _engine.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(Frame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The song of every game: only that index has weight.
  void OnlySong(int song) {
    _weights.fill(0.0f);
    _weights[static_cast<std::size_t>(song)] = 1.0f;
  }
  // Starts a song on `song` and lets the engine wake the controller first.
  void StartSong(int song = 0) {
    OnlySong(song);
    Step();
    _world->StartGame();
  }
  // Hits until the note target is reached.
  void WinSong() {
    while (!_world->GameWon()) _world->ConsecutiveHit();
  }

  bool Called(const std::string& line) const {
    for (const auto& call : _calls)
      if (call == line) return true;
    return false;
  }
  // The calls as a sorted list, for checks where only which calls happen is the contract, not their order.
  std::vector<std::string> SortedCalls() const {
    std::vector<std::string> sorted = _calls;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  int CountOf(const std::string& line) const {
    int count = 0;
    for (const auto& call : _calls) count += call == line ? 1 : 0;
    return count;
  }

  // The wave in the tables' notation: "Lr Cr {TR}:M La:0", the delay of each
  // object read back from the heights (Short 1 s at the Easy song's speed).
  std::string Notation() const {
    std::string out;
    float reserved = 0;
    for (const Spawned& s : _spawned) {
      const float gap = (s.y - reserved) / 2.5f;
      std::string suffix;
      if (std::abs(gap - _world->DelayLength()) < 1e-3f) {
      } else if (std::abs(gap - 2 * _world->DelayLength()) < 1e-3f) {
        suffix = ":M";
      } else if (std::abs(gap - 3 * _world->DelayLength()) < 1e-3f) {
        suffix = ":L";
      } else if (std::abs(gap - static_cast<float>(Frame)) < 1e-3f) {
        suffix = ":0";
      } else {
        suffix = ":?";
      }
      if (!out.empty()) out += ' ';
      out += s.label + suffix;
      reserved = s.reservesGap ? s.y + 2.5f * _world->DelayLength() : s.y;
    }
    return out;
  }

  // Waves that place nothing: the wave weights pick no pattern and every roll
  // comes out false, so a test places its own objects. The caller keeps `script`.
  void QuietWaves(engine::ScriptedRandomSource& script) {
    _world->_easyWaveProbabilityArray = {0, 0, 0, 0, 0, 1, 0};
    script.PushFloat(1.0f);
    engine::Random::SetSource(&script);
  }
  // A song in play (GamePlaying), waves quiet, nothing on the field.
  void PlayQuietly(engine::ScriptedRandomSource& script, int song = 0) {
    StartSong(song);
    QuietWaves(script);
    Step();  // the start animation of length 0 ends; the first wave places nothing
    ASSERT_EQ(_world->GameState(), State::GamePlaying);
    ASSERT_EQ(_world->FallingObjectCount(), 0u);
  }
  // The world y of the object listed as falling at `index` in a list.
  static float Y(const engine::Handle<engine::GameObject>& object) { return object->transform().Position().y; }
  static void MoveTo(const engine::Handle<engine::GameObject>& object, float y) {
    engine::Vector3 p = object->transform().Position();
    object->transform().SetPosition({p.x, y, p.z});
  }

  // Every pool member has been under the object holder once, as after a first
  // song: the hierarchy's child lists have their room, and what allocates later is play.
  void EveryMemberHasBeenOutOnce() {
    engine::Transform* holder = _world->_objectHolder.Get();
    for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
      for (engine::GameObject* member : _members[static_cast<std::size_t>(type)]) member->transform().SetParent(holder);
      for (engine::GameObject* member : _members[static_cast<std::size_t>(type)]) member->transform().SetParent(_root);
    }
  }

  // Hooks that note nothing (noting allocates) and a player who catches every circle.
  void SilenceAndCatchEverything() {
    World::Hooks& h = _world->hooks;
    World::Hooks quiet;
    quiet.playerYPosition = h.playerYPosition;
    quiet.pauseScreenActive = h.pauseScreenActive;
    quiet.songWeights = h.songWeights;
    quiet.takeFromPool = h.takeFromPool;
    quiet.returnToPool = [this](PoolType type, engine::GameObject& object) { Return(type, object); };
    quiet.resolveCircle = [this](engine::GameObject& circle, bool) {
      _world->ConsecutiveHit();
      _world->ReturnFallingCircle(circle);
      Return(PoolType::Circle, circle);
    };
    quiet.addCoin = [this](int amount, float) { _coins += amount; };
    h = std::move(quiet);
  }

  std::unique_ptr<engine::Engine> _engine;
  World* _world = nullptr;
  int _coins = 0;
  std::vector<std::string> _calls;
  std::vector<Spawned> _spawned;
  std::array<float, 50> _weights{};
  bool _pauseScreen = false;
  int _gamePlayCounter = 1;
  std::array<std::vector<engine::GameObject*>, 5> _free;

 protected:
  void MakePools() {
    auto& root = engine::GameObject::Create("Pools");
    for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
      auto& pool = _free[static_cast<std::size_t>(type)];
      pool.reserve(64);
      for (int i = 0; i < 64; ++i) {
        auto& member = engine::GameObject::Create(engine::EnumNames::Name(type), &root.transform());
        member.SetActive(false);
        pool.push_back(&member);
      }
      _members[static_cast<std::size_t>(type)] = pool;
    }
    _root = &root.transform();
  }

  void Return(PoolType type, engine::GameObject& object) {
    if (!object.ActiveSelf()) return;  // already back
    object.SetActive(false);
    object.transform().SetParent(_root, true);
    _free[static_cast<std::size_t>(type)].push_back(&object);
  }

  static std::string Letter(TrackType track) {
    return track == TrackType::Left ? "L" : track == TrackType::Center ? "C" : "R";
  }
  static std::string Letter(CircleType kind) {
    switch (kind) {
      case CircleType::HitAny:
        return "a";
      case CircleType::HitLeft:
        return "l";
      case CircleType::HitRight:
        return "r";
      case CircleType::Avoid:
        return "x";
    }
    return "?";
  }
  static std::string Short(PaddleStateType state) {
    switch (state) {
      case PaddleStateType::NormalTogether:
        return "{NT}";
      case PaddleStateType::NormalSeparate:
        return "{NS}";
      case PaddleStateType::ReversedTogether:
        return "{RT}";
      case PaddleStateType::ReversedSeparate:
        return "{RS}";
      default:
        return "{toggle}";
    }
  }

  void BindRecordingHooks(World::Hooks& h) {
    h.playerYPosition = [] { return PaddleLine; };
    h.pauseScreenActive = [this] { return _pauseScreen; };
    h.songWeights = [this] { return std::span<const float>(_weights); };
    h.backgroundMusicVolume = [] { return 0.8f; };
    h.gamePlayCounter = [this] { return _gamePlayCounter; };
    h.takeFromPool = [this](PoolType type) -> engine::GameObject* {
      auto& pool = _free[static_cast<std::size_t>(type)];
      if (pool.empty()) return nullptr;
      engine::GameObject* member = pool.back();
      pool.pop_back();
      return member;
    };
    h.returnToPool = [this](PoolType type, engine::GameObject& object) {
      _calls.push_back("return " + engine::EnumNames::Name(type));
      Return(type, object);
    };
    h.returnAllPooled = [this] {
      _calls.push_back("returnAllPooled");
      for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin})
        for (engine::GameObject* member : _members[static_cast<std::size_t>(type)])
          if (member->ActiveSelf()) Return(type, *member);
    };
    h.setupCircle = [this](engine::GameObject& circle, TrackType track, CircleType kind) {
      _spawned.push_back({Letter(track) + Letter(kind), circle.transform().Position().y, false});
    };
    h.setupChanger = [this](engine::GameObject& changer, PaddleStateType next, PaddleStateType) {
      _spawned.push_back({Short(next), changer.transform().Position().y, true});
    };
    h.gameStateChanged = [this](State s) { _calls.push_back("state " + engine::EnumNames::Name(s)); };
    h.setPaddleState = [this](PaddleStateType s) { _calls.push_back("paddles " + engine::EnumNames::Name(s)); };
    h.showCanvases = [this](float d) { _calls.push_back("show " + Number(d)); };
    h.hideCanvases = [this](float d) { _calls.push_back("hide " + Number(d)); };
    h.setStrikes = [this](int n) { _calls.push_back("strikes " + std::to_string(n)); };
    h.setBarProgress = [this](float p) { _calls.push_back("bar " + Number(p)); };
    h.setMultiplier = [this](int m, float f) { _calls.push_back("multiplier " + std::to_string(m) + " " + Number(f)); };
    h.setPause = [this](bool allowed) { _calls.push_back(allowed ? "pause allowed" : "pause not allowed"); };
    h.setNowPlaying = [this](int song) { _calls.push_back("nowPlaying " + std::to_string(song)); };
    h.displayGameOver = [this] { _calls.push_back("displayGameOver"); };
    h.customEvent = [this](const char* name) { _calls.push_back(std::string("event ") + name); };
    h.newGameReset = [this] { _calls.push_back("newGameReset"); };
    h.saveGame = [this] { _calls.push_back("saveGame"); };
    h.playMenuMusic = [this] { _calls.push_back("playMenuMusic"); };
    h.stopMenuMusic = [this] { _calls.push_back("stopMenuMusic"); };
    h.playSong = [this](int song) { _calls.push_back("playSong " + std::to_string(song)); };
    h.setBackgroundMusicVolume = [this](float v) { _calls.push_back("musicVolume " + Number(v)); };
    h.fadeOutBackgroundMusic = [this](float d) { _calls.push_back("fadeOut " + Number(d)); };
    h.backgroundMusicStrike = [this](float d) { _calls.push_back("musicStrike " + Number(d)); };
    h.playSoundEffect = [this](game::AudioController::SoundEffectType e) {
      _calls.push_back("sound " + engine::EnumNames::Name(e));
    };
    h.setScore = [this](int n, float d) { _calls.push_back("setScore " + std::to_string(n) + " " + Number(d)); };
    h.addScore = [this](int n, float d) { _calls.push_back("addScore " + std::to_string(n) + " " + Number(d)); };
    h.addCoin = [this](int n, float d) { _calls.push_back("addCoin " + std::to_string(n) + " " + Number(d)); };
    h.resetMissionCheck = [this] { _calls.push_back("resetMissionCheck"); };
    h.updateMissionCounter = [this](game::MissionController::MissionType m, int n,
                                    game::MissionController::MissionCounterType t) {
      _calls.push_back("mission " + engine::EnumNames::Name(m) + " " + std::to_string(n) + " " +
                       engine::EnumNames::Name(t));
    };
  }

 public:
  // Notes the coins the wave placed (a coin has no set-up call; it comes last in a wave).
  void NoteCoins() {
    for (const auto& coin : _world->ActiveCoins())
      if (const engine::GameObject* live = coin.Get())
        _spawned.push_back({"coin", live->transform().Position().y, true});
  }

 private:
  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  }

  std::array<std::vector<engine::GameObject*>, 5> _members;
  engine::Transform* _root = nullptr;

 protected:
};
