// Which slot of the save record's song arrays each of the player's own songs
// holds. A file keeps the slot it was first given for as long as the save
// names it there, present or not, so taking a file away or renaming it never
// hands what was bought with it (owned, weight) to another song: a renamed
// file is a new song, in a free slot, not owned. Only when no slot is free is
// the slot of a file long gone given out again, and then cleared first. A slot
// that one of the game's own songs takes later (a song added to the game)
// sends its file, and what was bought with it, to a free slot.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/services/save/save_game_data.h"

namespace game {

class UserSongSlots {
 public:
  using Slots = std::array<bool, SaveGameData::kArrayLength>;

  // The slot of every name of `fileNames` (distinct), in their order, from the
  // record's UserSongFileList, which gains the new names. `builtIn` marks the
  // slots of the game's own songs, never given. A name that finds no slot
  // (more names than slots) gets -1. Returns whether the record changed.
  static bool Bind(SaveGameData& record, const Slots& builtIn, const std::vector<std::string>& fileNames,
                   std::vector<int>& slots);

 private:
  // What a file's slot holds for it, on its way to another slot.
  struct Held {
    std::string file;
    bool owned = false;
    float weight = 0;
    bool equipped = false;
  };
  static void Clear(SaveGameData& record, std::size_t slot);
  // The slot's file and what it holds, the slot left empty.
  static Held Take(SaveGameData& record, std::size_t slot);
  static void Give(SaveGameData& record, std::size_t slot, const Held& held);
};

}  // namespace game
