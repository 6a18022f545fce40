// The ears of the scene: the game puts one on the object that carries its
// audio sources. Its volume is the master volume of everything heard, except
// sources set to ignore it (AudioSource::SetIgnoreListenerVolume).
//
// Sounds are flat (no position), so where the listener stands does not matter;
// the volume is one value for the whole engine, as there is one pair of ears.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // Master volume, 0..1 (values outside are clamped); 1 until set. Takes effect
  // in the frame's audio phase.
  static float Volume();
  static void SetVolume(float volume);
};

}  // namespace engine
