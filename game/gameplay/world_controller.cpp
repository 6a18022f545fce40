/*
 * Runs a song from its start animation to the game over: it picks the song, queues waves of
 * falling circles, paddle changers and coins, and scores what reaches the bottom. Update drives
 * it. Timed states count down and hand over through SetGameState and EnterState; in play the field
 * moves, arrivals are noted, the front entry of each list is resolved, and the wave timer queues
 * the next wave through WaveGenerator. The queue operations append from low to high, which is why
 * the front of a list stands for its lowest object. Sound, score, pooling and screens are reached
 * through hooks.
 */
#include "game/gameplay/world_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dump_registry.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/trace_log.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "game/debug/debug.h"
#include "game/gameplay/wave_generator.h"
#include "game/util/random_extension.h"

namespace game {

WorldController* WorldController::Instance = nullptr;

namespace {

using PoolType = PoolController::PoolType;
using SoundEffectType = AudioController::SoundEffectType;
using MissionType = MissionController::MissionType;
using MissionCounterType = MissionController::MissionCounterType;

constexpr int kStrikesToLose = 3;
constexpr int kMaximumMultiplier = 5;
constexpr int kHitsPerMultiplierStep = 5;
// The time the fall takes to get back to song speed after a strike. RecoveryLagLeft turns it into
// lost time: a full recovery of 3 s costs 1 s of fall.
constexpr float kSpeedRecoverySeconds = 3.0f;
// Equals the second of fall that a full recovery loses, so the next wave waits as long as the
// field is held back.
constexpr float kStrikeWaveDelay = 1.0f;
constexpr float kStrikeMusicDuckSeconds = 2.5f;
constexpr float kCoinCountSeconds = 0.3f;
constexpr float kScoreCountSeconds = 0.6f;
constexpr float kChangerWaveDelay = 1.0f;
// Heights on the field are 5 half gaps, 2.5 gaps, per unit of spawn delay.
constexpr float kHeightPerGap = 2.5f;
constexpr float kCitySaturation = 0.56f;
constexpr float kCityHueLoopSeconds = 25.0f;
constexpr float kCityAlphaSwingSeconds = 8.0f;
constexpr double kEngagementSeconds = 60.0;
// Together with kSixteenthsPerBar this fixes a bar at 16 / 4 = 4 beats; the grid step is a
// sixteenth.
constexpr int kSixteenthsPerBeat = 4;
constexpr int kSixteenthsPerBar = 16;

// Calls a hook when it is bound; an unbound one does nothing.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// The pause screen stops play without a change of state, so both are asked. With no
// pauseScreenActive hook bound, the state alone decides.
bool WorldController::IsPlaying() const {
  const bool playingState =
      _gameStatetype == GameStateType::GamePlaying || _gameStatetype == GameStateType::GameContinuePlaying;
  return playingState && !(hooks.pauseScreenActive && hooks.pauseScreenActive());
}

// An instance that fails to claim the singleton returns before it touches the camera, the lists or
// the dump registry.
void WorldController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The width is tested because the aspect is height divided by width, and a zero width would
  // leave it undefined.
  if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr && engine::Screen::Width() > 0) {
    const float aspect = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    camera->SetFieldOfView(FieldOfViewFor(aspect));
  }
  // Outside the editor the forced wave type is switched off here, so SpawnWave keeps the type it
  // rolls.
  if (!engine::Application::IsEditor()) _debuggingWaves = false;
  // Room is taken up front so that queueing a wave does not reallocate the lists in play until
  // they outgrow kListCapacity.
  _fallingObjectList.reserve(kListCapacity);
  _activeCircleList.reserve(kListCapacity);
  _activePaddleChangerList.reserve(kListCapacity);
  _activeCoinList.reserve(kListCapacity);
  RegisterDumpFields();
}

// Stores the palette's values and no more; objects already on the field are not recoloured from
// here.
void WorldController::ApplyPalette(const Palette& palette) {
  _leftColor = palette.left;
  _rightColor = palette.right;
  _showsMarks = palette.marks;
  _paletteType = palette.type;
}

// Reads the player's line once; coins and changers are resolved against this stored height, so a
// later move of the player would not shift it.
void WorldController::Start() {
  Call(hooks.hideCanvases, 0.0f);
  if (hooks.playerYPosition) _playerYPos = hooks.playerYPosition();
  // The hue is kept in degrees and runs from 0 to 360. Both ends are the same hue, so the
  // restarting loop shows no jump.
  cityColorFloat = 0;
  cityAlphaFloat = 0.5f;
  _cityColorTween = engine::Tween::To([this] { return cityColorFloat; }, [this](float v) { cityColorFloat = v; },
                                      360.0f, kCityHueLoopSeconds);
  // On real time: the city keeps its colour cycle under the pause screen, which stops game time.
  _cityColorTween.SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true)
      .SetTarget(engine::Handle<engine::Object>(this));
  // Swings between 0.5 and 1; the Yoyo loop runs back the way it came, so a full cycle takes two
  // swings of 8 s.
  _cityAlphaTween = engine::Tween::To([this] { return cityAlphaFloat; }, [this](float v) { cityAlphaFloat = v; }, 1.0f,
                                      kCityAlphaSwingSeconds);
  _cityAlphaTween.SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true).SetTarget(engine::Handle<engine::Object>(this));
}

// The tweens' lambdas hold `this` and write its fields, so they are stopped before the object
// goes.
void WorldController::OnDestroy() {
  _changeSpeedTween.Kill();
  _cityColorTween.Kill();
  _cityAlphaTween.Kill();
  engine::ReleaseSingleton(Instance, this);
}

