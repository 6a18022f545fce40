/*
 * Each call here turns a voice number into OpenAL source calls on the current context. Nothing is
 * stored on this side, so a voice's state is whatever OpenAL holds for that number. Only Create
 * and Destroy read OpenAL's error flag; the other calls leave an error pending for its next
 * reader.
 */
#include "engine/audio/backend/openal/openal_voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/backend/openal/openal_device.h"

namespace engine {

namespace {
constexpr float kLowestPitch = 1e-6f;
}

unsigned OpenAlVoice::Create(float maxGain) {
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (OpenAlDevice::ReportError("alGenSources")) return 0;
  // Position zero relative to the listener keeps the voice on the listener wherever that moves.
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
  // AL_MAX_GAIN starts at 1 and caps the result, so without this SetGain could not amplify beyond
  // 1.
  alSourcef(voice, AL_MAX_GAIN, maxGain);
  return voice;
}

void OpenAlVoice::Destroy(unsigned voice) {
  ALuint name = voice;
  // The stop must come first: OpenAL refuses to change the buffer of a playing or paused source.
  alSourceStop(name);
  alSourcei(name, AL_BUFFER, 0);
  alDeleteSources(1, &name);
  OpenAlDevice::ReportError("alDeleteSources");
}

void OpenAlVoice::Play(unsigned voice) { alSourcePlay(voice); }

void OpenAlVoice::Pause(unsigned voice) { alSourcePause(voice); }

void OpenAlVoice::Stop(unsigned voice) { alSourceStop(voice); }

OpenAlVoice::StateType OpenAlVoice::State(unsigned voice) {
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_PLAYING: return StateType::Playing;
    case AL_PAUSED: return StateType::Paused;
    case AL_STOPPED: return StateType::Stopped;
    // AL_INITIAL lands here, and so does a failed query, because state was preset to it.
    default: return StateType::Initial;
  }
}

void OpenAlVoice::SetGain(unsigned voice, float gain) { alSourcef(voice, AL_GAIN, gain); }

void OpenAlVoice::SetPitch(unsigned voice, float pitch) { alSourcef(voice, AL_PITCH, std::max(pitch, kLowestPitch)); }

void OpenAlVoice::SetLooping(unsigned voice, bool loop) { alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

void OpenAlVoice::SetBuffer(unsigned voice, unsigned buffer) {
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlVoice::SetDirectChannels(unsigned voice, bool direct) {
  alSourcei(voice, AL_DIRECT_CHANNELS_SOFT, direct ? AL_TRUE : AL_FALSE);
}

float OpenAlVoice::SecondsOffset(unsigned voice) {
  ALfloat seconds = 0.0f;
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

int OpenAlVoice::SampleOffset(unsigned voice) {
  ALint offset = 0;
  alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

void OpenAlVoice::SetSampleOffset(unsigned voice, int frame) { alSourcei(voice, AL_SAMPLE_OFFSET, frame); }

}  // namespace engine
