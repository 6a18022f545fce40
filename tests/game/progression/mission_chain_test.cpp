// The shipped chain played through: games of hits reported the way play
// reports them (the multiplier to Mission1, the streak to Mission3, the score
// to the score missions) carry the current mission past the last one, with the
// asset's stored targets and with targets drawn by a daily refresh.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/platform/text_file.h"
#include "game/services/game_controller.h"
#include "tests/game/progression/mission_fixture.h"

namespace {

// A long Hard song, of the kind a player who keeps at it has about once an hour:
// its score climbs past the top of the chain's ladder.
constexpr int kHitsOfALongSong = 300;

class MissionChainTest : public MissionTest {
 protected:
  game::MissionAsset Shipped() {
    auto loaded = engine::DataAssetFile::Load<game::MissionAsset>(game::MissionAsset::kDataFile,
                                                                  _engine->Service<engine::AssetRegistry>());
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Ok() ? std::move(loaded).Value() : game::MissionAsset{};
  }

  // One song: `hits` right catches, then the strikes that end it. The
  // multiplier climbs one step every 8 hits up to 5; a hit in the hardest band
  // is worth the multiplier + 4.
  void PlayGame(game::MissionController& missions, game::GameController& controller, int hits) {
    missions.ResetCurrentMissionCheckOnGameplay();
    controller.SetScore(0, 0);
    for (int streak = 1; streak <= hits; ++streak) {
      const int multiplier = std::min(5, 1 + streak / 8);
      missions.UpdateMissionCounter(MissionType::Mission1, multiplier, kSetTo);
      missions.UpdateMissionCounter(MissionType::Mission3, streak, kSetTo);
      controller.AddScore(multiplier + 4, 0);
    }
    missions.UpdateMissionCounter(MissionType::Mission1, 1, kSetTo);
    missions.UpdateMissionCounter(MissionType::Mission3, 0, kSetTo);
  }

  // Games until the chain has moved past its last mission (at most `limit`).
  int GamesToFinish(bool refreshFirst) {
    game::MissionAsset asset = Shipped();
    const MissionType last = asset.LastMissionType;
    // Thousands of reports, each asking for a save: a save file that fails its
    // digest keeps them all in memory (the game plays on as usual), so the test
    // does not wait for the disk.
    EXPECT_TRUE(engine::TextFile::Write(_folder.Path() / "GameData.dat", R"({"HashOfContents": "edited"})").Ok());
    game::MissionController& missions = StartMissions({}, std::move(asset));
    EXPECT_TRUE(game::SaveGameController::Instance->Hacked());
    if (refreshFirst) missions.RefreshDailyMissions();
    auto& controller = engine::GameObject::Create("GameController").AddComponent<game::GameController>();
    int games = 0;
    while (missions.CurrentMissionType() <= last && games < 30) {
      PlayGame(missions, controller, kHitsOfALongSong);
      ++games;
    }
    EXPECT_GT(missions.CurrentMissionType(), last)
        << "stuck at " << engine::EnumNames::Name(missions.CurrentMissionType());
    return games;
  }
};

TEST_F(MissionChainTest, TheStoredTargetsCanBePlayedThrough) { GamesToFinish(false); }

TEST_F(MissionChainTest, DrawnTargetsCanBePlayedThrough) { GamesToFinish(true); }

}  // namespace
