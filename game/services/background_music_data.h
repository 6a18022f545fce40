// One music entry of the audio asset. It has the fields of a sound effect, so
// that the asset reads both alike; the music sources use only the clip and the
// mixer group (volume and pitch range are there for the data, unused).
#pragma once

#include "game/services/sound_effect_data.h"

namespace game {

struct BackgroundMusicData : SoundEffectData {};

}  // namespace game
