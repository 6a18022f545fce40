#include "game/progression/user_song_slots.h"

#include <algorithm>

namespace game {

void UserSongSlots::Clear(SaveGameData& record, std::size_t slot) {
  record.OwnShopItemArray[slot] = false;
  record.ShopItemSelectionProbabilityArray[slot] = 0;
  if (record.CurrentEquippedShopItem == static_cast<int>(slot)) record.CurrentEquippedShopItem = 0;
}

UserSongSlots::Held UserSongSlots::Take(SaveGameData& record, std::size_t slot) {
  Held held{.file = record.UserSongFileList[slot],
            .owned = record.OwnShopItemArray[slot],
            .weight = record.ShopItemSelectionProbabilityArray[slot],
            .equipped = record.CurrentEquippedShopItem == static_cast<int>(slot)};
  Clear(record, slot);
  return held;
}

void UserSongSlots::Give(SaveGameData& record, std::size_t slot, const Held& held) {
  record.OwnShopItemArray[slot] = held.owned;
  record.ShopItemSelectionProbabilityArray[slot] = held.weight;
  if (held.equipped) record.CurrentEquippedShopItem = static_cast<int>(slot);
}

bool UserSongSlots::Bind(SaveGameData& record, const Slots& builtIn, const std::vector<std::string>& fileNames,
                         std::vector<int>& slots) {
  constexpr std::size_t kSlots = SaveGameData::kArrayLength;
  std::vector<std::string>& named = record.UserSongFileList;
  bool changed = false;
  // A slot the game's own songs have taken since (a song added to the game)
  // gives up its file: what was bought with the file goes with it to its new slot.
  std::vector<Held> moving;
  for (std::size_t slot = 0; slot < std::min(named.size(), kSlots); ++slot)
    if (builtIn[slot] && !named[slot].empty()) {
      moving.push_back(Take(record, slot));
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
    for (const Held& held : moving)
      if (held.file == fileNames[i]) Give(record, slot, held);
    if (named.size() <= slot) named.resize(slot + 1);
    named[slot] = fileNames[i];
    present[slot] = true;
    slots[i] = static_cast<int>(slot);
    changed = true;
  }
  return changed;
}

}  // namespace game
