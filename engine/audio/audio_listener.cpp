// The listener's master volume lives in the audio system, made on first use.
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::Volume() {
  const AudioSystem* system = AudioSystem::Active();
  return system ? system->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) { Engine::Current().Service<AudioSystem>().SetListenerVolume(volume); }

}  // namespace engine
