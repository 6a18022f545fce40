// Group gains: decibels to linear, down the mixer's tree.
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : _name(std::move(name)), _mixer(mixer), _parent(parent) {}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
  // NaN would poison every gain below this group; take it as silence.
  _volumeDecibels = std::isnan(decibels) ? kSilenceDecibels : std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
}

float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* group = this; group; group = group->_parent)
    gain *= DecibelsToGain(group->_volumeDecibels);
  return gain;
}

bool AudioMixerGroup::IsBelow(const AudioMixerGroup& ancestor) const {
  for (const AudioMixerGroup* group = this; group; group = group->_parent)
    if (group == &ancestor) return true;
  return false;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
  if (!(decibels > kSilenceDecibels)) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

}  // namespace engine
