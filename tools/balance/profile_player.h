// A modelled player at the game scene, fed once a frame: it plays each song
// with the scripted runs' bot (its miss share, its finger a reaction late), and
// between songs does what a player who knows the game does at the menu: claims
// the missions while the badge shows, buys the next song of the shop once it
// can pay for it and equips it, may watch the "Free Coins" video once a session,
// takes a continue offer at the share its profile says, and presses play while
// the session wants more songs. Every step goes through the route its button
// calls, one step per tap gap, so the screens' animations run as on a phone.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/math/vector2.h"
#include "game/gameplay/paddle_bot.h"
#include "game/ui/screens/ui_controller.h"
#include "tools/balance/player_profile.h"

namespace game {
class WorldController;
}

namespace balance {

class ProfilePlayer {
 public:
  explicit ProfilePlayer(const PlayerProfile& profile);

  void Feed();
  // Whether to press play when next at the menu (the session's minutes are not up).
  void SetWantsSongs(bool wants) { _wantsSongs = wants; }
  // Off: no missions claimed, nothing bought or equipped, no coin video (a trial of one song).
  void SetShopping(bool shops) { _shops = shops; }
  // At the menu with nothing left to do and no song wanted: the session can end.
  bool Idle() const { return _idle; }
  // The songs bought (by index) since the last look, oldest first; -1 when none is left.
  int TakePurchase();
  bool TookContinue() const { return _tookContinue; }
  void ForgetContinue() { _tookContinue = false; }

 private:
  static constexpr int kFinger = 9;
  // Frames between two taps of the menus: a fifth of a second.
  static constexpr int kTapGapFrames = 12;
  static constexpr std::size_t kMostLagFrames = 64;

  void Steer();
  void Act();
  void ActOnMenu();
  void ActOnMissions();
  void ActOnShop();
  void ActOnContinue();
  void AnswerAgeGate();
  // The lowest song not owned, when the coins pay for it.
  std::optional<int> AffordableSong() const;
  bool Roll(float share) const;

  PlayerProfile _profile;
  game::PaddleBot _bot;
  std::array<engine::Vector2, kMostLagFrames> _fingerTrail{};
  std::array<bool, kMostLagFrames> _downTrail{};
  std::uint64_t _frame = 0;
  std::size_t _lagFrames = 0;
  bool _holding = false;
  engine::Vector2 _at{};
  int _cooldown = 0;
  bool _wantsSongs = true;
  bool _shops = true;
  bool _idle = false;
  bool _continueDecided = false;
  bool _tookContinue = false;
  bool _videoDecided = false;
  bool _videoAsked = false;
  bool _missionsLooked = false;
  std::bitset<50> _tried;
  std::array<int, 4> _purchases{};
  std::size_t _purchaseCount = 0;
};

}  // namespace balance
