/*
 * Holds the parts of the registry that need the full mixer and font types. Both bundled fonts go
 * in at construction, and a mixer's groups are added only after their names have been checked.
 */
#include "engine/assets/asset_registry.h"

#include "engine/audio/audio_mixer.h"
#include "engine/render/font_face.h"

#include <fmt/ranges.h>

namespace engine {

AssetRegistry::AssetRegistry() {
  (void)Add<FontFace>(std::string(kRegularFont),
                      std::make_shared<const FontFace>(FontFace{std::string(kRegularFont), false}));
  (void)Add<FontFace>(std::string(kBoldFont), std::make_shared<const FontFace>(FontFace{std::string(kBoldFont), true}));
}

AssetRegistry::~AssetRegistry() = default;

Outcome<void> AssetRegistry::AddMixer(std::shared_ptr<AudioMixer> mixer) {
  if (!mixer) return Outcome<void>::Failure("no mixer given");
  std::vector<AudioMixerGroup*> groups;
  for (std::size_t i = 0; i < mixer->GroupCount(); ++i) groups.push_back(&mixer->GroupAt(i));
  // Two groups of the same mixer can clash while neither is registered, which the registry lookup
  // further down would not notice.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (groups[j]->Name() == groups[i]->Name())
        return Outcome<void>::Failure(
            fmt::format("mixer '{}': two groups are named '{}'", mixer->Name(), groups[i]->Name()));
  }
  // All names are looked up before the first Add, so a clash leaves no group behind.
  for (AudioMixerGroup* group : groups)
    if (Contains<AudioMixerGroup>(group->Name()))
      return Outcome<void>::Failure(
          fmt::format("mixer '{}': a mixer group named '{}' is registered already", mixer->Name(), group->Name()));
  // The pointer refers to the group but shares ownership of the mixer, so holding any one group
  // keeps the whole mixer alive.
  for (AudioMixerGroup* group : groups) {
    (void)Add<AudioMixerGroup>(group->Name(), std::shared_ptr<AudioMixerGroup>(mixer, group));
  }
  return Outcome<void>::Success();
}

std::string AssetRegistry::Known(const std::vector<std::string>& names) {
  if (names.empty()) return "there are none";
  return fmt::format("there are: {}", fmt::join(names, ", "));
}

}  // namespace engine
