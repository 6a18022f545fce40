// The play of one song: the game state, the fall of every circle, changer and
// coin, the lines at which they are resolved, the wave timer, strikes, hits,
// the streak and the point multiplier, the song draw with the difficulty, note
// target and fall speed it gives, and the colour cycle of the background city.
//
// Everything outside this class is reached through Hooks, one function per
// call the play loop makes; the scene binds them (WorldServices binds the ones
// the game's services answer). A hook left empty does nothing and answers a
// neutral value, so the loop runs with any subset bound. The wave patterns are
// WaveGenerator's; it places objects through the queue operations here.
//
// A scene singleton. Main thread only; nothing here allocates once a song runs
// (the lists are reserved when the controller is made).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/gameplay/palette.h"
#include "game/gameplay/play_field_types.h"
#include "game/progression/mission_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/pool_controller.h"

namespace game {

class WaveGenerator;

class WorldController : public engine::Component {
 public:
  enum class GameStateType : std::int32_t {
    GameNotPlaying = 0,
    GameStartAnimation = 1,
    GameStart = 2,
    GamePlaying = 3,
    GameContinueAnimation = 4,
    GameContinue = 5,
    GameContinuePlaying = 6,
    GameOverAnimation = 7,
    GameOver = 8
  };
  friend constexpr auto EnumNameTable(GameStateType) {
    using enum GameStateType;
    return std::to_array<engine::EnumName<GameStateType>>({{GameNotPlaying, "GameNotPlaying"},
                                                           {GameStartAnimation, "GameStartAnimation"},
                                                           {GameStart, "GameStart"},
                                                           {GamePlaying, "GamePlaying"},
                                                           {GameContinueAnimation, "GameContinueAnimation"},
                                                           {GameContinue, "GameContinue"},
                                                           {GameContinuePlaying, "GameContinuePlaying"},
                                                           {GameOverAnimation, "GameOverAnimation"},
                                                           {GameOver, "GameOver"}});
  }
  enum class SpawnDelayType : std::int32_t { OneFrame = 0, Short = 1, Medium = 2, Long = 3, Random = 4 };
  friend constexpr auto EnumNameTable(SpawnDelayType) {
    using enum SpawnDelayType;
    return std::to_array<engine::EnumName<SpawnDelayType>>(
        {{OneFrame, "OneFrame"}, {Short, "Short"}, {Medium, "Medium"}, {Long, "Long"}, {Random, "Random"}});
  }
  enum class SongDifficultyType : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };
  friend constexpr auto EnumNameTable(SongDifficultyType) {
    using enum SongDifficultyType;
    return std::to_array<engine::EnumName<SongDifficultyType>>({{Easy, "Easy"}, {Medium, "Medium"}, {Hard, "Hard"}});
  }
  enum class WaveType : std::int32_t { ZigZag = 0, PingPong = 1, WW = 2, Stairs = 3, Loops = 4 };
  friend constexpr auto EnumNameTable(WaveType) {
    using enum WaveType;
    return std::to_array<engine::EnumName<WaveType>>(
        {{ZigZag, "ZigZag"}, {PingPong, "PingPong"}, {WW, "WW"}, {Stairs, "Stairs"}, {Loops, "Loops"}});
  }

  // What the play loop knows of a circle or a changer in play; the circle and
  // changer components own the rest.
  struct FallingObject {
    engine::Handle<engine::GameObject> object;
    TrackType track = TrackType::Center;
    CircleType circle = CircleType::HitAny;
    PaddleStateType newPaddleState = PaddleStateType::NormalTogether;
    PaddleStateType previousPaddleState = PaddleStateType::NormalTogether;
    bool arrived = false;  // a circle that has reached the arrival line
  };

  // The beat a song was written to: beats a minute (0: none known) and where
  // its first bar begins, seconds into the music.
  struct SongTempo {
    double bpm = 0;
    double firstDownbeat = 0;
  };

  // A circle reaching the arrival line: where the music was at that moment
  // (interpolated within the frame), or a negative value while no song plays.
  struct Arrival {
    double songPosition = -1;
    CircleType kind = CircleType::HitAny;
  };

