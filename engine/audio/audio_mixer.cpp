// The mixer's group tree and exposed parameters.
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

// The master goes in first and no method removes groups, so Master can rely on the front element.
// It is the only group without a parent, which ends the walk in Gain.
AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", *this, nullptr)));
}

AudioMixer::~AudioMixer() {
  // Sources keep plain pointers to their group; they must not outlive it.
  if (AudioSystem* system = AudioSystem::Active()) system->ForgetMixer(*this);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // Keeps each parent chain inside one mixer, so no group points to a parent that another mixer
  // could destroy first.
  AudioMixerGroup* under = parent && &parent->Mixer() == this ? parent : &Master();
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), *this, under)));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  // Searches in the order made, so "Master" finds the root even if a later group takes the same
  // name.
  for (const auto& group : _groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group) {
  // A second binding of a name could never be reached, as ParameterGroup returns the first match.
  // One group may still have several names.
  if (&group.Mixer() != this || ParameterGroup(name)) return false;
  _parameters.push_back({std::move(name), &group});
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  AudioMixerGroup* group = ParameterGroup(name);
  if (!group) return false;
  group->SetVolumeDecibels(decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const AudioMixerGroup* group = ParameterGroup(name);
  if (!group) return false;
  decibels = group->VolumeDecibels();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) { return SetFloat(name, 0.0f); }

AudioMixerGroup* AudioMixer::ParameterGroup(std::string_view name) const {
  auto found = std::find_if(_parameters.begin(), _parameters.end(),
                            [name](const ExposedParameter& p) { return p.name == name; });
  return found == _parameters.end() ? nullptr : found->group;
}

}  // namespace engine