// Reacts to going into the background, not to coming back. A pause within the first 60 s of the
// level sends both events, a later one just GameQuit.
void WorldController::OnApplicationPause(bool paused) {
  if (!paused || !hooks.customEvent) return;
  // Only the first game counts: a player who leaves then has not been won over yet.
  if (!hooks.gamePlayCounter || hooks.gamePlayCounter() != 1) return;
  hooks.customEvent("GameQuit");
  if (engine::Time::TimeSinceLevelLoad() <= kEngagementSeconds) hooks.customEvent("GameQuitBeforeEngagement");
}

// The countdown comes before the IsPlaying test, so a game that starts in this frame also moves in
// this frame; _spawningBeforeMove exists for that case. Moving comes before arrivals and
// resolving, which work on this frame's heights. At most one circle, one coin and one changer are
// resolved per frame.
void WorldController::Update() {
  CountDownAnimation();
  UpdateCityColor();
  if (!IsPlaying()) return;
  MoveFallingObjects(_currentSpeed * engine::Time::DeltaTime());
  // Kept beside the speed tween because PredictedArrival and the strike correction need the time
  // left, not the speed.
  _speedRecoveryLeft = std::max(0.0f, _speedRecoveryLeft - engine::Time::DeltaTime());
  NoteArrivals();
  ResolveLowestCircle();
  ResolveLowestCoin();
  ResolveLowestChanger();
  AdvanceWaveTimer();
}

// Counts down the timed state that is current. The entered state may at once enter another, as
// GameStart does with GamePlaying, but the switch has already been decided, so no second countdown
// runs in the same frame.
void WorldController::CountDownAnimation() {
  const float dt = engine::Time::DeltaTime();
  auto countDown = [&](float& countdown, GameStateType next) {
    countdown -= dt;
    if (countdown > 0) return;
    countdown = 0;
    SetGameState(next);
  };
  switch (_gameStatetype) {
    case GameStateType::GameStartAnimation:
      countDown(_currentGameStartAnimationTime, GameStateType::GameStart);
      break;
    case GameStateType::GameContinueAnimation:
      countDown(_currentGameContinueAnimationTime, GameStateType::GameContinue);
      break;
    case GameStateType::GameOverAnimation:
      countDown(_currentGameOverAnimationTime, GameStateType::GameOver);
      break;
    default:
      break;
  }
}

// The hue in degrees is divided by 360 because HSVToRGB takes it from 0 to 1. cityColor is kept up
// to date even when the sprite has gone.
void WorldController::UpdateCityColor() {
  engine::Color color = engine::Color::HSVToRGB(cityColorFloat / 360.0f, kCitySaturation, 1.0f);
  color.a = cityAlphaFloat;
  cityColor = color;
  if (engine::SpriteRenderer* city = _citySpriteRenderer.Get()) city->SetColor(color);
}

// Lowers the whole field by `distance`; a negative one raises it, which the strike correction
// relies on. Handles whose object has gone are skipped.
void WorldController::MoveFallingObjects(float distance) {
  for (const auto& falling : _fallingObjectList) {
    if (engine::Transform* transform = falling.Get()) {
      const engine::Vector3 position = transform->Position();
      transform->SetPosition({position.x, position.y - distance, position.z});
    }
  }
}

namespace {

// The world y of a listed object; an object that has gone counts as fallen past every line.
float WorldY(const engine::Handle<engine::GameObject>& object) {
  const engine::GameObject* live = object.Get();
  return live != nullptr ? live->transform().Position().y : -1e30f;
}

}  // namespace

// Resolves the front circle once it is below the destroy height. An Avoid circle that falls
// through counts as a hit, other kinds as a strike. A circle whose object has gone reads as far
// below the line, so it is resolved as soon as it is at the front.
void WorldController::ResolveLowestCircle() {
  if (_activeCircleList.empty() || WorldY(_activeCircleList.front().object) >= _circleDestroyHeight) return;
  // Copied, not referenced: the handling below may take the entry off the list.
  const FallingObject lowest = _activeCircleList.front();
  engine::GameObject* circle = lowest.object.Get();
  const bool correctly = lowest.circle == CircleType::Avoid;
  // With the hook bound, the outcome is the hook's to decide and the entry stays listed here.
  // Until something takes it off, through ReturnFallingCircle for instance, it is offered again in
  // each following playing frame.
  if (circle != nullptr && hooks.resolveCircle) {
    hooks.resolveCircle(*circle, correctly);
    return;
  }
  if (correctly) {
    ConsecutiveHit();
  } else {
    TakeStrike();
  }
  if (circle == nullptr) {
    _activeCircleList.erase(_activeCircleList.begin());
    return;
  }
  // Taken off both lists before it goes to the pool, so that a reused circle is not still moved or
  // resolved under its old entry.
  ReturnFallingCircle(*circle);
  Call(hooks.returnToPool, PoolType::Circle, *circle);
}

// A coin is collected by falling below the player's line, whatever the paddles do, and is worth
// the current multiplier. One whose object has gone is dropped without sound or reward.
void WorldController::ResolveLowestCoin() {
  if (_activeCoinList.empty() || WorldY(_activeCoinList.front()) >= _playerYPos) return;
  const engine::Handle<engine::GameObject> coin = _activeCoinList.front();
  _activeCoinList.erase(_activeCoinList.begin());
  if (engine::GameObject* live = coin.Get()) {
    Call(hooks.playSoundEffect, SoundEffectType::Coin);
    Call(hooks.addCoin, _pointMultiplier, kCoinCountSeconds);
    Call(hooks.returnToPool, PoolType::GameCoin, *live);
    RemoveFalling(*live);
  }
}

