// The game's music: the menu track and the shop's songs, in shop order. The
// shop index decides a song's difficulty band (four songs each: easy, medium,
// hard), and each band has the one tempo on whose sixteenth grid its circles fall.
#pragma once

#include <string>
#include <vector>

#include "tools/composer/song_style.h"

namespace composer {

struct CatalogueSong {
  SongStyle Style;
  std::string Difficulty;  // "Easy", "Medium" or "Hard"
};

class SongCatalogue {
 public:
  static SongStyle Menu();
  static std::vector<CatalogueSong> Songs();
  // The difficulty band of a shop index, as the game derives it.
  static std::string DifficultyOf(int shopIndex);
};

}  // namespace composer
