// For tests that load the shipped data files naming songs: a short silent clip
// registered under each song the build's composer wrote (its manifest's list),
// so that the files' names are checked against what the build really made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/asset_folder.h"
#include "game/scenes/audio_manifest.h"

namespace gametest {

inline void RegisterShippedSongs(engine::AssetRegistry& registry) {
  const std::string path = engine::AssetFolder::Resolve(std::string(game::AudioManifest::kFile));
  auto manifest = game::AudioManifest::Read(path);
  ASSERT_TRUE(manifest.Ok()) << manifest.Error();
  const std::vector<float> silence(64, 0.0f);
  for (const std::string& song : manifest.Value().Songs) {
    auto clip = engine::AudioClip::Create(song, silence, 1, 44100);
    ASSERT_TRUE(clip.Ok()) << clip.Error();
    ASSERT_TRUE(registry.Add<engine::AudioClip>(song, std::move(clip).Value()).Ok());
  }
}

}  // namespace gametest
