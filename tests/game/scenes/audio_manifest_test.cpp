// The composer's manifest as the game scene reads it: what is decoded into
// memory, what streams, the music taken from it, and the reasons a bad manifest gives, which stop the game scene's
// load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_load_plan.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/engine.h"
#include "engine/platform/text_file.h"
#include "engine/render/asset_folder.h"
#include "game/scenes/audio_manifest.h"
#include "game/scenes/game_scene.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"
#include "tests/support/temp_folder.h"

using game::AudioManifest;

// Parse works on text alone, so no files have to exist for this. The vectors are compared in
// order: songs keep the order of the list, and the streamed clips put the menu music ahead of the
// songs. A change that sorts or regroups them fails here.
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

// TempoOf is asked with a path or a bare clip name and answers with a tempo and a first downbeat.
// An entry without a tempo does not make Parse fail; it answers with zeros.
TEST(AudioManifestTest, EachSongKeepsTheTempoItWasWrittenTo) {
  auto manifest = AudioManifest::Parse(R"({
    "songs": [{"file": "music/song_01.ogg", "tempo": 135, "firstDownbeat": 0.25},
              {"file": "music/song_02.ogg", "tempo": 120},
              {"file": "music/song_03.ogg"},
              {"file": "music/song_04.ogg", "tempo": -5, "firstDownbeat": 1}]})");
  ASSERT_TRUE(manifest.Ok()) << manifest.Error();
  struct Case {
    const char* clip;
    double bpm;
    double firstDownbeat;
  };
  // The fourth song gives a downbeat of 1 next to a tempo of -5, yet 0 and 0 are expected: an
  // unusable tempo drops its downbeat too. The last row is the beginning of each listed path, so a
  // lookup that matched prefixes would answer 135 for it instead of 0.
  const Case cases[] = {
      {"music/song_01.ogg", 135, 0.25},  // by the manifest's name
      {"song_01", 135, 0.25},            // by a clip's name, the file's stem
      {"song_02", 120, 0},               // no first downbeat: the music starts on one
      {"song_03", 0, 0},                 // no tempo
      {"song_04", 0, 0},                 // no usable tempo
      {"song_05", 0, 0},                 // not a song of the manifest
      {"music/song_0", 0, 0},
  };
  for (const Case& c : cases) {
    const AudioManifest::SongTempo tempo = manifest.Value().TempoOf(c.clip);
    EXPECT_DOUBLE_EQ(tempo.Bpm, c.bpm) << c.clip;
    EXPECT_DOUBLE_EQ(tempo.FirstDownbeat, c.firstDownbeat) << c.clip;
  }
}

// A faulty manifest comes back as an error value that names the list and, for a bad entry, its
// position. The cases cover a wrong root, a wrong list and a wrong entry.
TEST(AudioManifestTest, ABadManifestSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Entries are counted from 0, so the second sound effect, which has a type but no file, is
  // reported as entry 1. An empty string and a number are treated like a file that is not there at
  // all.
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
    // The message is searched for the phrase rather than compared whole, so wording around it can
    // change without breaking the case.
    EXPECT_NE(manifest.Error().find(c.mentions), std::string::npos) << c.text << " gave " << manifest.Error();
  }
}

// Read adds the path to what goes wrong: a file that is not there is reported with its full path,
// and a file that fails to parse has its name put before the parser's message.
TEST(AudioManifestTest, AMissingFileNamesItsPathAndHowToMakeIt) {
  testsupport::TempFolder folder;
  auto missing = AudioManifest::Read(folder / "audio_manifest.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find((folder / "audio_manifest.json").string()), std::string::npos) << missing.Error();
  EXPECT_NE(missing.Error().find("audio_assets"), std::string::npos) << missing.Error();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Read opens it.
  std::ofstream(folder / "broken.json") << "{\"music\": 1}";
  auto broken = AudioManifest::Read(folder / "broken.json");
  ASSERT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error().find("broken.json: \"music\" is not a list"), std::string::npos) << broken.Error();
}

