// The players the balance runs model: how often each lets a circle go, how
// late its thumb follows its eyes, how much it plays, and how often it watches
// a reward video. Plain data; the table of the three is below.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/gameplay/paddle_bot.h"

namespace balance {

struct PlayerProfile {
  std::string_view name;
  // The share of catchable circles the player lets go (the bot's miss share).
  float missShare = 0.0f;
  // What a circle let go becomes: not reached for (a lapse), or kept off (each one a strike).
  game::PaddleBot::LetGoType letGo = game::PaddleBot::LetGoType::Ignored;
  // How long after the bot decides the finger gets there, seconds: slower reactions.
  float reactionSeconds = 0.0f;
  // The share of continue offers taken, and of sessions in which the player
  // watches the "Free Coins" video (once, at the first look at the menu).
  float continueVideoShare = 0.0f;
  float coinVideoShare = 0.0f;
  // A day: this many sessions, each this many minutes of play (the song under
  // way is finished), the clock moved on between them.
  int sessionsPerDay = 3;
  float sessionMinutes = 20.0f;

  // novice, typical and expert, in that order.
  static std::span<const PlayerProfile> All();
  static std::optional<PlayerProfile> Find(std::string_view name);
};

}  // namespace balance
