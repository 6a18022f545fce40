// Mixing and moving the voices on.
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/voice_resampler.h"

namespace engine {

// Takes the lowest free slot and resets it, so nothing from its previous user carries over.
int VoiceMixer::Acquire() {
  for (std::size_t i = 0; i < _voices.size(); ++i) {
    if (_voices[i].used) continue;
    _voices[i] = Voice{};
    _voices[i].used = true;
    return static_cast<int>(i);
  }
  return -1;
}

void VoiceMixer::Release(int voice) { _voices[static_cast<std::size_t>(voice)] = Voice{}; }

// A 24000 Hz clip at pitch 1.5 into a 48000 Hz output moves 0.75 clip frames per output frame.
double VoiceMixer::Step(const Voice& voice) const {
  return static_cast<double>(voice.pitch) * voice.frequency / _outputRate;
}

void VoiceMixer::Mix(float* out, std::size_t frames) {
  // Voices add themselves to the buffer, so it must start silent; with no voice playing it stays
  // so.
  std::fill_n(out, frames * kChannels, 0.0f);
  std::lock_guard lock(_mutex);
  for (Voice& voice : _voices) {
    if (!voice.used || voice.state != StateType::Playing) continue;
    if (voice.stream) {
      voice.stream->Mix(out, frames, Step(voice), voice.gain);
    } else if (voice.clip) {
      MixClip(voice, out, frames);
    }
  }
}

void VoiceMixer::Advance(std::size_t frames) {
  std::lock_guard lock(_mutex);
  for (Voice& voice : _voices) {
    if (!voice.used || voice.state != StateType::Playing) continue;
    if (voice.stream) {
      voice.stream->Advance(frames, Step(voice));
    } else if (voice.clip) {
      AdvanceClip(voice, frames);
    }
  }
}

void VoiceMixer::MixClip(Voice& voice, float* out, std::size_t frames) const {
  const AudioClip& clip = *voice.clip;
  // The position still moves, so a voice turned up again is where it would have been.
  if (voice.gain == 0.0f) {  // a muted group costs no mixing
    AdvanceClip(voice, frames);
    return;
  }
  const std::size_t length = clip.Samples();
  const double step = Step(voice);
  const std::byte* bytes = clip.Bytes().data();
  std::size_t done = 0;
  // Each pass ends at the end of the clip or of the buffer. A looping clip shorter than the buffer
  // takes several passes; a clip that doesn't loop is stopped by Wrap, which ends the loop and
  // leaves the rest of the buffer to the other voices.
  while (done < frames && voice.state == StateType::Playing) {
    float* at = out + done * kChannels;
    if (clip.SampleFormat() == AudioSampleFormat::Int16) {
      const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
      // When looping, the last frame is interpolated towards the first, which keeps the seam
      // smooth; otherwise the last frame is held.
      done += VoiceResampler::Mix(samples, clip.Channels(), length, voice.loop ? samples : nullptr, voice.position,
                                  step, voice.gain, at, frames - done);
    } else {
      const auto* samples = reinterpret_cast<const float*>(bytes);
      done += VoiceResampler::Mix(samples, clip.Channels(), length, voice.loop ? samples : nullptr, voice.position,
                                  step, voice.gain, at, frames - done);
    }
    if (voice.position >= static_cast<double>(length)) Wrap(voice, static_cast<double>(length));
  }
}

void VoiceMixer::AdvanceClip(Voice& voice, std::size_t frames) const {
  voice.position += static_cast<double>(frames) * Step(voice);
  const auto length = static_cast<double>(voice.clip->Samples());
  if (voice.position >= length) Wrap(voice, length);
}

void VoiceMixer::Wrap(Voice& voice, double length) {
  if (voice.loop) {
    // Keeps the overshoot, so loops stay in time and one long advance may pass the end several
    // times: position 250 in a clip of 100 frames becomes 50.
    voice.position = std::fmod(voice.position, length);
  } else {
    voice.state = StateType::Stopped;
    // Rewound, so that playing the voice again starts from the beginning.
    voice.position = 0.0;
  }
}

}  // namespace engine
