// The bot of scripted runs on a real play field: the play loop's waves, the
// player from its prefab, circles that judge their contacts with the paddles
// by tag, and the script runner holding the mouse (or a finger) where the bot
// says. A script turns it on and off and sets the share it lets go.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/scenes/player_prefab.h"

namespace {

using namespace engine;
using game::CircleType;
using game::PlayerController;
using game::WorldController;
using PoolType = game::PoolController::PoolType;

// Builds a small play field in code and lets the script runner play it without drawing. BuildField
// connects the world's hooks to Pools, builds the player and adds a Starter that begins the song.
// A circle touching a paddle is judged by CircleJudge, which reports a hit or a strike to the
// world and gives the circle back for reuse. The fixture owns the engine, front end and runner;
// Open has to come before Run, World or PlayerX, since the last two read singletons that live in
// the scene.
constexpr float kPaddleLine = -3.5f;
// In seconds, compared with summed frame times: at steps of 1/60 s the fifth Update passes it
// (0.083), the fourth does not (0.067).
constexpr float kWrongPaddleGrace = 0.075f;

// Plain pooled objects for the play loop: switched off while in the pool.
class Pools : public Component {
 public:
  // Takes from the back of the list and drops handles whose object has been destroyed, until a
  // live one turns up. An empty pool gives nullptr. Take does not switch the object on; that is
  // left to the taker.
  GameObject* Take(PoolType type) {
    auto& pool = _free[Index(type)];
    while (!pool.empty()) {
      GameObject* member = pool.back().Get();
      pool.pop_back();
      if (member != nullptr) return member;
    }
    return nullptr;
  }
  // An object that is already off is ignored. Without this check, a circle given back twice would
  // sit in the list twice and be handed out as two circles.
  void Give(PoolType type, GameObject& object) {
    if (!object.ActiveSelf()) return;
    object.SetActive(false);
    _free[Index(type)].emplace_back(object);
  }
  // The make callback runs while the member is still on, before it goes into the pool; nullptr
  // leaves a bare object. Being a plain function pointer, it accepts only lambdas without
  // captures.
  void Fill(PoolType type, int count, void (*make)(GameObject&)) {
    for (int i = 0; i < count; ++i) {
      GameObject& member = GameObject::Create(EnumNames::Name(type), &transform());
      if (make != nullptr) make(member);
      member.SetActive(false);
      _free[Index(type)].emplace_back(member);
    }
  }

 private:
  static std::size_t Index(PoolType type) { return static_cast<std::size_t>(type); }
  // Indexed by the enum's numeric value, with room for 0 to 4. Handles let Take notice destroyed
  // members.
  std::vector<Handle<GameObject>> _free[5];
};

// Stands in for the falling circle's own judgement: the paddle of its colour
// at once, the wrong one a strike after a short grace unless the right one follows.
class CircleJudge : public Component {
 protected:
  // A HitLeft circle that meets the right paddle starts the grace timer; if the left paddle
  // touches it before the time is up, it still counts as a hit. HitAny is right on either side. A
  // further wrong contact does not restart a running timer.
  void OnTriggerEnter2D(Collider2D& other) override {
    const bool left = other.gameObject().CompareTag("LeftPaddle");
    if (!left && !other.gameObject().CompareTag("RightPaddle")) return;
    const CircleType type = Type();
    const bool right =
        type == CircleType::HitAny || (left ? type == CircleType::HitLeft : type == CircleType::HitRight);
    if (right) {
      Resolve(true);
    } else if (!_checking) {
      _checking = true;
      _timer = 0;
    }
  }
  // Circles are reused, so a check left over from an earlier fall must not cause a strike in the
  // next one. The timer needs no reset here, as it is zeroed when a check begins.
  void OnEnable() override { _checking = false; }
  void Update() override {
    if (!_checking) return;
    _timer += Time::DeltaTime();
    if (_timer > kWrongPaddleGrace) Resolve(false);
  }

 private:
  // The circle does not store its own type but finds itself in the world's active list by address.
  // If it is not listed it counts as HitAny, which either paddle may catch.
  CircleType Type() const {
    for (const auto& circle : WorldController::Instance->ActiveCircles())
      if (circle.object.Get() == &gameObject()) return circle.circle;
    return CircleType::HitAny;
  }
  void Resolve(bool correctly) {
    _checking = false;
    WorldController& world = *WorldController::Instance;
    if (correctly) {
      world.ConsecutiveHit();
    } else {
      world.TakeStrike();
    }
    world.ReturnFallingCircle(gameObject());
    // Does nothing if the circle was already switched off and pooled through the returnToPool
    // hook.
    if (Pools* pools = GameObject::FindObjectOfType<Pools>()) pools->Give(PoolType::Circle, gameObject());
  }