// Applies the paddle state worked out when the changer was queued, not one worked out now. A
// changer whose object has gone leaves the paddles as they are.
void WorldController::ResolveLowestChanger() {
  if (_activePaddleChangerList.empty() || WorldY(_activePaddleChangerList.front().object) >= _playerYPos) return;
  const FallingObject changer = _activePaddleChangerList.front();
  _activePaddleChangerList.erase(_activePaddleChangerList.begin());
  engine::GameObject* live = changer.object.Get();
  if (live == nullptr) return;
  Call(hooks.setPaddleState, changer.newPaddleState);
  RemoveFalling(*live);
  // The object goes either to the hook or straight to the pool, not to both.
  if (hooks.useChanger) {
    hooks.useChanger(*live);
  } else {
    Call(hooks.returnToPool, PoolType::PaddleChanger, *live);
  }
}

// The delay is rounded anew each frame because a strike may have lengthened it. With a 0.125 s
// step, a delay of 2.3 s is 18.4 steps, so 18 steps or 2.25 s; if the timer stands at 2.26 when
// the wave spawns, the next one starts from 0.01. Off the grid the timer restarts from 0.
void WorldController::AdvanceWaveTimer() {
  _waveTimer += engine::Time::DeltaTime();
  // On a song's grid the delay is whole sixteenths, and the part of a frame by
  // which the timer passed it counts towards the next wave, so that waves keep
  // to the music however the frames fall.
  const float delay = static_cast<float>(RoundToGrid(_nextWaveDelay, _gridStep));
  if (_waveTimer <= delay) return;
  const float late = _gridStep > 0 ? _waveTimer - delay : 0.0f;
  SpawnWave();
  _waveTimer = late;
}

// A negative result means there is no position to go by; callers test for that before they do any
// grid arithmetic.
double WorldController::SongPosition() const { return hooks.songPosition ? hooks.songPosition() : -1.0; }

// Reports each circle once, when it first stands at or below the arrival line. It may stay listed
// well after that, since ResolveLowestCircle waits for a lower height, hence the `arrived` mark.
void WorldController::NoteArrivals() {
  const float line = ArrivalLineY();
  const double position = SongPosition();
  for (FallingObject& circle : _activeCircleList) {
    if (circle.arrived) continue;
    const float y = WorldY(circle.object);
    if (y > line) break;  // the list runs bottom to top
    circle.arrived = true;
    Arrival arrival{.kind = circle.circle};
    if (position >= 0) {
      // The music heard in this frame runs from `position` for a frame; the circle crossed inside it.
      const double behind = _currentSpeed > 0 ? (line - y) / _currentSpeed : 0.0;
      // Dates the crossing within the frame. At speed 5, a circle 0.05 below the line crossed 0.01
      // s ago, so in a 0.016 s frame it arrived at `position` + 0.006. The min keeps a circle
      // found far below the line from being dated before `position`.
      arrival.songPosition = position + engine::Time::DeltaTime() - std::min<double>(behind, engine::Time::DeltaTime());
    }
    if (hooks.circleArrived) hooks.circleArrived(arrival);
    if (engine::TraceLog::Active()) {
      engine::DumpValue fields = engine::DumpValue::Object();
      fields.Set("songPosition", arrival.songPosition >= 0 ? engine::DumpValue(arrival.songPosition) : nullptr);
      fields.Set("kind", engine::EnumNames::Name(arrival.kind));
      engine::TraceLog::Emit("arrival", fields);
    }
  }
}

double WorldController::RoundToGrid(double seconds, double step) {
  if (step <= 0) return seconds;
  return std::max(1.0, std::round(seconds / step)) * step;
}

// The fall time still to be lost, compared with falling at full speed from now on. It is the
// integral of the missing share of speed, (left / recovery) squared, so it holds for a quadratic
// ease-out; another ease on the speed tween needs another formula. With 3 s left of 3 it gives 27
// / 27 = 1 s, with 1.5 s left 0.125 s.
double WorldController::RecoveryLagLeft(double secondsLeft, double recoverySeconds) {
  if (secondsLeft <= 0 || recoverySeconds <= 0) return 0;
  const double left = std::min(secondsLeft, recoverySeconds);
  return left * left * left / (3.0 * recoverySeconds * recoverySeconds);
}

// Finds the position to start from so that a downbeat sounds `arrivalSeconds` later. At 120 bpm a
// bar is 2 s; with the first downbeat at 0.5 and an arrival after 3 s, 2.5 / 2 rounds up to 2
// bars, the downbeat is at 4.5 and the song starts at 1.5.
double WorldController::SongStartFor(double arrivalSeconds, const SongTempo& tempo) {
  if (tempo.bpm <= 0) return 0;
  const double bar = 60.0 / tempo.bpm * kSixteenthsPerBar / kSixteenthsPerBeat;
  // The tiny subtraction keeps a value that is whole but for rounding error from being pushed up
  // to the next bar.
  const double bars = std::ceil((arrivalSeconds - tempo.firstDownbeat) / bar - 1e-9);
  const double downbeat = tempo.firstDownbeat + std::max(0.0, bars) * bar;
  return downbeat - arrivalSeconds;
}

