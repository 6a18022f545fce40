// A player for the benches that play the game scene headless: the scripted
// runs' bot at the paddles, and whatever a player who knows the game taps
// between songs.
#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "game/gameplay/paddle_bot.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/screens/ui_controller.h"

namespace benchsupport {

using namespace engine;
using game::WorldController;

// Presses play whenever the main menu or the game-over screen is up and no
// song is under way, as a player tapping its button would (the route the
// button calls), and plays each song with the scripted runs' bot, its finger
// on the paddle line, letting a share of the circles go (a tenth by default).
class BotPlayer {
 public:
  explicit BotPlayer(float missShare = 0.1f) { _bot.SetMissShare(missShare); }

  void Feed() {
    const WorldController* world = WorldController::Instance;
    if (world == nullptr) return;
    PressPlayWhenAsked(*world);
    Steer(*world);
  }
  int Taps() const { return _taps; }
  // The x the bot last aimed the paddles at.
  float AimX() const { return _bot.AimX(); }

 private:
  static constexpr int kFinger = 9;

  void PressPlayWhenAsked(const WorldController& world) {
    game::UIController* screens = game::UIController::Instance;
    if (screens == nullptr) return;
    const auto top = screens->ActiveUI();
    // The first song of a run opens the tutorial, and a song's end may ask a question or
    // about rating the game: a player who knows the game closes each, as the back key does.
    using UIType = game::UIController::UIType;
    if (top == UIType::Privacy) {
      AnswerAgeGate();
      return;
    }
    if (top == UIType::Tutorial || top == UIType::Confirm || top == UIType::RateGame || top == UIType::Info) {
      screens->UIHide();
      return;
    }
    if (world.GameState() != WorldController::GameStateType::GameNotPlaying &&
        world.GameState() != WorldController::GameStateType::GameOver)
      return;
    if (top != game::UIController::UIType::MainMenu && top != game::UIController::UIType::GameOver) return;
    screens->DisplayUIGame();
    _bot.Reset();
    ++_taps;
  }

  // A new data folder starts at the age gate: an adult's birth date, typed as the fields take it.
  static void AnswerAgeGate() {
    game::UIPrivacyController* gate = game::UIPrivacyController::Instance;
    if (gate == nullptr) return;
    if (auto* month = gate->_portraitMonthDropdown.Get()) month->Pick(0);
    Type(gate->_portraitDayInputField.Get(), "1");
    Type(gate->_portraitYearInputField.Get(), "1990");
    gate->SubmitPrivacy();
  }
  static void Type(engine::InputField* field, const char* text) {
    if (field == nullptr) return;
    field->ActivateInputField();
    field->SetText(text);
    field->DeactivateInputField();
  }

  void Steer(const WorldController& world) {
    const game::PlayerController* player = game::PlayerController::Instance;
    const Camera* camera = Camera::Main();
    const std::optional<Vector2> point =
        player != nullptr && camera != nullptr ? _bot.FingerScreenPoint(world, *player, *camera) : std::nullopt;
    if (!point) {
      if (_holding) Input::FeedTouch(kFinger, TouchPhase::Ended, _at);
      _holding = false;
      return;
    }
    _at = *point;
    Input::FeedTouch(kFinger, _holding ? TouchPhase::Moved : TouchPhase::Began, _at);
    _holding = true;
  }

  game::PaddleBot _bot;
  bool _holding = false;
  Vector2 _at{};
  int _taps = 0;
};

}  // namespace benchsupport