  bool _checking = false;
  float _timer = 0;
};

// Starts a song once the field is up, as the game screen does when it is shown.
class Starter : public Component {
 protected:
  // BuildField adds this component last, so the hooks and the player are in place before the song
  // starts.
  void Start() override { WorldController::Instance->StartGame(); }
};

void BuildField(Scene&) {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -27.5f});
  cameraObject.AddComponent<Camera>();

  auto& pools = GameObject::Create("Pools").AddComponent<Pools>();
  pools.Fill(PoolType::Circle, 64, [](GameObject& circle) {
    circle.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    circle.AddComponent<CircleJudge>();
  });
  pools.Fill(PoolType::PaddleChanger, 16, nullptr);
  pools.Fill(PoolType::GameCoin, 16, nullptr);

  GameObject& holder = GameObject::Create("Object Holder");
  GameObject& spawn = GameObject::Create("Center Track Spawn Point");
  spawn.transform().SetPosition({0, 8, 0});
  auto& world = GameObject::Create("World Controller").AddComponent<WorldController>();
  world._objectHolder = holder.transform();
  world._centerTrackSpawnPoint = spawn.transform();
  world._gameStartAnimationTime = 0.5f;
  world._gameOverAnimationTime = 0.5f;
  // The hooks outlive this function, so they capture a handle by value and test it before each
  // use, in case the pools have been destroyed.
  const Handle<Pools> pooled(pools);
  world.hooks.takeFromPool = [pooled](PoolType type) { return pooled ? pooled->Take(type) : nullptr; };
  world.hooks.returnToPool = [pooled](PoolType type, GameObject& object) {
    if (pooled) pooled->Give(type, object);
  };
  world.hooks.returnAllPooled = [] {};
  // Static because the hook returns a span onto this array. Only index 8 has a weight above zero,
  // which keeps the choice of song fixed.
  static const float firstSongOnly[] = {0, 0, 0, 0, 0, 0, 0, 0, 1.0f};
  world.hooks.songWeights = [] { return std::span<const float>(firstSongOnly); };
  PlayerController::BindHooks(world.hooks);

  game::PlayerPrefab::Build(nullptr, {0, kPaddleLine, 0});
  GameObject::Create("Starter").AddComponent<Starter>();
}

class PaddleBotRunTest : public ::testing::Test {
 protected:
  // The seed is the same for each call, which the repeat test relies on. The scene is registered
  // only if it is not yet known, since Open runs several times in one process.
  void Open(bool touchScreen) {
    _engine = std::make_unique<Engine>(EngineConfig{.randomSeed = 7, .echoLogToConsole = false});
    HeadlessConfig config;
    config.draw = false;
    config.touchSupported = touchScreen;
    _frontEnd = std::make_unique<HeadlessFrontEnd>(*_engine, config);
    _dumps = std::tmpfile();
    _runner =
        std::make_unique<app::ScriptRunner>(*_frontEnd, app::ScriptRunConfig{.drawing = false, .dumpOut = _dumps});
    if (!SceneManager::IsRegistered("Bot Field")) SceneManager::Register({"Bot Field", {}, &BuildField});
    SceneManager::LoadScene("Bot Field");
    _frontEnd->RunFrame();
  }
  // Goes from user to used: the runner refers to the front end, which refers to the engine, and
  // the dump file closes after its writer is gone. Some tests call this themselves before the
  // framework does, so the file pointer is cleared to avoid closing it twice.
  void TearDown() override {
    _runner.reset();
    _frontEnd.reset();
    _engine.reset();
    if (_dumps != nullptr) std::fclose(_dumps);
    _dumps = nullptr;
  }
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  void Run(const std::string& script) {
    std::istringstream in(script);
    auto ran = _runner->RunScript(in);
    ASSERT_TRUE(ran.Ok()) << ran.Error();
  }
  static const WorldController& World() { return *WorldController::Instance; }
  static float PlayerX() { return PlayerController::Instance->transform().Position().x; }

  std::unique_ptr<Engine> _engine;
  std::unique_ptr<HeadlessFrontEnd> _frontEnd;
  std::unique_ptr<app::ScriptRunner> _runner;
  std::FILE* _dumps = nullptr;
};

TEST_F(PaddleBotRunTest, OffByDefaultNothingSteers) {
  Open(false);
  Run("wait 20\n");
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(PlayerController::Instance->TouchingScreen());
  EXPECT_FLOAT_EQ(PlayerX(), 0.0f);
  EXPECT_EQ(World().GameState(), WorldController::GameStateType::GameOver) << "nobody catches the circles";
}

TEST_F(PaddleBotRunTest, CatchesASongThroughTheMouseOrAFinger) {
  for (bool touchScreen : {false, true}) {
    SCOPED_TRACE(touchScreen ? "a touch screen: the bot's finger" : "a desktop: the held mouse");
    Open(touchScreen);
    Run("bot on\nwait 120\n");
    // Playing and won hold together: reaching the note target does not end the song.
    EXPECT_TRUE(World().IsPlaying());
    EXPECT_TRUE(World().GameWon()) << World().NotesHit() << " of " << World().MaxNotesToHit();
    EXPECT_LE(World().StrikeCount(), 1);
    EXPECT_TRUE(PlayerController::Instance->TouchingScreen());
    TearDown();
  }
}

TEST_F(PaddleBotRunTest, TurnedOffItLiftsTheFingerAndThePaddlesStay) {
  Open(false);
  // The extra frame lets the release reach Input before it is checked.
  Run("bot on\nwait 3\nbot off\nframes 1\n");
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  const float x = PlayerX();
  Run("frames 30\n");
  EXPECT_FLOAT_EQ(PlayerX(), x);
}

TEST_F(PaddleBotRunTest, LetsItsShareGoAndTheSongEndsTheSameWayForASeed) {
  struct Ending {
    int hits = 0;
    float playerX = 0.0f;
  };
  Ending endings[2];
  for (Ending& ending : endings) {
    Open(false);
    // The share is set before the bot is turned on, so it applies from the first circle.
    Run("bot miss 0.5\nbot on\nwait-until gameState == GameOver 60\n");
    EXPECT_EQ(World().StrikeCount(), 3);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger is lifted when play stops";
    // Copied out now, because TearDown destroys the world and the player these values are read
    // from.
    ending = {World().NotesHit(), PlayerX()};
    TearDown();
  }
  EXPECT_EQ(endings[0].hits, endings[1].hits) << "the same circles are let go";
  EXPECT_FLOAT_EQ(endings[0].playerX, endings[1].playerX);
}

}  // namespace
