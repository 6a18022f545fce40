// One group of an audio mixer: a node of the mixer's tree with a volume in
// decibels. A source sent to a group is heard at the product of the gains of
// that group and of every group above it.
#pragma once

#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  // Decibels at or below this are silence (gain 0), not a very quiet sound.
  static constexpr float kSilenceDecibels = -80.0f;
  // A group may boost a sound by up to this much.
  static constexpr float kMaxDecibels = 20.0f;

  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& Name() const { return _name; }
  AudioMixer& Mixer() const { return _mixer; }
  // nullptr for the mixer's master group.
  AudioMixerGroup* Parent() const { return _parent; }

  // The group's own attenuation, clamped to [kSilenceDecibels, kMaxDecibels];
  // 0 dB by default. Takes effect on the sources below it by the next audio
  // phase of the frame.
  float VolumeDecibels() const { return _volumeDecibels; }
  void SetVolumeDecibels(float decibels);

  // The linear gain a source sent here gets: this group's and its ancestors'
  // volumes multiplied; 0 when any of them is at or below kSilenceDecibels.
  float Gain() const;

  // Whether ancestor is this group or one above it.
  bool IsBelow(const AudioMixerGroup& ancestor) const;

  // 10^(dB / 20), 0 at or below kSilenceDecibels.
  static float DecibelsToGain(float decibels);

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);

  std::string _name;
  AudioMixer& _mixer;
  AudioMixerGroup* _parent;
  float _volumeDecibels = 0.0f;
};

}  // namespace engine
