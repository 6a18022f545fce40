// The songs the player dropped into the data folder's songs/ that could be
// read, in the order the shop shows them (by file name). Made once a run by
// the game scene's load (UserSongFolder::Read) and kept with the data assets;
// the user song controller gives each a slot of the shop.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/gameplay/world_controller.h"

namespace game {

struct UserSong {
  // The name of the file inside songs/, as the folder lists it.
  std::string FileName;
  // What the shop shows: the file's title tag, else the file name without its
  // extension and difficulty suffix; plain text, never markup.
  std::string Title;
  WorldController::SongDifficultyType Difficulty = WorldController::SongDifficultyType::Medium;
  // The file's name gave Difficulty; otherwise it was the settings' at the load,
  // and follows the settings when the player changes them.
  bool DifficultyInName = false;
  // Streaming: only the header was read.
  engine::AudioClipRef Clip;
};

struct UserSongList {
  std::vector<UserSong> Songs;
  // One line per file left out, naming it and saying why; logged once a run.
  std::vector<std::string> Problems;
};

}  // namespace game