  // The calls into the rest of the game, each named after the call it stands for.
  struct Hooks {
    // PlayerController.GameStateChanged(newGameState), before the state changes.
    std::function<void(GameStateType)> gameStateChanged;
    // PlayerController.SetPaddleState(state).
    std::function<void(PaddleStateType)> setPaddleState;
    // World y of PlayerController's object: the paddle line, read at start.
    std::function<float()> playerYPosition;
    // GamePlayCanvas.ShowCanvasAnimation / HideCanvasAnimation(totalDuration) on both canvases.
    std::function<void(float)> showCanvases;
    std::function<void(float)> hideCanvases;
    // The strike canvas' SetStrikes(strikes) and SetBarProgress(progress).
    std::function<void(int)> setStrikes;
    std::function<void(float)> setBarProgress;
    // The score canvas' SetMultiplier(multiplier, progress).
    std::function<void(int, float)> setMultiplier;
    // UIController.UIPause.SetPause(allowed) and SetNowPlaying(songNumber).
    std::function<void(bool)> setPause;
    std::function<void(int)> setNowPlaying;
    // UIController.ActiveUI is the pause screen.
    std::function<bool()> pauseScreenActive;
    // UIController.DisplayUIGameOver().
    std::function<void()> displayGameOver;
    // At the third strike: the screens open the continue offer when this song
    // may still be continued, and answer whether they did. Unbound, or false,
    // the song ends with the game-over animation.
    std::function<bool()> offerContinue;
    // AnalyticsController.CustomEvent(eventName).
    std::function<void(const char*)> customEvent;
    // FallingCircle.Setup(track, circleType) on a circle just taken from its pool.
    std::function<void(engine::GameObject&, TrackType, CircleType)> setupCircle;
    // FallingCircle.TriggeredCorrectly() (true) or TriggeredIncorrectly() (false)
    // for the lowest circle below the bottom line. The circle answers with
    // ConsecutiveHit or TakeStrike and ReturnFallingCircle. Unbound, the play
    // loop does that itself and hands the circle back to its pool.
    std::function<void(engine::GameObject&, bool)> resolveCircle;
    // PaddleChanger.Setup(nextState, prevState).
    std::function<void(engine::GameObject&, PaddleStateType, PaddleStateType)> setupChanger;
    // PaddleChanger.PlayUseAnimation(), which returns the changer to its pool.
    // Unbound, the play loop returns it at once.
    std::function<void(engine::GameObject&)> useChanger;
    // PoolController: GetPooledObject, ReturnPooledObject, and ReturnAllPooledObjects()
    // followed by ReturnAllPooledParticleSystems().
    std::function<engine::GameObject*(PoolController::PoolType)> takeFromPool;
    std::function<void(PoolController::PoolType, engine::GameObject&)> returnToPool;
    std::function<void()> returnAllPooled;
    // SaveGameData.NewGameReset(), SaveGameController.SaveGame(), and the record's
    // ShopItemSelectionProbabilityArray and BackgroundMusicVolume.
    std::function<void()> newGameReset;
    std::function<void()> saveGame;
    // SaveGameController.SetMergingSaves: on while a song is under way.
    std::function<void(bool)> mergeSaves;
    std::function<std::span<const float>()> songWeights;
    // The difficulty of the song of that index; unbound, DifficultyOfSong's rule by index.
    std::function<SongDifficultyType(int)> songDifficulty;
    std::function<float()> backgroundMusicVolume;
    // The record's GamePlayCounter, read when the application is paused.
    std::function<int()> gamePlayCounter;
    // AudioController: PlayMenuMusic(), StopBackgroundMusic(MenuBackgroundMusic),
    // PlayBackgroundMusic with the song's clip (ShopItemDictionary[song].AudioClip),
    // SetBackgroundMusicVolume, FadeOutBackgroundMusic, BackgroundMusicStrike, PlaySoundEffect.
    std::function<void()> playMenuMusic;
    std::function<void()> stopMenuMusic;
    std::function<void(int)> playSong;
    // The tempo the song of that index was written to (bpm 0 when none is known).
    std::function<SongTempo(int)> songTempo;
    // Seconds into the playing song, negative while no song plays; and moving it.
    std::function<double()> songPosition;
    std::function<void(double)> seekSong;
    // Told of every circle that reaches the arrival line (tools and tests).
    std::function<void(const Arrival&)> circleArrived;
    std::function<void(float)> setBackgroundMusicVolume;
    std::function<void(float)> fadeOutBackgroundMusic;
    std::function<void(float)> backgroundMusicStrike;
    std::function<void(AudioController::SoundEffectType)> playSoundEffect;
    // GameController.SetScore / AddScore / AddCoin(amount, duration).
    std::function<void(int, float)> setScore;
    std::function<void(int, float)> addScore;
    std::function<void(int, float)> addCoin;
    // MissionController.ResetCurrentMissionCheckOnGameplay() and UpdateMissionCounter.
    std::function<void()> resetMissionCheck;
    std::function<void(MissionController::MissionType, int, MissionController::MissionCounterType)>
        updateMissionCounter;
  };

  // The live controller, or nullptr.
  static WorldController* Instance;

  // Track offsets from the centre spawn point along x, world units.
  static constexpr float kTrackOffset = 2.0f;
  // Room for the objects of a few waves at once; the lists never grow past it in play.
  static constexpr std::size_t kListCapacity = 128;

