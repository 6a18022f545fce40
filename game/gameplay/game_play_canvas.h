// One of the two world-space panels that stand beside the play field during a
// song. The strikes panel shows up to three strike marks and the song's
// progress towards its note target; the score panel shows the score label (its
// text is the score view's, not this class's), the point multiplier ("x3")
// with a fill towards the next step, and the current mission's progress. Both
// draw themselves in and out when a song starts and when play is cleared.
//
// WorldController drives both through its hooks; BindHooks fills them. The
// user-interface references are scene data, set before Awake; a reference left
// empty (or to an object that has gone) is skipped, so a panel missing a part
// still animates the rest. Main thread only; nothing here allocates once the
// panel has been shown once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/gameplay/world_controller.h"

namespace game {

class GamePlayCanvas : public engine::Component {
 public:
  enum class GameplayCanvasType : std::int32_t { Strikes = 0, Score = 1 };
  friend constexpr auto EnumNameTable(GameplayCanvasType) {
    using enum GameplayCanvasType;
    return std::to_array<engine::EnumName<GameplayCanvasType>>({{Strikes, "Strikes"}, {Score, "Score"}});
  }

  // Seconds the tracking bar takes to turn white once it is full.
  static constexpr float kBarFilledColorSeconds = 0.3f;
  // Seconds the tracking bar takes to reach a new progress.
  static constexpr float kBarProgressSeconds = 0.1f;
  // Seconds the multiplier fill takes to reach a new progress.
  static constexpr float kMultiplierProgressSeconds = 0.2f;

  // Fills WorldController's canvas hooks: show and hide reach both panels, the
  // strikes and the song progress the strikes panel, the multiplier the score
  // panel. The hooks hold handles, so a panel that has gone is left out.
  static void BindHooks(WorldController::Hooks& hooks, GamePlayCanvas& strikes, GamePlayCanvas& score);

  // Set by the scene before Awake.
  engine::Handle<engine::Image> _borderImage;
  engine::Handle<engine::Label> _canvasTitleTextMesh;
  GameplayCanvasType _canvasType = GameplayCanvasType::Strikes;
  std::vector<engine::Handle<engine::Image>> _strikeImageArray;
  engine::Handle<engine::Label> _scoreTextMesh;
  engine::Handle<engine::Label> _trackingTitle;
  engine::Handle<engine::Image> _trackingProgressBarImage;
  engine::Handle<engine::Image> _multiplierProgressImage;
  engine::Handle<engine::Label> _multiplierText;

  GameplayCanvasType CanvasType() const { return _canvasType; }
  // The title's colour as the scene made it.
  engine::Color TitleColor() const { return _titleColor; }
  bool ProgressBarFilled() const { return _progressBarFilled; }
  // The running show or hide, for tools and tests.
  engine::TweenHandle ShowHideTween() const { return _showHideTween; }

  // Draws the panel in: border, title, tracking title and tracking bar one
  // after another, each for half of `totalDuration` (so 2 x totalDuration in all).
  void ShowCanvasAnimation(float totalDuration);
  // Draws the panel out the same way: title, border, tracking title, tracking bar.
  void HideCanvasAnimation(float totalDuration);
  // Shows `strikes` marks: the newest fills in, older ones are full at once,
  // the rest empty out.
  void SetStrikes(int strikes);
  // Moves the tracking bar to `progress` (notes hit over the note target); it
  // turns white when it first reaches 1 and takes the mission colour below 1.
  void SetBarProgress(float progress);
  // "x" and the multiplier, and the fill towards the next step.
  void SetMultiplier(int multiplier, float progress);
  // Switches `strikeGameObject` off once the strike marks' animation time has passed.
  void TurnOffStrike(engine::GameObject& strikeGameObject);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The strike marks' animation time: WorldController's start animation length.
  static float StrikeSeconds();
  // Where the tracking bar is drawn to: the current mission's progress on the score panel, 0 otherwise.
  float TrackingTarget() const;
  static engine::Routine TurnOffAfter(engine::Handle<engine::GameObject> strike, float seconds);
  // A new fill tween on strike mark `index`, after stopping the one running on it.
  void TweenStrike(std::size_t index, engine::Image& mark, float end);
  void StopStrikeTweens();
  // Plays `sequence` as the running show or hide; a zero length ends it at once.
  void RunShowHide(engine::Sequence sequence, float stepSeconds);

  [[maybe_unused]] int _cachedData = 0;
  engine::Color _titleColor = engine::Color::White();
  engine::TweenHandle barProgressTween;
  bool _progressBarFilled = false;
  engine::TweenHandle _barColorTween;
  engine::TweenHandle _showHideTween;
  // One per strike mark; sized with the marks when the panel wakes.
  std::vector<engine::TweenHandle> _strikeTweens;
};

}  // namespace game
