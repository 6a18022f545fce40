// The continue offer: at the third strike of a song, a reward video buys a
// second chance with the strikes cleared. It counts down _maxTime seconds of
// real time (the game is paused), flashes, shows its No button after 0.7 s,
// and closes itself when at most 0.8 % of the time is left, or once the time
// has run out in a frame that jumped past that mark. Yes asks for the video
// (or, in the editor and debug builds, continues at once); No and the timeout
// close it through the back action and end the song.
//
// When it is offered is decided by WorldScreenHooks::OfferContinue; the offer
// itself still steps aside, ending the song, when there is no network or, on a
// phone, no reward video is loaded. The game screen clears the once-per-song
// mark as each song starts.
//
// A screen of the stack with type GameContinue, shown with the backdrop; its
// Yes button is bound to Yes() and its No button to UIController::UIHide.
// Main thread only.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/ui/screens/flashy_continue_animation.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIGameContinue : public UIScreen {
 public:
  // Real seconds before the No button appears.
  static constexpr double kNoButtonDelaySeconds = 0.7;
  // The share of the time at which the offer closes itself.
  static constexpr float kTimeoutShare = 0.008f;

  UIGameContinue() : UIScreen(UIType::GameContinue) {}

  // Scene data, set before the object wakes.
  engine::Handle<FlashyContinueAnimation> _animationScript;
  engine::Handle<engine::Image> _progressBarImage;
  engine::Handle<engine::GameObject> _noButtonGameObject;
  // The time fraction counts up from 0 instead of down from 1.
  bool _countUp = false;
  // Seconds of real time the offer lasts.
  float _maxTime = 10.0f;

  bool GameContinueEnabled() const { return _gameContinueEnabled; }
  bool GameContinueUsed() const { return _gameContinueUsed; }
  bool TimerEnabled() const { return _timerEnabled; }
  float Timer() const { return _timer; }
  // The time fraction of this frame, which the progress bar follows.
  float Amount() const { return _amount; }

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Bound to the Yes button.
  void Yes();
  // Grants the continue: Yes in the editor and debug builds, and the ad
  // controller when the reward video pays out.
  void GameContinue();
  void GameContinueReset() { _gameContinueUsed = false; }
  void SetProgressBarAmount(float amount);
  void DisplayNoButtonOnDelay();
  void HideNoButton();

 protected:
  void Update() override;

 private:
  engine::Routine ShowNoButtonAfterDelay();
  void SetNoButtonShown(bool shown);
  bool ContinuePossible() const;

  bool _gameContinueEnabled = true;
  bool _gameContinueUsed = false;
  bool _displayingNoButton = false;
  engine::RoutineHandle _noButtonDelayCoroutine;
  bool _timerEnabled = false;
  float _timer = 0.0f;
  float _amount = 0.0f;
  bool _selectedYes = false;
};

}  // namespace game
