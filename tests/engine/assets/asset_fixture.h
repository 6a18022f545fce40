// A fresh engine, a registry holding one asset of each kind that data can name,
// and an asset folder of the test's own for data files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/text_file.h"
#include "engine/render/asset_folder.h"
#include "engine/render/shape_sprites.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/temp_folder.h"

// Gives each test a running engine whose registry already holds two clips, a sprite and a mixer,
// and points the shared asset folder at a temporary one. The base SetUp has to come first, because
// Registry() fetches the registry from the engine it prepares. Tests then use WriteData to place
// files under the same folder that asset paths are relative to.
class AssetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AssetFolder::SetPath(_folder.Path().string());
    std::vector<float> samples(441, 0.25f);
    ASSERT_TRUE(Registry().Add<engine::AudioClip>("Click", engine::AudioClip::Create("click", samples, 1, 44100).Value()));
    ASSERT_TRUE(Registry().Add<engine::AudioClip>("Coin", engine::AudioClip::Create("coin", samples, 1, 44100).Value()));
    ASSERT_TRUE(Registry().Add<engine::Sprite>("Disc", engine::ShapeSprites::Disc(16)));
    auto mixer = std::make_shared<engine::AudioMixer>("Main");
    mixer->AddGroup("Effects");
    ASSERT_TRUE(Registry().AddMixer(mixer));
  }
  void TearDown() override {
    // The path is set through a static call, so it would otherwise carry over into the next test.
    engine::AssetFolder::SetPath("");
    EngineTest::TearDown();
  }

  engine::AssetRegistry& Registry() { return engine().Service<engine::AssetRegistry>(); }

  void WriteData(const std::string& relativePath, const std::string& text) {
    std::filesystem::create_directories((_folder.Path() / relativePath).parent_path());
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine::TextFile::Write(_folder.Path() / relativePath, text));
  }

  testsupport::TempFolder _folder;
};
