#include "game/scenes/game_scene_start.h"

#include "game/services/audio_controller.h"

namespace game {

void GameSceneStart::Start() {
  // The age gate's closing starts the music once it exists; until then the
  // scene opens with it.
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlayBackgroundMusic(AudioController::Instance->FirstBackgroundMusicToPlay());
}

}  // namespace game
