// An audio mixer: a tree of groups under a master group, and named parameters
// exposed to the game in decibels, each bound to one group's volume.
//
//   AudioMixer mixer("Main");
//   AudioMixerGroup& music = mixer.AddGroup("Music");
//   mixer.ExposeParameter("BGMControllerVolume", music);
//   mixer.SetFloat("BGMControllerVolume", -6.0f);   // music at about half amplitude
//
// The mixer owns its groups; their addresses never change. When the mixer goes,
// the sources sent to its groups fall back to direct output. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer");
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return _name; }
  // The root group, named "Master".
  AudioMixerGroup& Master() { return *_groups.front(); }

  // A new group under parent; under the master group when parent is nullptr or
  // belongs to another mixer. Made while building the scene, not during a song.
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  // The first group with this name, or nullptr.
  AudioMixerGroup* FindGroup(std::string_view name) const;
  // Every group in the order made, the master first.
  std::size_t GroupCount() const { return _groups.size(); }
  AudioMixerGroup& GroupAt(std::size_t index) const { return *_groups.at(index); }

  // Binds a parameter name to a group's volume. Returns false, changing
  // nothing, when the name is already exposed or the group is not this mixer's.
  bool ExposeParameter(std::string name, AudioMixerGroup& group);

  // Sets an exposed parameter in decibels (clamped to the group's range;
  // -80 dB is silence). Returns false when no parameter has that name.
  bool SetFloat(std::string_view name, float decibels);
  // Reads an exposed parameter; returns false, leaving decibels alone, when no
  // parameter has that name.
  bool GetFloat(std::string_view name, float& decibels) const;
  // Puts a parameter back to 0 dB; false when no parameter has that name.
  bool ClearFloat(std::string_view name);

 private:
  struct ExposedParameter {
    std::string name;
    AudioMixerGroup* group;
  };
  AudioMixerGroup* ParameterGroup(std::string_view name) const;

  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::vector<ExposedParameter> _parameters;
};

}  // namespace engine