TEST(AudioManifestTest, WithoutAManifestTheGameSceneStopsLoadingWithTheReason) {
  testsupport::TempFolder empty;
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  // Both folder settings lead to the same empty folder, so a manifest present in the usual asset
  // folders cannot be picked up by mistake.
  engine::AssetFolder::SetGeneratedPath(empty.Path().string());
  engine::AssetFolder::SetPath(empty.Path().string());
  // The plan is made while the empty folder is set, and the settings are put back before the first
  // ASSERT, since a failing ASSERT leaves the test at once and would skip the reset. The job runs
  // after the reset and must still fail, so the plan has to carry the failure from when it was
  // made.
  const engine::SceneLoadStep step = game::GameScene::LoadPlan().Step();
  engine::AssetFolder::SetGeneratedPath("");
  engine::AssetFolder::SetPath("");
  // A single part means that the plan consists of the failing job, with no other loads queued
  // around it.
  ASSERT_EQ(step.Parts(), 1u);
  const auto ran = step.Run(0);
  ASSERT_FALSE(ran.Ok());
  EXPECT_NE(ran.Error().find("audio/audio_manifest.json is missing"), std::string::npos) << ran.Error();
}

// The composer's files in a folder of their own, and the shipped audio asset beside them.
class GameSceneMusicTest : public ::testing::Test {
 protected:
  // The order matters: the shipped data file is read while Resolve still looks in the normal asset
  // folder, and the settings are turned to the temporary folder afterwards.
  GameSceneMusicTest() {
    auto shipped = engine::TextFile::Read(engine::AssetFolder::Resolve(game::GameScene::kAudioDataFile));
    EXPECT_TRUE(shipped.Ok());
    // An ofstream does not create folders, so the one for the data file has to exist before the
    // copy is written.
    std::filesystem::create_directories(_folder / "data");
    std::ofstream(_folder.Path() / game::GameScene::kAudioDataFile) << shipped.Value();
    engine::AssetFolder::SetPath(_folder.Path().string());
    engine::AssetFolder::SetGeneratedPath(_folder.Path().string());
  }
  // The folder settings are static and would carry over into the next test. This body runs before
  // the members are destroyed, so the settings are reset while the engine and the folder still
  // exist.
  ~GameSceneMusicTest() override {
    engine::AssetFolder::SetGeneratedPath("");
    engine::AssetFolder::SetPath("");
  }

  // The manifest and a short tone in every file it lists (the effects under the names the asset gives).
  void WriteManifest(const std::vector<std::string>& menu, const std::vector<std::string>& songs) {
    const std::vector<std::string> effects = {"sfx/button_click.ogg",  "sfx/mission_complete.ogg",
                                              "sfx/mission_claim.ogg", "sfx/circle_hit.ogg",
                                              "sfx/circle_miss.ogg",   "sfx/lose.ogg",
                                              "sfx/win.ogg",           "sfx/coin.ogg"};
    // The three lists start as empty arrays, so a list given no files is still written as [] and
    // reaches the "lists nothing" check rather than being absent from the JSON.
    nlohmann::json manifest = {{"music", nlohmann::json::array()},
                               {"songs", nlohmann::json::array()},
                               {"soundEffects", nlohmann::json::array()}};
    // 2205 samples written at 22050 per second last a tenth of a second, which keeps the files
    // quick to write and decode.
    const std::vector<float> tone(2205, 0.2f);
    auto list = [&](const char* name, const std::vector<std::string>& files) {
      for (const std::string& file : files) {
        manifest[name].push_back({{"file", file}});
        const auto path = _folder / "audio" / file;
        std::filesystem::create_directories(path.parent_path());
        // Write answers with an error message, and an empty one means success.
        EXPECT_EQ(engine::AudioFileWriter::Write(path, tone, 1, 22050), "");
      }
    };
    list("music", menu);
    list("songs", songs);
    list("soundEffects", effects);
    // Opening the stream truncates an earlier manifest, so a test can call this again for its next
    // case; sound files from the earlier call stay in the folder. The effects list is never empty,
    // so the audio folder exists by now even when no menu music or songs are given.
    std::ofstream(_folder.Path() / AudioManifest::kFile) << manifest.dump();
  }

