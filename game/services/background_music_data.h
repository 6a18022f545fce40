// One music entry of the audio asset: the clip and the mixer group its source
// plays through. Volume and PitchRange are kept so that music and effect
// entries read alike in the data file; music sources do not use them.
#pragma once

#include <tuple>

#include "engine/assets/asset_ref.h"
#include "engine/math/vector2.h"
#include "engine/platform/json_field.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

struct BackgroundMusicData {
  engine::AssetRef<engine::AudioClip> AudioClip;
  float Volume = 1;
  engine::Vector2 PitchRange{1, 1};
  engine::AssetRef<engine::AudioMixerGroup> AudioMixerGroup;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = BackgroundMusicData;
    return std::tuple{JsonField{"AudioClip", &R::AudioClip}, JsonField{"Volume", &R::Volume},
                      JsonField{"PitchRange", &R::PitchRange}, JsonField{"AudioMixerGroup", &R::AudioMixerGroup}};
  }
};

}  // namespace game
