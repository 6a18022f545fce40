// The play loop bound to the game's services: the song comes from the save
// record's weights, the record's music volume is used, the third strike saves;
// and without the services every hook is harmless.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/text_file.h"
#include "game/gameplay/world_controller.h"
#include "game/gameplay/world_services.h"
#include "tests/game/save/save_fixture.h"

using game::WorldController;
using game::WorldServices;

// These tests drive a real WorldController through the hooks that WorldServices::Bind fills in, on
// top of the save fixture. Tests that need the save record call StartController first and then
// StartWorld, change the record in memory through SaveGameData, and check what the play loop or
// the save file makes of it.
class WorldServicesTest : public SaveGameTest {
 protected:
  // Binds the hooks before the first frame, so they are in place when that step wakes the
  // controller; callers can then call StartGame at once.
  WorldController& StartWorld() {
    auto& world = engine::GameObject::Create("World Controller").AddComponent<WorldController>();
    WorldServices::Bind(world.hooks);
    engine::Engine::Current().Step(1.0 / 60.0);
    return world;
  }
};

TEST_F(WorldServicesTest, WithoutTheServicesEveryHookIsHarmless) {
  WorldController::Hooks hooks;
  WorldServices::Bind(hooks);
  // With no service to ask, the queries give neutral fallbacks: no weights, full volume, a zero
  // counter and a null pool object.
  EXPECT_TRUE(hooks.songWeights().empty());
  EXPECT_EQ(hooks.backgroundMusicVolume(), 1.0f);
  EXPECT_EQ(hooks.gamePlayCounter(), 0);
  EXPECT_EQ(hooks.takeFromPool(game::PoolController::PoolType::Circle), nullptr);
  // This object never came from a pool, yet returning it must be accepted. The calls from here on
  // have no expectations; they pass by returning normally.
  auto& object = engine::GameObject::Create("Loose");
  hooks.returnToPool(game::PoolController::PoolType::Circle, object);
  hooks.returnAllPooled();
  hooks.newGameReset();
  hooks.saveGame();
  hooks.playMenuMusic();
  hooks.stopMenuMusic();
  hooks.playSong(3);
  hooks.setBackgroundMusicVolume(0.5f);
  hooks.fadeOutBackgroundMusic(1.0f);
  hooks.backgroundMusicStrike(2.5f);
  hooks.playSoundEffect(game::AudioController::SoundEffectType::Coin);
  hooks.setScore(0, 0);
  hooks.addScore(3, 0.6f);
  hooks.addCoin(2, 0.3f);
  hooks.resetMissionCheck();
  hooks.updateMissionCounter(game::MissionController::MissionType::Mission1, 1,
                             game::MissionController::MissionCounterType::SetToCounter);
}

TEST_F(WorldServicesTest, TheSongComesFromTheRecordsWeights) {
  struct Case {
    int song;
    WorldController::SongDifficultyType difficulty;
  };
  auto& save = StartController();
  auto& world = StartWorld();
  for (const Case& c :
       {Case{1, WorldController::SongDifficultyType::Easy}, Case{6, WorldController::SongDifficultyType::Medium},
        Case{9, WorldController::SongDifficultyType::Hard}}) {
    SCOPED_TRACE(testing::Message() << "song " << c.song);
    // Leaving a single non-zero weight makes the random pick certain: for song 6, index 6 holds 1
    // and the others 0.
    save.SaveGameData().ShopItemSelectionProbabilityArray.fill(0.0f);
    save.SaveGameData().ShopItemSelectionProbabilityArray[static_cast<std::size_t>(c.song)] = 1.0f;
    // The same world serves all three cases, so the previous song is cleared before the next one
    // starts.
    world.ClearGame();
    world.StartGame();
    EXPECT_EQ(world.Song(), c.song);
    EXPECT_EQ(world.CurrentDifficulty(), c.difficulty);
  }
}

TEST_F(WorldServicesTest, TheThirdStrikeSavesTheRecord) {
  auto& save = StartController();
  auto& world = StartWorld();
  world.StartGame();
  save.SaveGameData().HighScore = 4321;  // a change only a save can put on the disk
  world.TakeStrike();
  world.TakeStrike();
  // Lets any pending write finish first, otherwise the missing text could just mean a save still
  // under way.
  WaitForWriter();
  EXPECT_EQ(FileText().find("4321"), std::string::npos) << "two strikes save nothing";
  world.TakeStrike();
  // No frame is stepped in between, so the third TakeStrike must change the state itself.
  EXPECT_EQ(world.GameState(), WorldController::GameStateType::GameOverAnimation);
  EXPECT_NE(FileText().find("4321"), std::string::npos);
}
