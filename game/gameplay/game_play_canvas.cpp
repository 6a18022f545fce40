/*
 * Drives the two panels shown during a song, strikes and score, which share this class and are
 * told apart by _canvasType. BindHooks connects the play loop: show and hide go to both panels,
 * strikes and bar progress to the strikes panel, the multiplier to the score panel. Showing
 * empties the graphics and fills them step by step; hiding runs them back to empty. Both go
 * through RunShowHide, which ends the previous sequence so that the two do not work against each
 * other. SetStrikes, SetBarProgress and SetMultiplier likewise kill the tween they replace. A
 * graphic that is missing is skipped.
 */
#include "game/gameplay/game_play_canvas.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/routine.h"
#include "engine/ui/ui_tween.h"
#include "game/progression/mission_controller.h"
#include "game/progression/mission_data.h"
#include "game/services/asset_controller.h"
#include "game/services/sprite_asset.h"

namespace game {

namespace {

using engine::Handle;
using engine::Image;
using engine::Label;
using engine::UiTween;

constexpr std::size_t kLongestMultiplierText = 16;

// The mission bars' colour when no sprite asset is loaded: its own default.
engine::Color MissionCounterColor() {
  if (AssetController::Instance != nullptr)
    if (const auto& sprites = AssetController::Instance->SpriteAsset()) return sprites->MissionCounterColor;
  return SpriteAsset{}.MissionCounterColor;
}

void SetFill(const Handle<Image>& image, float amount) {
  if (Image* live = image.Get()) live->SetFillAmount(amount);
}

void SetAlpha(const Handle<Label>& label, float alpha) {
  if (Label* live = label.Get()) live->SetAlpha(alpha);
}

// One step of a show or hide: the tween when its graphic is there, else a pause
// of the same length, so that the other steps keep their times.
void AppendFill(engine::Sequence& sequence, const Handle<Image>& image, float end, float seconds) {
  if (Image* live = image.Get()) {
    sequence.Append(UiTween::FillAmount(*live, end, seconds));
  } else {
    sequence.AppendInterval(seconds);
  }
}

void AppendFade(engine::Sequence& sequence, const Handle<Label>& label, float end, float seconds) {
  if (Label* live = label.Get()) {
    sequence.Append(UiTween::Fade(*live, end, seconds));
  } else {
    sequence.AppendInterval(seconds);
  }
}

}  // namespace

void GamePlayCanvas::BindHooks(WorldController::Hooks& hooks, GamePlayCanvas& strikes, GamePlayCanvas& score) {
  // The hooks capture handles, not the references, and check them at each call, so a hook called
  // after a panel is destroyed does nothing.
  const Handle<GamePlayCanvas> strikePanel(strikes);
  const Handle<GamePlayCanvas> scorePanel(score);
  hooks.showCanvases = [strikePanel, scorePanel](float totalDuration) {
    if (GamePlayCanvas* panel = strikePanel.Get()) panel->ShowCanvasAnimation(totalDuration);
    if (GamePlayCanvas* panel = scorePanel.Get()) panel->ShowCanvasAnimation(totalDuration);
  };
  hooks.hideCanvases = [strikePanel, scorePanel](float totalDuration) {
    if (GamePlayCanvas* panel = strikePanel.Get()) panel->HideCanvasAnimation(totalDuration);
    if (GamePlayCanvas* panel = scorePanel.Get()) panel->HideCanvasAnimation(totalDuration);
  };
  hooks.setStrikes = [strikePanel](int count) {
    if (GamePlayCanvas* panel = strikePanel.Get()) panel->SetStrikes(count);
  };
  hooks.setBarProgress = [strikePanel](float progress) {
    if (GamePlayCanvas* panel = strikePanel.Get()) panel->SetBarProgress(progress);
  };
  hooks.setMultiplier = [scorePanel](int multiplier, float progress) {
    if (GamePlayCanvas* panel = scorePanel.Get()) panel->SetMultiplier(multiplier, progress);
  };
}

void GamePlayCanvas::Awake() {
  if (const Label* title = _canvasTitleTextMesh.Get()) _titleColor = title->GetColor();
  // The multiplier changes during a song ("x" and up to a few digits), where it must allocate nothing.
  if (Label* multiplier = _multiplierText.Get()) {
    multiplier->ReserveText(kLongestMultiplierText);
    multiplier->ReserveGlyphs("x0123456789");
  }
  // One tween slot per strike mark, at the same index, so that each mark can be stopped alone.
  _strikeTweens.resize(_strikeImageArray.size());
}

// Ends every tween the panel keeps a handle to, so that none runs on after the component.
void GamePlayCanvas::OnDestroy() {
  _showHideTween.Kill();
  barProgressTween.Kill();
  _barColorTween.Kill();
  StopStrikeTweens();
}

// The time a strike mark takes to fill or drain, and the delay before TurnOffStrike switches an
// object off. It is 0 without a play loop.
float GamePlayCanvas::StrikeSeconds() {
  return WorldController::Instance != nullptr ? WorldController::Instance->GameStartAnimationLength() : 0.0f;
}

// The share of the current mission that is done, for the score panel's bar: a counter of 3 with a
// maximum of 4 gives 0.75. The casts matter, as whole-number division would give 0 until the
// mission is complete. The strikes panel gets 0 here because its bar is filled by SetBarProgress.
float GamePlayCanvas::TrackingTarget() const {
  if (_canvasType != GameplayCanvasType::Score || MissionController::Instance == nullptr) return 0.0f;
  const MissionData* mission = MissionController::Instance->CurrentMissionData();
  // A mission without a target has nothing to show yet.
  if (mission == nullptr || mission->MaxCounter <= 0) return 0.0f;
  return static_cast<float>(mission->CurrentCounter) / static_cast<float>(mission->MaxCounter);
}

void GamePlayCanvas::RunShowHide(engine::Sequence sequence, float stepSeconds) {
  // The old sequence must go before the new one is stored, or a hide called during a show would
  // leave both changing the same graphics.
  _showHideTween.Kill();
  _showHideTween = sequence.AsTween();
  _showHideTween.SetTarget(Handle<engine::Object>(this));
  // With no time to play, the sequence is completed at once, so the graphics have their end values
  // when the call returns.
  if (stepSeconds <= 0.0f) _showHideTween.Complete();
}

void GamePlayCanvas::ShowCanvasAnimation(float totalDuration) {
  const float step = 0.5f * totalDuration;
  if (_canvasType == GameplayCanvasType::Score) {
    if (Label* score = _scoreTextMesh.Get()) {
      // The label is emptied before it is switched on, so that the score of the last game does not
      // appear. HideCanvasAnimation is what switched it off.
      score->SetText("");
      score->gameObject().SetActive(true);
    }
  } else {
    for (const Handle<Image>& mark : _strikeImageArray) SetFill(mark, 0.0f);
  }
  // Everything the sequence fills or fades in is emptied first; a later step would otherwise stand
  // at its old value until its turn came.
  SetFill(_borderImage, 0.0f);
  SetAlpha(_canvasTitleTextMesh, 0.0f);
  SetAlpha(_trackingTitle, 0.0f);
  const float target = TrackingTarget();
  SetFill(_trackingProgressBarImage, 0.0f);
  // Only the strikes panel's bar is recoloured by progress; the mission bar takes the styled colour here.
  if (Image* bar = _trackingProgressBarImage.Get(); bar != nullptr && _canvasType == GameplayCanvasType::Score) {
    _barColorTween.Kill();
    bar->SetColor(MissionCounterColor());
  }
  // The steps run one after another: border, title, tracking title, then the bar up to its target.
  engine::Sequence sequence = engine::Sequence::Create();
  AppendFill(sequence, _borderImage, 1.0f, step);
  AppendFade(sequence, _canvasTitleTextMesh, 1.0f, step);
  AppendFade(sequence, _trackingTitle, 1.0f, step);
  AppendFill(sequence, _trackingProgressBarImage, target, step);
  RunShowHide(sequence, step);
}

void GamePlayCanvas::HideCanvasAnimation(float totalDuration) {
  const float step = 0.5f * totalDuration;
  if (_canvasType == GameplayCanvasType::Score) {
    if (Label* score = _scoreTextMesh.Get()) score->gameObject().SetActive(false);
    SetFill(_multiplierProgressImage, 0.0f);
    if (Label* multiplier = _multiplierText.Get()) multiplier->SetText("");
  } else {
    // The mark tweens run outside the show and hide sequence, so they are stopped before the marks
    // are emptied; one still filling would draw its mark again.
    StopStrikeTweens();
    for (const Handle<Image>& mark : _strikeImageArray) SetFill(mark, 0.0f);
  }
  engine::Sequence sequence = engine::Sequence::Create();
  AppendFade(sequence, _canvasTitleTextMesh, 0.0f, step);
  AppendFill(sequence, _borderImage, 0.0f, step);
  AppendFade(sequence, _trackingTitle, 0.0f, step);
  AppendFill(sequence, _trackingProgressBarImage, 0.0f, step);
  RunShowHide(sequence, step);
}

void GamePlayCanvas::TweenStrike(std::size_t index, Image& mark, float end) {
  // Brings the slots back in step with the marks if the array was changed after Awake, so that the
  // index below is in range.
  if (_strikeTweens.size() != _strikeImageArray.size()) _strikeTweens.resize(_strikeImageArray.size());
  _strikeTweens[index].Kill();
  // On real time, so that a mark drawn as the pause screen or the continue offer
  // stops game time still completes instead of freezing half drawn.
  _strikeTweens[index] = UiTween::FillAmount(mark, end, StrikeSeconds());
  _strikeTweens[index].SetUpdate(true);
}

void GamePlayCanvas::StopStrikeTweens() {
  for (engine::TweenHandle& tween : _strikeTweens) tween.Kill();
}

// Sets all marks from the count alone. With three marks and a count of 2, the first is full at
// once, the second is drawn from empty and the third drains. A count of 0 drains them all, and
// repeating a count draws its newest mark again.
void GamePlayCanvas::SetStrikes(int strikes) {
  for (std::size_t i = 0; i < _strikeImageArray.size(); ++i) {
    Image* mark = _strikeImageArray[i].Get();
    if (mark == nullptr) continue;
    const int position = static_cast<int>(i);
    if (position + 1 == strikes) {
      mark->SetFillAmount(0.0f);
      TweenStrike(i, *mark, 1.0f);
    } else if (position < strikes - 1) {
      // The mark may still be filling from the strike before; its tween would overwrite the full
      // value set next. The index is checked because only TweenStrike resizes the slots.
      if (i < _strikeTweens.size()) _strikeTweens[i].Kill();
      mark->SetFillAmount(1.0f);
    } else if (mark->gameObject().ActiveInHierarchy()) {
      TweenStrike(i, *mark, 0.0f);
    }
  }
}

void GamePlayCanvas::SetBarProgress(float progress) {
  Image* bar = _trackingProgressBarImage.Get();
  if (bar == nullptr) return;
  // The turn to white starts only when the bar becomes full. For 0.9, 1.0, 1.0 the second call
  // starts it and the third leaves it running; a drop below 1 clears the flag, so the next fill
  // starts it again.
  if (progress >= 1.0f && !_progressBarFilled) {
    _barColorTween.Kill();
    _barColorTween = UiTween::ColorTo(*bar, engine::Color::White(), kBarFilledColorSeconds);
  }
  _progressBarFilled = progress >= 1.0f;
  if (progress < 1.0f) {
    // A white tween still running from a full bar must not paint over the mission colour.
    _barColorTween.Kill();
    bar->SetColor(MissionCounterColor());
  }
  barProgressTween.Kill();
  barProgressTween = UiTween::FillAmount(*bar, progress, kBarProgressSeconds);
}

void GamePlayCanvas::SetMultiplier(int multiplier, float progress) {
  // SetBarProgress uses the same handle for its own bar. That works because BindHooks sends the
  // two calls to different panels; on one panel each would stop the other's tween.
  barProgressTween.Kill();
  if (Label* text = _multiplierText.Get()) {
    char shown[16];
    const auto end = fmt::format_to_n(shown, std::size(shown), "x{}", multiplier);
    text->SetText(std::string_view(shown, end.size));
  }
  if (Image* fill = _multiplierProgressImage.Get())
    barProgressTween = UiTween::FillAmount(*fill, progress, kMultiplierProgressSeconds);
}

void GamePlayCanvas::TurnOffStrike(engine::GameObject& strikeGameObject) {
  // The routine gets a handle and not the reference, since the object may be destroyed during the
  // wait; TurnOffAfter checks it again before switching it off.
  StartRoutine(TurnOffAfter(Handle<engine::GameObject>(strikeGameObject), StrikeSeconds()));
}

engine::Routine GamePlayCanvas::TurnOffAfter(Handle<engine::GameObject> strike, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::GameObject* live = strike.Get()) live->SetActive(false);
}

}  // namespace game