// The song position at which something at world height `y` will cross the arrival line, or -1 when
// that cannot be told. The fall is reckoned at full song speed, and what a running recovery still
// costs is added as time.
double WorldController::PredictedArrival(float y) const {
  const double position = SongPosition();
  if (position < 0 || _songSpeed <= 0) return -1;
  const double fall = (y - ArrivalLineY()) / _songSpeed;
  // A wave spawned by the wave timer first moves in the next frame; one spawned on entering play, in this one.
  const double firstMove = _spawningBeforeMove ? 0.0 : engine::Time::DeltaTime();
  return position + firstMove + fall + RecoveryLagLeft(_speedRecoveryLeft, kSpeedRecoverySeconds);
}

// Shifts the new wave as one block so that its first object lands on the nearest sixteenth; the
// spacing inside the wave stays as designed. With a 0.125 s step, a first downbeat at 0.5 and an
// arrival at 10.3, the nearest line is 10.25, so the wave is 0.05 s late and at speed 5 is lowered
// by 0.25. An early wave is raised.
void WorldController::SnapWaveToGrid(std::size_t firstIndex) {
  if (_gridStep <= 0 || firstIndex >= _fallingObjectList.size()) return;
  const engine::Transform* first = _fallingObjectList[firstIndex].Get();
  if (first == nullptr) return;
  const double arrival = PredictedArrival(first->Position().y);
  if (arrival < 0) return;
  const double lines = std::round((arrival - _songTempo.firstDownbeat) / _gridStep);
  const double late = arrival - (_songTempo.firstDownbeat + lines * _gridStep);
  const float drop = static_cast<float>(late * _songSpeed);
  for (std::size_t i = firstIndex; i < _fallingObjectList.size(); ++i) {
    if (engine::Transform* transform = _fallingObjectList[i].Get()) {
      const engine::Vector3 position = transform->Position();
      transform->SetPosition({position.x, position.y - drop, position.z});
    }
  }
}

// The song was started for a first circle one gap above the spawn point and
// for a start animation that ran at once; when the wave opens otherwise (a
// changer first) or the music ran on while the game's clock stood (the
// tutorial), the song moves by less than half a bar to put it right.
void WorldController::PutFirstCircleOnADownbeat() {
  // Needs a grid, a circle in the wave and a song that can be moved; otherwise the music is left
  // where it is.
  if (_gridStep <= 0 || _activeCircleList.empty() || !hooks.seekSong) return;
  const engine::GameObject* circle = _activeCircleList.front().object.Get();
  if (circle == nullptr) return;
  // Set again because SpawnWave's caller has already cleared it, while this frame's move is still
  // to come.
  _spawningBeforeMove = true;
  const double arrival = PredictedArrival(circle->transform().Position().y);
  _spawningBeforeMove = false;
  if (arrival < 0) return;
  const double bar = _gridStep * kSixteenthsPerBar;
  // The nearest downbeat, before or after. With 2 s bars, a first downbeat at 0.5 and an arrival
  // at 4.9, 4.4 / 2 rounds to 2 bars, giving 4.5, so the song goes back by 0.4 s.
  const double downbeat = _songTempo.firstDownbeat + std::round((arrival - _songTempo.firstDownbeat) / bar) * bar;
  const double shift = downbeat - arrival;
  // A shift under half a sixteenth is not worth a jump in the music.
  if (std::abs(shift) < 0.5 * _gridStep) return;
  hooks.seekSong(std::max(0.0, SongPosition() + shift));
}

// The song is started where its next downbeat comes with the first circle: the
// start animation, then the fall of a first circle one gap above the spawn point.
void WorldController::StartSongOnTheBeat() {
  _songTempo = hooks.songTempo ? hooks.songTempo(_song) : SongTempo{};
  // At 120 bpm a step is 60 / 120 / 4 = 0.125 s. Without a tempo it is 0, which turns the grid off
  // wherever _gridStep is tested.
  _gridStep = _songTempo.bpm > 0 ? 60.0 / _songTempo.bpm / kSixteenthsPerBeat : 0.0;
  if (_gridStep <= 0 || _songSpeed <= 0 || !hooks.seekSong) return;
  float spawnY = 0;
  if (const engine::Transform* spawn = _centerTrackSpawnPoint.Get()) spawnY = spawn->Position().y;
  const double fall = (spawnY + kHeightPerGap * _delayLength - ArrivalLineY()) / _songSpeed;
  hooks.seekSong(SongStartFor(_gameStartAnimationTime + fall, _songTempo));
}

// Matches by the transform's address and does nothing when it is not listed. An object left in the
// list would go on being moved with the field after its return to the pool.
void WorldController::RemoveFalling(const engine::GameObject& object) {
  const engine::Transform* transform = &object.transform();
  auto found = std::find_if(_fallingObjectList.begin(), _fallingObjectList.end(),
                            [&](const auto& h) { return h.Get() == transform; });
  if (found != _fallingObjectList.end()) _fallingObjectList.erase(found);
}

// Takes the circle off the active and falling lists but does not hand it to the pool; that is left
// to the caller. A circle that is not listed is ignored, so a second call does no harm.
void WorldController::ReturnFallingCircle(engine::GameObject& circle) {
  auto found = std::find_if(_activeCircleList.begin(), _activeCircleList.end(),
                            [&](const FallingObject& f) { return f.object.Get() == &circle; });
  if (found == _activeCircleList.end()) return;
  RemoveFalling(circle);
  _activeCircleList.erase(found);
}

