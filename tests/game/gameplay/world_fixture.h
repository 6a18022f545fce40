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
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 11, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    MakePools();
    engine::DeferAwakeScope asSceneBuilding;
    auto& holder = engine::GameObject::Create("Object Holder");
    auto& spawn = engine::GameObject::Create("Center Track Spawn Point");
    world_ = &engine::GameObject::Create("World Controller").AddComponent<World>();
    world_->_objectHolder = engine::Handle<engine::Transform>(&holder.transform());
    world_->_centerTrackSpawnPoint = engine::Handle<engine::Transform>(&spawn.transform());
    BindRecordingHooks(world_->hooks);
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    engine_.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(Frame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The song of every game: only that index has weight.
  void OnlySong(int song) {
    weights_.fill(0.0f);
    weights_[static_cast<std::size_t>(song)] = 1.0f;
  }
  // Starts a song on `song` and lets the engine wake the controller first.
  void StartSong(int song = 0) {
    OnlySong(song);
    Step();
    world_->StartGame();
  }
  // Hits until the note target is reached.
  void WinSong() {
    while (!world_->GameWon()) world_->ConsecutiveHit();
  }

  bool Called(const std::string& line) const {
    for (const auto& call : calls_)
      if (call == line) return true;
    return false;
  }
  // The calls as a sorted list, for checks where only which calls happen is the contract, not their order.
  std::vector<std::string> SortedCalls() const {
    std::vector<std::string> sorted = calls_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  int CountOf(const std::string& line) const {
    int count = 0;
    for (const auto& call : calls_) count += call == line ? 1 : 0;
    return count;
  }

  // The wave in the tables' notation: "Lr Cr {TR}:M La:0", the delay of each
  // object read back from the heights (Short 1 s at the Easy song's speed).
  std::string Notation() const {
    std::string out;
    float reserved = 0;
    for (const Spawned& s : spawned_) {
      const float gap = (s.y - reserved) / 2.5f;
      std::string suffix;
      if (std::abs(gap - world_->DelayLength()) < 1e-3f) {
      } else if (std::abs(gap - 2 * world_->DelayLength()) < 1e-3f) {
        suffix = ":M";
      } else if (std::abs(gap - 3 * world_->DelayLength()) < 1e-3f) {
        suffix = ":L";
      } else if (std::abs(gap - static_cast<float>(Frame)) < 1e-3f) {
        suffix = ":0";
      } else {
        suffix = ":?";
      }
      if (!out.empty()) out += ' ';
      out += s.label + suffix;
      reserved = s.reservesGap ? s.y + 2.5f * world_->DelayLength() : s.y;
    }
    return out;
  }

  // Waves that place nothing: the wave weights pick no pattern and every roll
  // comes out false, so a test places its own objects. The caller keeps `script`.
  void QuietWaves(engine::ScriptedRandomSource& script) {
    world_->_easyWaveProbabilityArray = {0, 0, 0, 0, 0, 1, 0};
    script.PushFloat(1.0f);
    engine::Random::SetSource(&script);
  }
  // A song in play (GamePlaying), waves quiet, nothing on the field.
  void PlayQuietly(engine::ScriptedRandomSource& script, int song = 0) {
    StartSong(song);
    QuietWaves(script);
    Step();  // the start animation of length 0 ends; the first wave places nothing
    ASSERT_EQ(world_->GameState(), State::GamePlaying);
    ASSERT_EQ(world_->FallingObjectCount(), 0u);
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
    engine::Transform* holder = world_->_objectHolder.Get();
    for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
      for (engine::GameObject* member : members_[static_cast<std::size_t>(type)]) member->transform().SetParent(holder);
      for (engine::GameObject* member : members_[static_cast<std::size_t>(type)]) member->transform().SetParent(root_);
    }
  }

  // Hooks that note nothing (noting allocates) and a player who catches every circle.
  void SilenceAndCatchEverything() {
    World::Hooks& h = world_->hooks;
    World::Hooks quiet;
    quiet.playerYPosition = h.playerYPosition;
    quiet.pauseScreenActive = h.pauseScreenActive;
    quiet.songWeights = h.songWeights;
    quiet.takeFromPool = h.takeFromPool;
    quiet.returnToPool = [this](PoolType type, engine::GameObject& object) { Return(type, object); };
    quiet.resolveCircle = [this](engine::GameObject& circle, bool) {
      world_->ConsecutiveHit();
      world_->ReturnFallingCircle(circle);
      Return(PoolType::Circle, circle);
    };
    quiet.addCoin = [this](int amount, float) { coins_ += amount; };
    h = std::move(quiet);
  }

  std::unique_ptr<engine::Engine> engine_;
  World* world_ = nullptr;
  int coins_ = 0;
  std::vector<std::string> calls_;
  std::vector<Spawned> spawned_;
  std::array<float, 50> weights_{};
  bool pauseScreen_ = false;
  int gamePlayCounter_ = 1;
  std::array<std::vector<engine::GameObject*>, 5> free_;

 protected:
  void MakePools() {
    auto& root = engine::GameObject::Create("Pools");
    for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
      auto& pool = free_[static_cast<std::size_t>(type)];
      pool.reserve(64);
      for (int i = 0; i < 64; ++i) {
        auto& member = engine::GameObject::Create(engine::EnumNames::Name(type), &root.transform());
        member.SetActive(false);
        pool.push_back(&member);
      }
      members_[static_cast<std::size_t>(type)] = pool;
    }
    root_ = &root.transform();
  }

  void Return(PoolType type, engine::GameObject& object) {
    if (!object.ActiveSelf()) return;  // already back
    object.SetActive(false);
    object.transform().SetParent(root_, true);
    free_[static_cast<std::size_t>(type)].push_back(&object);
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
    h.pauseScreenActive = [this] { return pauseScreen_; };
    h.songWeights = [this] { return std::span<const float>(weights_); };
    h.backgroundMusicVolume = [] { return 0.8f; };
    h.gamePlayCounter = [this] { return gamePlayCounter_; };
    h.takeFromPool = [this](PoolType type) -> engine::GameObject* {
      auto& pool = free_[static_cast<std::size_t>(type)];
      if (pool.empty()) return nullptr;
      engine::GameObject* member = pool.back();
      pool.pop_back();
      return member;
    };
    h.returnToPool = [this](PoolType type, engine::GameObject& object) {
      calls_.push_back("return " + engine::EnumNames::Name(type));
      Return(type, object);
    };
    h.returnAllPooled = [this] {
      calls_.push_back("returnAllPooled");
      for (auto type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin})
        for (engine::GameObject* member : members_[static_cast<std::size_t>(type)])
          if (member->ActiveSelf()) Return(type, *member);
    };
    h.setupCircle = [this](engine::GameObject& circle, TrackType track, CircleType kind) {
      spawned_.push_back({Letter(track) + Letter(kind), circle.transform().Position().y, false});
    };
    h.setupChanger = [this](engine::GameObject& changer, PaddleStateType next, PaddleStateType) {
      spawned_.push_back({Short(next), changer.transform().Position().y, true});
    };
    h.gameStateChanged = [this](State s) { calls_.push_back("state " + engine::EnumNames::Name(s)); };
    h.setPaddleState = [this](PaddleStateType s) { calls_.push_back("paddles " + engine::EnumNames::Name(s)); };
    h.showCanvases = [this](float d) { calls_.push_back("show " + Number(d)); };
    h.hideCanvases = [this](float d) { calls_.push_back("hide " + Number(d)); };
    h.setStrikes = [this](int n) { calls_.push_back("strikes " + std::to_string(n)); };
    h.setBarProgress = [this](float p) { calls_.push_back("bar " + Number(p)); };
    h.setMultiplier = [this](int m, float f) { calls_.push_back("multiplier " + std::to_string(m) + " " + Number(f)); };
    h.setPause = [this](bool allowed) { calls_.push_back(allowed ? "pause allowed" : "pause not allowed"); };
    h.setNowPlaying = [this](int song) { calls_.push_back("nowPlaying " + std::to_string(song)); };
    h.displayGameOver = [this] { calls_.push_back("displayGameOver"); };
    h.customEvent = [this](const char* name) { calls_.push_back(std::string("event ") + name); };
    h.newGameReset = [this] { calls_.push_back("newGameReset"); };
    h.saveGame = [this] { calls_.push_back("saveGame"); };
    h.playMenuMusic = [this] { calls_.push_back("playMenuMusic"); };
    h.stopMenuMusic = [this] { calls_.push_back("stopMenuMusic"); };
    h.playSong = [this](int song) { calls_.push_back("playSong " + std::to_string(song)); };
    h.setBackgroundMusicVolume = [this](float v) { calls_.push_back("musicVolume " + Number(v)); };
    h.fadeOutBackgroundMusic = [this](float d) { calls_.push_back("fadeOut " + Number(d)); };
    h.backgroundMusicStrike = [this](float d) { calls_.push_back("musicStrike " + Number(d)); };
    h.playSoundEffect = [this](game::AudioController::SoundEffectType e) {
      calls_.push_back("sound " + engine::EnumNames::Name(e));
    };
    h.setScore = [this](int n, float d) { calls_.push_back("setScore " + std::to_string(n) + " " + Number(d)); };
    h.addScore = [this](int n, float d) { calls_.push_back("addScore " + std::to_string(n) + " " + Number(d)); };
    h.addCoin = [this](int n, float d) { calls_.push_back("addCoin " + std::to_string(n) + " " + Number(d)); };
    h.resetMissionCheck = [this] { calls_.push_back("resetMissionCheck"); };
    h.updateMissionCounter = [this](game::MissionController::MissionType m, int n,
                                    game::MissionController::MissionCounterType t) {
      calls_.push_back("mission " + engine::EnumNames::Name(m) + " " + std::to_string(n) + " " +
                       engine::EnumNames::Name(t));
    };
  }

 public:
  // Notes the coins the wave placed (a coin has no set-up call; it comes last in a wave).
  void NoteCoins() {
    for (const auto& coin : world_->ActiveCoins())
      if (const engine::GameObject* live = coin.Get())
        spawned_.push_back({"coin", live->transform().Position().y, true});
  }

 private:
  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  }

  std::array<std::vector<engine::GameObject*>, 5> members_;
  engine::Transform* root_ = nullptr;

 protected:
};
