#include "game/progression/user_song_slots.h"

#include <algorithm>

namespace game {

void UserSongSlots::Clear(SaveGameData& record, std::size_t slot) {
  record.OwnShopItemArray[slot] = false;
  record.ShopItemSelectionProbabilityArray[slot] = 0;
  if (record.CurrentEquippedShopItem == static_cast<int>(slot)) record.CurrentEquippedShopItem = 0;
}

bool UserSongSlots::Bind(SaveGameData& record, const Slots& builtIn, const std::vector<std::string>& fileNames,
                         std::vector<int>& slots) {
  constexpr std::size_t kSlots = SaveGameData::kArrayLength;
  std::vector<std::string>& named = record.UserSongFileList;
  bool changed = false;
  // A slot of the game's own songs never names a file (a save from before a song was added to the game).
  for (std::size_t slot = 0; slot < std::min(named.size(), kSlots); ++slot)
    if (builtIn[slot] && !named[slot].empty()) {
      named[slot].clear();
      changed = true;
    }

  slots.assign(fileNames.size(), -1);
  Slots present{};
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    const auto found = std::find(named.begin(), named.end(), fileNames[i]);
    if (found == named.end()) continue;
    slots[i] = static_cast<int>(found - named.begin());
    present[static_cast<std::size_t>(slots[i])] = true;
  }

  const auto namedAt = [&](std::size_t slot) { return slot < named.size() && !named[slot].empty(); };
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    if (slots[i] >= 0) continue;
    std::size_t slot = 0;
    while (slot < kSlots && (builtIn[slot] || namedAt(slot))) ++slot;
    if (slot == kSlots) {
      // Every slot is taken: the first whose file is away is given out again, emptied.
      slot = 0;
      while (slot < kSlots && (builtIn[slot] || present[slot])) ++slot;
      if (slot == kSlots) continue;
    }
    // Whatever a slot holds when a song first comes to it (a save edited by hand) is not that song's.
    Clear(record, slot);
    if (named.size() <= slot) named.resize(slot + 1);
    named[slot] = fileNames[i];
    present[slot] = true;
    slots[i] = static_cast<int>(slot);
    changed = true;
  }
  return changed;
}

}  // namespace game