// A repeated call during the start animation is ignored, as it would set the song up again. The
// countdown is filled before the state changes, because Update runs it as soon as that state is
// current.
void WorldController::StartGame() {
  if (_gameStatetype == GameStateType::GameStartAnimation) return;
  _currentGameStartAnimationTime = _gameStartAnimationTime;
  SetGameState(GameStateType::GameStartAnimation);
}

// Ignored once the game is ending or over, so the end animation and its saving are not started
// twice.
void WorldController::GameOver() {
  if (_gameStatetype == GameStateType::GameOverAnimation || _gameStatetype == GameStateType::GameOver) return;
  _currentGameOverAnimationTime = _gameOverAnimationTime;
  SetGameState(GameStateType::GameOverAnimation);
}

void WorldController::ClearGame() { SetGameState(GameStateType::GameNotPlaying); }

void WorldController::UIGameContinuePassed() {
  _currentGameContinueAnimationTime = _gameContinueAnimationTime;
  SetGameState(GameStateType::GameContinueAnimation);
}

// A declined continue goes straight to GameOver, without the end animation.
void WorldController::UIGameContinueFailed() { SetGameState(GameStateType::GameOver); }

// The hook is told before _gameStatetype changes, so a listener that asks for the state still
// finds the old one. The entry work runs last and may call this method again.
void WorldController::SetGameState(GameStateType gameStateType) {
  Call(hooks.gameStateChanged, gameStateType);
  _gameStatetype = gameStateType;
  EnterState(gameStateType);
}

// The work done once on entering a state. GameStart and GameContinue are passing states: within
// the same call they spawn a wave and move on to the matching playing state.
void WorldController::EnterState(GameStateType state) {
  switch (state) {
    case GameStateType::GameNotPlaying:
      Call(hooks.mergeSaves, false);
      Call(hooks.setPause, true);
      Call(hooks.returnAllPooled);
      Call(hooks.hideCanvases, _gameStartAnimationTime);
      SwitchOffGameEnderLine();
      Call(hooks.playMenuMusic);
      break;
    case GameStateType::GameStartAnimation:
      SetUpSong();
      break;
    case GameStateType::GameStart:
      Call(hooks.setPause, true);
      SetGameState(GameStateType::GamePlaying);
      // The state is entered from the countdown, ahead of this frame's move, so the wave's
      // predicted arrival must not include a further frame of waiting.
      _spawningBeforeMove = true;
      SpawnWave();
      _spawningBeforeMove = false;
      PutFirstCircleOnADownbeat();
      _waveTimer = 0;
      break;
    case GameStateType::GamePlaying:
    case GameStateType::GameContinuePlaying:
      Call(hooks.setPause, true);
      Call(hooks.mergeSaves, true);
      break;
    case GameStateType::GameContinueAnimation:
      Call(hooks.setPause, false);
      Call(hooks.customEvent, "UIGameContinueYes");
      Call(hooks.returnAllPooled);
      // The lists are emptied along with the pool's return; old entries would otherwise be moved
      // and resolved in the continued game. Score and notes hit are not touched, while the streak
      // and multiplier start again.
      EmptyPlayField();
      _consecutiveNotesHit = 0;
      _waveTimer = 0;
      _pointMultiplier = 1;
      if (hooks.backgroundMusicVolume) Call(hooks.setBackgroundMusicVolume, hooks.backgroundMusicVolume());
      // Must change together with the real paddles on the next line, because later toggles are
      // resolved against this value.
      _previouslySpawnedPaddleType = PaddleStateType::NormalTogether;
      Call(hooks.setPaddleState, PaddleStateType::NormalTogether);
      break;
    case GameStateType::GameContinue:
      Call(hooks.setPause, true);
      _strikeCount = 0;
      Call(hooks.setStrikes, 0);
      _spawningBeforeMove = true;
      SpawnWave();
      _spawningBeforeMove = false;
      _waveTimer = 0;
      SetGameState(GameStateType::GameContinuePlaying);
      break;
    case GameStateType::GameOverAnimation:
      Call(hooks.setPause, false);
      Call(hooks.mergeSaves, false);  // the end of the song is written at once
      Call(hooks.saveGame);
      Call(hooks.fadeOutBackgroundMusic, _gameOverAnimationTime);
      break;
    case GameStateType::GameOver:
      Call(hooks.setPause, true);
      Call(hooks.displayGameOver);
      break;
  }
}

