// The registry of named assets: what it refuses, mixers registered group by
// group, and references that keep what they name alive.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_registry.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/render/font_face.h"
#include "tests/engine/assets/asset_fixture.h"

using namespace engine;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AssetRegistryTest : public AssetTest {};

TEST_F(AssetRegistryTest, RefusesWhatCannotBeNamedAndChangesNothing) {
  // A new object, apart from the fixture's "Disc", so the address comparison further down can tell
  // whether the refused sprite replaced the registered one.
  auto disc = ShapeSprites::Disc(8);
  struct Case {
    const char* what;
    std::string name;
    SpriteRef sprite;
    const char* error;
  };
  const Case cases[] = {
      {"no name", "", disc, "a sprite needs a name"},
      {"no sprite", "Ring", nullptr, "no sprite given for 'Ring'"},
      {"name taken", "Disc", disc, "a sprite named 'Disc' is registered already"},
  };
  for (const Case& c : cases) {
    auto added = Registry().Add<Sprite>(c.name, c.sprite);
    ASSERT_FALSE(added.Ok()) << c.what;
    EXPECT_EQ(added.Error(), c.error) << c.what;
  }
  // After three refusals the list is still just the fixture's sprite: neither the empty name nor
  // "Ring" was left behind.
  EXPECT_EQ(Registry().Names<Sprite>(), (std::vector<std::string>{"Disc"}));
  EXPECT_NE(Registry().Find<Sprite>("Disc"), disc) << "the first sprite of the name stays";
  EXPECT_TRUE(Registry().Add<AudioClip>("Disc", Registry().Find<AudioClip>("Click")).Ok())
      << "each kind has names of its own";
}

// The test adds no font itself, so both must come with the registry.
TEST_F(AssetRegistryTest, BundledFontsAreAlwaysThere) {
  auto regular = Registry().Find<FontFace>(AssetRegistry::kRegularFont);
  auto bold = Registry().Find<FontFace>(AssetRegistry::kBoldFont);
  ASSERT_TRUE(regular && bold);
  EXPECT_FALSE(regular->bold);
  EXPECT_TRUE(bold->bold);
}

// Nobody adds a group called Master here, yet the error names it: a mixer brings that group
// itself, and the fixture's mixer already holds the name. Music is free but must not be registered
// either, since a mixer goes in whole or not at all.
TEST_F(AssetRegistryTest, AMixerWhoseGroupNameIsTakenRegistersNone) {
  auto other = std::make_shared<AudioMixer>("Other");
  other->AddGroup("Music");
  other->AddGroup("Effects");
  auto added = Registry().AddMixer(other);
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.Error(), "mixer 'Other': a mixer group named 'Master' is registered already");
  EXPECT_FALSE(Registry().Contains<AudioMixerGroup>("Music"));

  // Twins would collide on Master too, but the error speaks of Left, so repeated names inside the
  // mixer are looked for before names already in the registry.
  auto twins = std::make_shared<AudioMixer>("Twins");
  twins->AddGroup("Left");
  twins->AddGroup("Left");
  added = Registry().AddMixer(twins);
  ASSERT_FALSE(added.Ok());
  EXPECT_EQ(added.Error(), "mixer 'Twins': two groups are named 'Left'");
  EXPECT_FALSE(Registry().Contains<AudioMixerGroup>("Left"));
}

// The registry lives in an inner scope, so leaving it destroys the registry while music is still
// held.
TEST_F(AssetRegistryTest, AGroupReferenceKeepsItsMixerAliveAfterTheRegistryGoes) {
  std::shared_ptr<AudioMixerGroup> music;
  std::weak_ptr<AudioMixer> watched;
  {
    AssetRegistry own;
    auto mixer = std::make_shared<AudioMixer>("Game");
    mixer->AddGroup("Music");
    // A weak pointer watches the mixer without keeping it alive, and the move on the next line
    // gives up the test's own reference. After the scope only the group reference can be what
    // holds the mixer.
    watched = mixer;
    ASSERT_TRUE(own.AddMixer(std::move(mixer)));
    music = own.Find<AudioMixerGroup>("Music");
  }
  ASSERT_TRUE(music);
  EXPECT_FALSE(watched.expired());
  EXPECT_EQ(music->Mixer().Name(), "Game");
  music->SetVolumeDecibels(-6.0f);
  EXPECT_FLOAT_EQ(music->VolumeDecibels(), -6.0f) << "a group stays changeable through its reference";
  // Dropping the group must free the mixer at once; if the two kept each other alive, the weak
  // pointer would not expire.
  music.reset();
  EXPECT_TRUE(watched.expired()) << "the last reference takes the mixer with it";
}
