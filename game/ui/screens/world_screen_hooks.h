// Binds the play loop's hooks that the screens answer: whether pausing is
// allowed and which song is named (the pause screen), whether the pause screen
// is on top, and the end of a song.
//
// The end of a song is where the continue offer is made: when the play loop
// would open the game-over screen, the continue offer opens instead, once per
// song; it steps aside at once when no continue is possible (no network, or no
// reward video on a phone). A declined or impossible offer ends the song, which
// calls this hook again, and the game-over screen follows. Each hook looks the
// screen controller up when it is called; without one it does nothing (and the
// pause screen counts as not on top).
#pragma once

#include "game/gameplay/world_controller.h"

namespace game {

class WorldScreenHooks {
 public:
  static void Bind(WorldController::Hooks& hooks);

  // The end of a song: the continue offer while this song has not had one, else the game-over screen.
  static void SongEnded();
};

}  // namespace game