// Resets the previous game and prepares the next song. The order matters in the second half: the
// song decides the difficulty, that decides the speed and gap, and StartSongOnTheBeat needs them
// all.
void WorldController::SetUpSong() {
  Call(hooks.setPause, false);
  Call(hooks.newGameReset);
  Call(hooks.setScore, 0, 0.0f);
  Call(hooks.resetMissionCheck);
  Call(hooks.returnAllPooled);
  EmptyPlayField();
  // What the song's objects first show is made now: their sprites' textures, room for their prepared pictures.
  engine::RenderSystem::Get().PrepareAhead();
  _waveTimer = 0;
  Call(hooks.showCanvases, _gameStartAnimationTime);
  _strikeCount = 0;
  Call(hooks.setStrikes, 0);
  _notesHit = 0;
  _consecutiveNotesHit = 0;
  _mostConsecutiveNotesHit = 0;
  _pointMultiplier = 1;
  Call(hooks.setMultiplier, 1, 0.0f);
  _gameWon = false;
  SwitchOffGameEnderLine();
  Call(hooks.stopMenuMusic);
  _song = RandomExtension::FitnessProportionateSelection(hooks.songWeights ? hooks.songWeights()
                                                                           : std::span<const float>());
  Call(hooks.setNowPlaying, _song);
  Call(hooks.playSong, _song);
  if (hooks.backgroundMusicVolume) Call(hooks.setBackgroundMusicVolume, hooks.backgroundMusicVolume());
  _currentDifficulty = hooks.songDifficulty ? hooks.songDifficulty(_song) : DifficultyOfSong(_song);
  const int d = static_cast<int>(_currentDifficulty);
  // The target varies from song to song, and its upper bound rises by 10 per difficulty step: for
  // d = 2 it is the average plus 30.
  _maxNotesToHit = _averageNotesPerSong + engine::Random::Range(-10, 10 * d + 10);
  // A difficulty beyond the table gets the last speed instead of reading past the end.
  const std::size_t speedIndex = std::min<std::size_t>(static_cast<std::size_t>(d), _speedRangeArray.size() - 1);
  _songSpeed = _speedRangeArray[speedIndex];
  _currentSpeed = _songSpeed;
  // Without a table entry the gap shrinks as the speed grows: a speed 0.5 above the first one
  // gives 1 - 0.25 = 0.75.
  _delayLength = static_cast<std::size_t>(d) < _spawnGapArray.size() ? _spawnGapArray[static_cast<std::size_t>(d)]
                                                                     : 1.0f - 0.5f * (_songSpeed - _speedRangeArray[0]);
  _previouslySpawnedPaddleType = PaddleStateType::NormalTogether;
  Call(hooks.setPaddleState, PaddleStateType::NormalTogether);
  _speedRecoveryLeft = 0;
  StartSongOnTheBeat();
}

// The fallback when no songDifficulty hook is bound; it goes by the song's index alone.
WorldController::SongDifficultyType WorldController::DifficultyOfSong(int song) {
  if (song <= 3) return SongDifficultyType::Easy;
  if (song <= 7) return SongDifficultyType::Medium;
  return SongDifficultyType::Hard;
}

// Forgets the objects without returning them; its callers run returnAllPooled just before.
void WorldController::EmptyPlayField() {
  _fallingObjectList.clear();
  _activeCircleList.clear();
  _activePaddleChangerList.clear();
  _activeCoinList.clear();
}

void WorldController::SwitchOffGameEnderLine() {
  if (engine::Transform* line = _gameEnderLineTransform.Get()) line->gameObject().SetActive(false);
}

// Each 5 hits in a row raise the multiplier by one, up to 5 from a streak of 20. A streak of 12
// gives 12 / 5 + 1 = 3 with the bar at 2 / 5 = 0.4; at the top the bar shows 0. With difficulty
// value 1 that hit scores 3 + 2 = 5.
void WorldController::ConsecutiveHit() {
  ++_notesHit;
  const int streak = ++_consecutiveNotesHit;
  // Reaching the target marks the song as won but does not end it; hits go on counting, so the
  // progress sent below can pass 1.
  if (_notesHit >= _maxNotesToHit && !_gameWon) _gameWon = true;
  _pointMultiplier = streak >= 20 ? kMaximumMultiplier : streak / kHitsPerMultiplierStep + 1;
  Call(hooks.updateMissionCounter, MissionType::Mission1, _pointMultiplier, MissionCounterType::SetToCounter);
  Call(hooks.updateMissionCounter, MissionType::Mission3, streak, MissionCounterType::SetToCounter);
  Call(hooks.setBarProgress, static_cast<float>(_notesHit) / static_cast<float>(_maxNotesToHit));
  const float fill =
      streak >= 20 ? 0.0f
                   : static_cast<float>(streak % kHitsPerMultiplierStep) / static_cast<float>(kHitsPerMultiplierStep);
  Call(hooks.setMultiplier, _pointMultiplier, fill);
  Call(hooks.addScore, _pointMultiplier + 2 * static_cast<int>(_currentDifficulty), kScoreCountSeconds);
}

// The first two strikes stop the fall and let it recover; the third offers a continue and
// otherwise ends the game. The streak is lost in either case.
void WorldController::TakeStrike() {
  Call(hooks.backgroundMusicStrike, kStrikeMusicDuckSeconds);
  ++_strikeCount;
  if (_strikeCount < kStrikesToLose) {
    Call(hooks.playSoundEffect, SoundEffectType::CircleMiss);
    // Must come before StartSpeedRecovery, which overwrites the time left of an earlier recovery
    // that the correction reads.
    KeepTheFieldOnTheGridThroughAStrike();
    StartSpeedRecovery();
    _nextWaveDelay += kStrikeWaveDelay;
  } else {
    Call(hooks.playSoundEffect, SoundEffectType::Lose);
    // A continue the player takes clears the strikes; one declined ends the song from the offer.
    if (!(hooks.offerContinue && hooks.offerContinue())) GameOver();
  }
  Call(hooks.setStrikes, _strikeCount);
  // The best streak is taken before the current one is cleared.
  _mostConsecutiveNotesHit = std::max(_mostConsecutiveNotesHit, _consecutiveNotesHit);
  _consecutiveNotesHit = 0;
  // After a win the multiplier and its display are left standing here; the next hit works them out
  // from the new streak.
  if (_gameWon) return;
  _pointMultiplier = 1;
  Call(hooks.setMultiplier, 1, 0.0f);
  Call(hooks.updateMissionCounter, MissionType::Mission1, 1, MissionCounterType::SetToCounter);
  Call(hooks.updateMissionCounter, MissionType::Mission3, 0, MissionCounterType::SetToCounter);
}

