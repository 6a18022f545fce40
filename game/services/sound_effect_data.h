// One sound effect of the audio asset: the clip, the source volume it plays at
// (0..1), the range its pitch is drawn from (x = lowest, y = highest) and the
// mixer group it plays through.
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

struct SoundEffectData {
  engine::AssetRef<engine::AudioClip> AudioClip;
  float Volume = 1;
  engine::Vector2 PitchRange{1, 1};
  engine::AssetRef<engine::AudioMixerGroup> AudioMixerGroup;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = SoundEffectData;
    return std::tuple{JsonField{"AudioClip", &R::AudioClip}, JsonField{"Volume", &R::Volume},
                      JsonField{"PitchRange", &R::PitchRange}, JsonField{"AudioMixerGroup", &R::AudioMixerGroup}};
  }
};

}  // namespace game
