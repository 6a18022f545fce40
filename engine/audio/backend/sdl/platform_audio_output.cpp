// This platform's sound card: SDL's audio device.
#include "engine/audio/backend/sdl/sdl_audio_output.h"

namespace engine {

std::unique_ptr<AudioOutput> AudioOutput::MakePlatform() { return std::make_unique<SdlAudioOutput>(); }

void AudioOutput::LeaveOutPlatformSoundCards() { SdlAudioOutput::LeaveOutSoundCards(); }

}  // namespace engine