  // Set by the scene before Awake.
  Hooks hooks;
  float _gameStartAnimationTime = 0;
  float _gameContinueAnimationTime = 0;
  float _gameOverAnimationTime = 0;
  engine::Handle<engine::Transform> _objectHolder;
  engine::Handle<engine::Transform> _centerTrackSpawnPoint;
  engine::Handle<engine::Transform> _gameEnderLineTransform;
  engine::Handle<engine::SpriteRenderer> _citySpriteRenderer;
  float _circleDestroyHeight = -5.0f;
  // Height above the paddle line at which a falling circle meets a paddle
  // standing under it: the circles are timed to reach it on the song's grid.
  float _catchHeight = 0;
  int _averageNotesPerSong = 60;
  // Development switch, honoured only in the editor run mode.
  bool _debuggingWaves = false;
  WaveType _debugWaveType = WaveType::ZigZag;
  engine::Color _leftColor{1, 0, 0, 1};
  engine::Color _rightColor{0, 1, 0, 1};
  bool _showsMarks = false;
  PaletteType _paletteType = PaletteType::Standard;
  // Fall speed by difficulty, world units per second; at least three entries.
  std::vector<float> _speedRangeArray{4.5f, 4.75f, 5.0f};
  // The Short spawn gap by difficulty, seconds: how far apart a wave's objects
  // stand and how long the next wave waits, so how many circles come a second.
  // A difficulty without an entry takes its gap from the fall speed, 1 less
  // half the speed's excess over Easy's.
  std::vector<float> _spawnGapArray;
  // Weights of the wave types, indexed by WaveType.
  std::vector<float> _easyWaveProbabilityArray{1, 1, 1, 1, 1, 0, 0};

  float GameStartAnimationLength() const { return _gameStartAnimationTime; }
  GameStateType GameState() const { return _gameStatetype; }
  bool IsPlaying() const;
  bool GameWon() const { return _gameWon; }
  int MostConsecutiveHits() const { return _mostConsecutiveNotesHit; }
  engine::Color LeftColor() const { return _leftColor; }
  engine::Color RightColor() const { return _rightColor; }
  // Circles and paddles carry their marks as well as their colours.
  bool ShowsMarks() const { return _showsMarks; }
  PaletteType CurrentPalette() const { return _paletteType; }
  // The palette's colours and marks for the paddles now and for every circle set up from now on.
  void ApplyPalette(const Palette& palette);

  // Read-outs for the screens, tools and tests.
  int StrikeCount() const { return _strikeCount; }
  int NotesHit() const { return _notesHit; }
  int MaxNotesToHit() const { return _maxNotesToHit; }
  int ConsecutiveNotesHit() const { return _consecutiveNotesHit; }
  int PointMultiplier() const { return _pointMultiplier; }
  int Song() const { return _song; }
  SongDifficultyType CurrentDifficulty() const { return _currentDifficulty; }
  float SongSpeed() const { return _songSpeed; }
  float CurrentSpeed() const { return _currentSpeed; }
  float DelayLength() const { return _delayLength; }
  float NextWaveDelay() const { return _nextWaveDelay; }
  float WaveTimer() const { return _waveTimer; }
  float PlayerYPos() const { return _playerYPos; }
  PaddleStateType PreviouslySpawnedPaddleType() const { return _previouslySpawnedPaddleType; }
  bool FlipPatternHorizontally() const { return _flipPatternHorizontally; }
  bool FlipCirclesHorizontally() const { return _flipCirclesHorizontally; }
  engine::Color CityColor() const { return cityColor; }
  std::span<const FallingObject> ActiveCircles() const { return _activeCircleList; }
  std::span<const FallingObject> ActivePaddleChangers() const { return _activePaddleChangerList; }
  std::span<const engine::Handle<engine::GameObject>> ActiveCoins() const { return _activeCoinList; }
  std::size_t FallingObjectCount() const { return _fallingObjectList.size(); }
  const SongTempo& CurrentSongTempo() const { return _songTempo; }
  // Seconds between two lines of the song's sixteenth grid; 0 when the song has no tempo.
  double GridStep() const { return _gridStep; }
  // World y at which circles are timed to arrive.
  float ArrivalLineY() const { return _playerYPos + _catchHeight; }

  // Where a song whose first bar begins at `firstDownbeat` must start so that a
  // circle arriving `arrivalSeconds` after the start lands on a downbeat: the
  // latest downbeat at or after the arrival, less the arrival (0 to one bar).
  static double SongStartFor(double arrivalSeconds, const SongTempo& tempo);
  // `seconds` rounded to whole steps of `step` (at least one step); as it is when step is 0.
  static double RoundToGrid(double seconds, double step);
  // The fall time a strike has yet to cost: the speed recovers from 0 over `recoverySeconds`
  // (out-quad), so the whole recovery costs a third of it; `secondsLeft` of it remain.
  static double RecoveryLagLeft(double secondsLeft, double recoverySeconds);

