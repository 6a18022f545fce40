/*
 * Builds a fresh mixer on each call, adding both groups before exposing anything, because each
 * exposed parameter is bound to the group reference that AddGroup returned; the caller shares
 * ownership of the result.
 */
#include "game/services/game_audio_mixer.h"

#include <string>

#include "engine/audio/audio_mixer.h"

namespace game {

std::shared_ptr<engine::AudioMixer> GameAudioMixer::Make() {
  auto mixer = std::make_shared<engine::AudioMixer>(std::string(kMixerName));
  engine::AudioMixerGroup& music = mixer->AddGroup(std::string(kMusicGroup));
  engine::AudioMixerGroup& effects = mixer->AddGroup(std::string(kSoundEffectsGroup));
  mixer->ExposeParameter(std::string(kMusicVolumeParameter), music);
  mixer->ExposeParameter(std::string(kSoundEffectsVolumeParameter), effects);
  return mixer;
}

}  // namespace game
