// The game's mixer: a music group and a sound-effect group under the master,
// each with its volume exposed in decibels under the name AudioController sets.
// The game scene registers its groups (AssetRegistry::AddMixer) before the
// audio asset loads, since the asset names them, and hands the mixer to
// AudioController as its _audioMixer.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioMixer;
}  // namespace engine

namespace game {

class GameAudioMixer {
 public:
  static constexpr std::string_view kMixerName = "Audio Mixer";
  static constexpr std::string_view kMusicGroup = "Music";
  static constexpr std::string_view kSoundEffectsGroup = "SoundEffects";
  static constexpr std::string_view kMusicVolumeParameter = "BGMControllerVolume";
  static constexpr std::string_view kSoundEffectsVolumeParameter = "SFXControllerVolume";

  static std::shared_ptr<engine::AudioMixer> Make();
};

}  // namespace game