  // The game screen, when it is shown: the start animation, unless it runs already.
  void StartGame();
  // Offered to screens and tools: the game-over animation, unless it runs or has run.
  void GameOver();
  // The main menu after a game: an empty field and the menu music.
  void ClearGame();
  // The continue flow: a rewarded continue, or none.
  void UIGameContinuePassed();
  void UIGameContinueFailed();
  // A circle resolved as wrong / as right.
  void TakeStrike();
  void ConsecutiveHit();
  // A resolved circle leaves the field; a circle not in play is ignored.
  void ReturnFallingCircle(engine::GameObject& circle);
  void SetGameState(GameStateType gameStateType);

  // One whole wave above the centre spawn point; sets the delay to the next.
  void SpawnWave();
  void QueueCircle(TrackType trackType, CircleType circleType, SpawnDelayType delay);
  // Nothing is placed when the request would leave the paddles as they are queued.
  void QueueChanger(PaddleStateType paddleType, SpawnDelayType delay);
  void QueueCoin(SpawnDelayType delay);
  // The gap a delay stands for, seconds.
  float QueueGap(SpawnDelayType spawnDelay) const;

  // The arrangement a changer request leads to from `previous`.
  static PaddleStateType ResolvePaddleState(PaddleStateType requested, PaddleStateType previous);
  static bool IsSeparated(PaddleStateType state) {
    return state == PaddleStateType::NormalSeparate || state == PaddleStateType::ReversedSeparate;
  }
  static SongDifficultyType DifficultyOfSong(int song);
  // The camera's vertical field of view, in degrees, for a screen of this shape
  // (height over width): taller screens see more of the field's height.
  static float FieldOfViewFor(float aspect) { return 7.0f * aspect + 20.0f; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class WaveGenerator;

  void CountDownAnimation();
  void UpdateCityColor();
  void MoveFallingObjects(float distance);
  void ResolveLowestCircle();
  void ResolveLowestCoin();
  void ResolveLowestChanger();
  void AdvanceWaveTimer();
  void NoteArrivals();
  void StartSongOnTheBeat();
  void PutFirstCircleOnADownbeat();
  // Moves the wave whose objects start at `firstIndex` of the falling list so that
  // its first object arrives on the nearest line of the song's grid.
  void SnapWaveToGrid(std::size_t firstIndex);
  // Song position at which an object now at world y reaches the arrival line; negative without a song.
  double PredictedArrival(float y) const;
  double SongPosition() const;
  void EnterState(GameStateType state);
  void SetUpSong();
  void EmptyPlayField();
  void RemoveFalling(const engine::GameObject& object);
  void SwitchOffGameEnderLine();
  void StartSpeedRecovery();
  void KeepTheFieldOnTheGridThroughAStrike();
  // Switches `object` on under the holder, `y` above the spawn point and `trackOffset`
  // along x, and lists it as falling. Returns `y`: 2.5 gaps above the reserved height.
  float PlaceObject(engine::GameObject& object, float trackOffset, float gap);
  void RegisterDumpFields();

  float _currentGameStartAnimationTime = 0;
  float _currentGameContinueAnimationTime = 0;
  float _currentGameOverAnimationTime = 0;
  GameStateType _gameStatetype = GameStateType::GameNotPlaying;
  bool _flipPatternHorizontally = false;
  bool _flipCirclesHorizontally = false;
  std::vector<engine::Handle<engine::Transform>> _fallingObjectList;
  float _nextWaveDelay = 0;
  float _playerYPos = 0;
  std::vector<FallingObject> _activeCircleList;
  std::vector<FallingObject> _activePaddleChangerList;
  std::vector<engine::Handle<engine::GameObject>> _activeCoinList;
  int _strikeCount = 0;
  bool _gameWon = false;
  float _waveTimer = 0;
  float _songSpeed = 0;
  float _delayLength = 0;
  float _currentSpeed = 0;
  engine::TweenHandle _changeSpeedTween;
  float _highestSpawnedY = 0;
  PaddleStateType _previouslySpawnedPaddleType = PaddleStateType::NormalTogether;
  int _maxNotesToHit = 0;
  int _notesHit = 0;
  int _consecutiveNotesHit = 0;
  int _mostConsecutiveNotesHit = 0;
  int _pointMultiplier = 0;
  float cityColorFloat = 0;
  float cityAlphaFloat = 0;
  engine::Color cityColor{0, 0, 0, 0};
  int _song = 0;
  SongDifficultyType _currentDifficulty = SongDifficultyType::Easy;
  SongTempo _songTempo;
  double _gridStep = 0;
  float _speedRecoveryLeft = 0;
  bool _spawningBeforeMove = false;  // a wave placed before this frame's move
  engine::TweenHandle _cityColorTween;
  engine::TweenHandle _cityAlphaTween;
};

}  // namespace game