// From a strike on, everything falling loses a third of the recovery to the
// stop, and no longer what was left of an earlier recovery. Where that is not
// whole sixteenths (Medium's second is 10.86; a second strike cuts the first
// recovery short) the field moves by the part of a sixteenth, so that what is
// falling still lands on the grid.
void WorldController::KeepTheFieldOnTheGridThroughAStrike() {
  if (_gridStep <= 0) return;
  // A fresh recovery costs 1 s; with 1.5 s left of an earlier one, which would have cost 0.125 s
  // anyway, a new strike adds 0.875 s. On a 0.15 s step, 1 s is nearest to 7 steps or 1.05 s, so
  // `late` is -0.05 and the field is raised by 0.05 s of fall.
  const double cost = kSpeedRecoverySeconds / 3.0 - RecoveryLagLeft(_speedRecoveryLeft, kSpeedRecoverySeconds);
  const double late = cost - std::round(cost / _gridStep) * _gridStep;
  MoveFallingObjects(static_cast<float>(late * _songSpeed));
}

// The speed drops to 0 before the tween is made, so that it climbs from a standstill. An earlier
// recovery is killed first, or two tweens would write the same speed.
void WorldController::StartSpeedRecovery() {
  _currentSpeed = 0;
  _speedRecoveryLeft = kSpeedRecoverySeconds;
  _changeSpeedTween.Kill();
  _changeSpeedTween = engine::Tween::To([this] { return _currentSpeed; }, [this](float v) { _currentSpeed = v; },
                                        _songSpeed, kSpeedRecoverySeconds);
  _changeSpeedTween.SetTarget(engine::Handle<engine::Object>(this));
}

// Gives the gap in units of spawn delay, which PlaceObject turns into height. Random rolls on each
// call, so the queue operations call this once per object and use the same value for height and
// time. A value outside the enum counts as Short.
float WorldController::QueueGap(SpawnDelayType spawnDelay) const {
  switch (spawnDelay) {
    case SpawnDelayType::OneFrame:
      return engine::Time::DeltaTime();
    case SpawnDelayType::Short:
      return _delayLength;
    case SpawnDelayType::Medium:
      return 2.0f * _delayLength;
    case SpawnDelayType::Long:
      return 3.0f * _delayLength;
    case SpawnDelayType::Random:
      return static_cast<float>(engine::Random::Range(1, 4)) * _delayLength;
  }
  return _delayLength;
}

// Puts the object 2.5 units per gap above the wave's highest point so far: from 5, a gap of 1
// gives 7.5. The height returned is relative to the spawn point, not a world height, and the
// caller must store it as the new highest point.
float WorldController::PlaceObject(engine::GameObject& object, float trackOffset, float gap) {
  const float y = _highestSpawnedY + kHeightPerGap * gap;
  engine::Vector3 position{trackOffset, y, 0};
  if (const engine::Transform* spawn = _centerTrackSpawnPoint.Get()) {
    const engine::Vector3 origin = spawn->Position();
    position = {origin.x + trackOffset, origin.y + y, origin.z};
  }
  object.SetActive(true);
  object.transform().SetParent(_objectHolder.Get(), true);
  object.transform().SetPosition(position);
  _fallingObjectList.emplace_back(&object.transform());
  return y;
}

void WorldController::QueueCircle(TrackType trackType, CircleType circleType, SpawnDelayType delay) {
  engine::GameObject* circle = hooks.takeFromPool ? hooks.takeFromPool(PoolType::Circle) : nullptr;
  // Nothing has been changed yet, so a missing circle leaves neither a hole in the wave's height
  // nor extra delay.
  if (circle == nullptr) {
    Debug::LogError("WorldController: the Circle pool handed out nothing; the circle is left out of the wave.");
    return;
  }
  // The mirror and the colour swap are rolled separately per wave. Centre circles keep their
  // track, and kinds other than HitLeft and HitRight keep their kind.
  if (_flipPatternHorizontally && trackType != TrackType::Center)
    trackType = trackType == TrackType::Left ? TrackType::Right : TrackType::Left;
  if (_flipCirclesHorizontally && (circleType == CircleType::HitLeft || circleType == CircleType::HitRight))
    circleType = circleType == CircleType::HitLeft ? CircleType::HitRight : CircleType::HitLeft;
  _activeCircleList.push_back(
      {.object = engine::Handle<engine::GameObject>(circle), .track = trackType, .circle = circleType});
  const float gap = QueueGap(delay);
  const float offset = trackType == TrackType::Left ? -kTrackOffset : trackType == TrackType::Right ? kTrackOffset : 0;
  _highestSpawnedY = PlaceObject(*circle, offset, gap);
  Call(hooks.setupCircle, *circle, trackType, circleType);
  // A gap of 1 adds 2.5 of height and 0.5 s of waiting, the time that height takes at a speed of
  // 5.
  _nextWaveDelay += 0.5f * gap;
}

// Turns a toggle into the concrete state it leads to; a concrete request passes through as it is.
// A toggle from a state not listed gives that state back, which QueueChanger treats as no change.
PaddleStateType WorldController::ResolvePaddleState(PaddleStateType requested, PaddleStateType previous) {
  using enum PaddleStateType;
  switch (requested) {
    case ToggleReverse:
      switch (previous) {
        case NormalTogether:
          return ReversedTogether;
        case NormalSeparate:
          return ReversedSeparate;
        case ReversedTogether:
          return NormalTogether;
        case ReversedSeparate:
          return NormalSeparate;
        default:
          return previous;
      }
    case ToggleSeperate:
      switch (previous) {
        case NormalTogether:
          return NormalSeparate;
        case NormalSeparate:
          return NormalTogether;
        case ReversedTogether:
          return ReversedSeparate;
        case ReversedSeparate:
          return ReversedTogether;
        default:
          return previous;
      }
    default:
      return requested;
  }
}