  // Runs the plan's jobs up to and including the music taken from the manifest
  // (the data assets and the player's songs after it are not in this folder);
  // the first failure's message, or "".
  std::string LoadAudio() {
    // The plan depends on the manifest as it is when LoadPlan is called, so WriteManifest has to
    // come first.
    const engine::SceneLoadStep step = game::GameScene::LoadPlan().Step();
    // This second plan is never run. It is filled with the jobs that end the real plan just to
    // count them.
    engine::AssetLoadPlan dataAssets;
    game::AssetController::AddDataAssets(dataAssets);
    const std::size_t gameDataAssets = game::GameScene::AddUserSongs(dataAssets).JobCount();
    // The count is added on the left rather than subtracted from Parts, because both are unsigned
    // and a difference below zero would wrap to a huge number. With 20 parts and 6 of them at the
    // end to skip, parts 0 to 13 would run.
    for (std::size_t part = 0; part + gameDataAssets < step.Parts(); ++part)
      if (auto ran = step.Run(part); !ran.Ok()) return ran.Error();
    return "";
  }

  // Members are destroyed in reverse order, so declaring the folder first keeps it in place until
  // the engine that loaded clips from it is gone.
  testsupport::TempFolder _folder;
  engine::Engine _engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
};

TEST_F(GameSceneMusicTest, TheMusicIsTheManifestsMenuTrackAndFirstSongStreamed) {
  // The data file names song 1 for play; the composer's list puts another song first.
  WriteManifest({"music/menu_chroma_lounge.ogg"}, {"music/song_b.ogg", "music/song_01_sunny_side_up.ogg"});
  ASSERT_EQ(LoadAudio(), "");
  auto asset = _engine.Service<engine::DataAssets>().Get<game::AudioAsset>();
  ASSERT_TRUE(asset);
  using Music = game::AudioController::BackgroundMusicType;
  const auto& music = asset->BackgroundMusicDictionary;
  ASSERT_TRUE(music.at(Music::MenuBackgroundMusic).AudioClip);
  EXPECT_EQ(music.at(Music::MenuBackgroundMusic).AudioClip->Name(), "menu_chroma_lounge");
  ASSERT_TRUE(music.at(Music::GameplayBackgroundMusic).AudioClip);
  EXPECT_EQ(music.at(Music::GameplayBackgroundMusic).AudioClip->Name(), "song_b");
  auto& registry = _engine.Service<engine::AssetRegistry>();
  // The second song is not chosen as gameplay music, but it must be registered and streaming as
  // well.
  for (const char* song : {"music/menu_chroma_lounge.ogg", "music/song_b.ogg", "music/song_01_sunny_side_up.ogg"}) {
    ASSERT_TRUE(registry.Contains<engine::AudioClip>(song)) << song;
    EXPECT_TRUE(registry.Find<engine::AudioClip>(song)->IsStreaming()) << song;
  }
  EXPECT_FALSE(registry.Find<engine::AudioClip>("sfx/coin.ogg")->IsStreaming()) << "effects stay in memory";
  EXPECT_TRUE(registry.Contains<engine::AudioMixerGroup>(game::GameAudioMixer::kSoundEffectsGroup));
}

TEST_F(GameSceneMusicTest, AManifestWithoutMenuMusicOrSongsStopsTheLoadSayingWhich) {
  struct Case {
    std::vector<std::string> menu;
    std::vector<std::string> songs;
    const char* mentions;
  };
  const Case cases[] = {
      {{}, {"music/song_01_sunny_side_up.ogg"}, "\"music\" lists nothing"},
      {{"music/menu_chroma_lounge.ogg"}, {}, "\"songs\" lists nothing"},
  };
  for (const Case& c : cases) {
    WriteManifest(c.menu, c.songs);
    const engine::SceneLoadStep step = game::GameScene::LoadPlan().Step();
    // The part count is checked before anything runs: an empty list is found while the plan is
    // made, and the one job left is there to report it.
    ASSERT_EQ(step.Parts(), 1u) << "nothing is opened";
    const auto ran = step.Run(0);
    ASSERT_FALSE(ran.Ok());
    EXPECT_NE(ran.Error().find(c.mentions), std::string::npos) << ran.Error();
  }
}
