#include "tools/balance/player_profile.h"

#include <array>

namespace balance {

namespace {

using LetGoType = game::PaddleBot::LetGoType;

// A novice lets three circles in ten go and reacts a tenth of a second late; a
// typical player lets one in eight go; an expert one in thirty. Each plays 75
// minutes a day in three sittings and takes a video now and then.
constexpr std::array<PlayerProfile, 3> kProfiles{{
    {.name = "novice",
     .missShare = 0.3f,
     .letGo = LetGoType::Ignored,
     .reactionSeconds = 0.1f,
     .continueVideoShare = 0.5f,
     .coinVideoShare = 0.5f,
     .sessionsPerDay = 3,
     .sessionMinutes = 25.0f},
    {.name = "typical",
     .missShare = 0.12f,
     .letGo = LetGoType::Ignored,
     .reactionSeconds = 0.0f,
     .continueVideoShare = 0.3f,
     .coinVideoShare = 0.5f,
     .sessionsPerDay = 3,
     .sessionMinutes = 25.0f},
    {.name = "expert",
     .missShare = 0.03f,
     .letGo = LetGoType::Ignored,
     .reactionSeconds = 0.0f,
     .continueVideoShare = 0.1f,
     .coinVideoShare = 0.3f,
     .sessionsPerDay = 3,
     .sessionMinutes = 25.0f},
}};

}  // namespace

std::span<const PlayerProfile> PlayerProfile::All() { return kProfiles; }

std::optional<PlayerProfile> PlayerProfile::Find(std::string_view name) {
  for (const PlayerProfile& profile : kProfiles)
    if (profile.name == name) return profile;
  return std::nullopt;
}

}  // namespace balance
