// The composer's manifest as the game scene reads it: what is decoded into
// memory, what streams, and the reasons a bad manifest gives, which stop the game scene's load.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_load_plan.h"
#include "engine/core/engine.h"
#include "engine/render/asset_folder.h"
#include "game/scenes/audio_manifest.h"
#include "game/scenes/game_scene.h"
#include "tests/support/temp_folder.h"

using game::AudioManifest;

TEST(AudioManifestTest, TheEffectsStayInMemoryAndTheMusicStreams) {
  auto manifest = AudioManifest::Parse(R"({
    "music": [{"type": "MenuBackgroundMusic", "file": "music/menu.ogg"}],
    "songs": [{"shopIndex": 0, "file": "music/song_01.ogg"}, {"shopIndex": 1, "file": "music/song_02.ogg"}],
    "soundEffects": [{"type": "Coin", "file": "sfx/coin.ogg"}, {"type": "Win", "file": "sfx/win.ogg"}]})");
  ASSERT_TRUE(manifest.Ok()) << manifest.Error();
  EXPECT_EQ(manifest.Value().Songs, (std::vector<std::string>{"music/song_01.ogg", "music/song_02.ogg"}));
  EXPECT_EQ(manifest.Value().InMemoryClips(), (std::vector<std::string>{"sfx/coin.ogg", "sfx/win.ogg"}));
  EXPECT_EQ(manifest.Value().StreamedClips(),
            (std::vector<std::string>{"music/menu.ogg", "music/song_01.ogg", "music/song_02.ogg"}));
}

TEST(AudioManifestTest, ABadManifestSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"music": {"file": "music/menu.ogg"}})", "\"music\" is not a list"},
      {R"({"soundEffects": [{"file": "sfx/coin.ogg"}, {"type": "Win"}]})", "entry 1 of \"soundEffects\" names no file"},
      {R"({"songs": [{"file": ""}]})", "entry 0 of \"songs\" names no file"},
      {R"({"songs": [{"file": 3}]})", "entry 0 of \"songs\" names no file"},
  };
  for (const Case& c : cases) {
    auto manifest = AudioManifest::Parse(c.text);
    ASSERT_FALSE(manifest.Ok()) << c.text;
    EXPECT_NE(manifest.Error().find(c.mentions), std::string::npos) << c.text << " gave " << manifest.Error();
  }
}

TEST(AudioManifestTest, AMissingFileNamesItsPathAndHowToMakeIt) {
  testsupport::TempFolder folder;
  auto missing = AudioManifest::Read(folder / "audio_manifest.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find((folder / "audio_manifest.json").string()), std::string::npos) << missing.Error();
  EXPECT_NE(missing.Error().find("audio_assets"), std::string::npos) << missing.Error();
  std::ofstream(folder / "broken.json") << "{\"music\": 1}";
  auto broken = AudioManifest::Read(folder / "broken.json");
  ASSERT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error().find("broken.json: \"music\" is not a list"), std::string::npos) << broken.Error();
}

TEST(AudioManifestTest, WithoutAManifestTheGameSceneStopsLoadingWithTheReason) {
  testsupport::TempFolder empty;
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  engine::AssetFolder::SetGeneratedPath(empty.Path().string());
  engine::AssetFolder::SetPath(empty.Path().string());
  const engine::SceneLoadStep step = game::GameScene::LoadPlan().Step();
  engine::AssetFolder::SetGeneratedPath("");
  engine::AssetFolder::SetPath("");
  ASSERT_EQ(step.Parts(), 1u);
  const auto ran = step.Run(0);
  ASSERT_FALSE(ran.Ok());
  EXPECT_NE(ran.Error().find("audio/audio_manifest.json is missing"), std::string::npos) << ran.Error();
}
