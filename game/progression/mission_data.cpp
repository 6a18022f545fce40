/*
 * Builds a mission's display text in one pass over Content, so inserted digits are never scanned
 * again.
 */
#include "game/progression/mission_data.h"

namespace game {

std::string MissionData::Text() const {
  const std::string target = std::to_string(MaxCounter);
  std::string text;
  text.reserve(Content.size() + 8);
  for (char c : Content) {
    if (c == '#') {
      text += target;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace game
