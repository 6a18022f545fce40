// The game's audio asset, assets/data/audio.json: the clip and mixer group of
// each music type, and of each sound effect also its volume and pitch range.
// The names in it are clips and mixer groups the game scene registers while it
// loads (the music and effect files under their own paths, the groups of
// GameAudioMixer). AudioController builds one music source per entry of
// BackgroundMusicDictionary, so its keys must run 0 .. n - 1.
#pragma once

#include <map>
#include <tuple>

#include "engine/platform/json_field.h"
#include "game/services/audio_controller.h"
#include "game/services/background_music_data.h"
#include "game/services/sound_effect_data.h"

namespace game {

struct AudioAsset {
  std::map<AudioController::BackgroundMusicType, BackgroundMusicData> BackgroundMusicDictionary;
  std::map<AudioController::SoundEffectType, SoundEffectData> SoundEffectDictionary;

  static constexpr auto Fields() {
    using engine::JsonField;
    return std::tuple{JsonField{"BackgroundMusicDictionary", &AudioAsset::BackgroundMusicDictionary},
                      JsonField{"SoundEffectDictionary", &AudioAsset::SoundEffectDictionary}};
  }
};

}  // namespace game