// Toggles are resolved against the state after the last queued changer, not the paddles' present
// one, since earlier changers may still be falling. A changer that would alter nothing is left out
// before the pool is asked.
void WorldController::QueueChanger(PaddleStateType paddleType, SpawnDelayType delay) {
  const PaddleStateType previous = _previouslySpawnedPaddleType;
  const PaddleStateType next = ResolvePaddleState(paddleType, previous);
  if (next == previous) return;
  engine::GameObject* changer = hooks.takeFromPool ? hooks.takeFromPool(PoolType::PaddleChanger) : nullptr;
  if (changer == nullptr) {
    Debug::LogError("WorldController: the PaddleChanger pool handed out nothing; the changer is left out.");
    return;
  }
  const float gap = QueueGap(delay);
  const float y = PlaceObject(*changer, 0, gap);
  // Leaves an extra gap above the changer, so the next object comes later: with a gap length of
  // 0.8 that is 2 units more.
  _highestSpawnedY = y + kHeightPerGap * _delayLength;
  _activePaddleChangerList.push_back(
      {.object = engine::Handle<engine::GameObject>(changer), .newPaddleState = next, .previousPaddleState = previous});
  Call(hooks.setupChanger, *changer, next, previous);
  _nextWaveDelay += 0.5f * gap + kChangerWaveDelay;
  // Updated last, so a changer the pool could not supply does not count as queued.
  _previouslySpawnedPaddleType = next;
}

void WorldController::QueueCoin(SpawnDelayType delay) {
  engine::GameObject* coin = hooks.takeFromPool ? hooks.takeFromPool(PoolType::GameCoin) : nullptr;
  if (coin == nullptr) {
    Debug::LogError("WorldController: the GameCoin pool handed out nothing; the coin is left out.");
    return;
  }
  const float gap = QueueGap(delay);
  const float y = PlaceObject(*coin, 0, gap);
  _highestSpawnedY = y + kHeightPerGap * _delayLength;
  _activeCoinList.emplace_back(coin);
  _nextWaveDelay += 0.5f * gap;
}

// Queues one wave and works out how long to wait for the next. The height and delay are cleared
// first because the queue operations add to them.
void WorldController::SpawnWave() {
  int type = RandomExtension::FitnessProportionateSelection(_easyWaveProbabilityArray);
  // The roll above is made even when the type is forced, so the random sequence is used up alike.
  if (_debuggingWaves) type = static_cast<int>(_debugWaveType);
  _flipPatternHorizontally = RandomExtension::WeightedBool(0.5f);
  _flipCirclesHorizontally = RandomExtension::WeightedBool(0.4f);
  _highestSpawnedY = 0;
  _nextWaveDelay = 0;
  // Queueing appends to the falling list, so everything from this index on belongs to the new
  // wave.
  const std::size_t firstIndex = _fallingObjectList.size();
  WaveGenerator(*this).SpawnPattern(type);
  if (RandomExtension::WeightedBool(0.3f)) QueueCoin(SpawnDelayType::Short);
  _nextWaveDelay += _delayLength;
  // Comes last so that the coin moves along with the pattern it was stacked on.
  SnapWaveToGrid(firstIndex);
}

// Registers readers, not values: each lambda captures `this` and reads the field when it is
// called. The song fields give null when no game is on or the position is unknown.
void WorldController::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  dump.Add(*this, "gameState", [this] { return engine::DumpValue(engine::EnumNames::Name(_gameStatetype)); });
  dump.Add(*this, "streak", [this] { return engine::DumpValue(_consecutiveNotesHit); });
  dump.Add(*this, "multiplier", [this] { return engine::DumpValue(_pointMultiplier); });
  dump.Add(*this, "strikes", [this] { return engine::DumpValue(_strikeCount); });
  dump.Add(*this, "notesHit", [this] { return engine::DumpValue(_notesHit); });
  dump.Add(*this, "noteTarget", [this] { return engine::DumpValue(_maxNotesToHit); });
  dump.Add(*this, "won", [this] { return engine::DumpValue(_gameWon); });
  dump.Add(*this, "difficulty", [this] { return engine::DumpValue(engine::EnumNames::Name(_currentDifficulty)); });
  dump.Add(*this, "speed", [this] { return engine::DumpValue(_currentSpeed); });
  dump.Add(*this, "song", [this] { return engine::DumpValue(_song); });
  dump.Add(*this, "falling", [this] { return engine::DumpValue(_fallingObjectList.size()); });
  dump.Add(*this, "songPosition", [this]() -> engine::DumpValue {
    const double position = _gameStatetype != GameStateType::GameNotPlaying ? SongPosition() : -1.0;
    return position >= 0 ? engine::DumpValue(position) : nullptr;
  });
  dump.Add(*this, "songTempo", [this]() -> engine::DumpValue {
    if (_gameStatetype == GameStateType::GameNotPlaying || _songTempo.bpm <= 0 || SongPosition() < 0) return nullptr;
    engine::DumpValue tempo = engine::DumpValue::Object();
    tempo.Set("bpm", _songTempo.bpm);
    tempo.Set("firstDownbeat", _songTempo.firstDownbeat);
    return tempo;
  });
}

}  // namespace game
