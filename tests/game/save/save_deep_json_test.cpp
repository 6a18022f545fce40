// A save file nested tens of thousands of levels deep inside one member (a
// crafted or corrupted file; a member the record does not declare, which a
// shallow one would leave ignored) is read as unreadable: kept aside under its own
// name, replaced by a new record, and the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/save/save_fixture.h"

namespace {

using game::SaveGameController;

TEST_F(SaveGameTest, ASaveNestedTooDeeplyIsKeptAsideAsUnreadable) {
  const std::string deep = "{\"Coin\": 9, \"Extra\": " + std::string(50'000, '[') + std::string(50'000, ']') + "}";
  PlantFile(deep);
  SaveGameController& controller = Restart();
  EXPECT_FALSE(controller.Hacked());
  EXPECT_EQ(controller.SaveGameData().Coin, 0);
  EXPECT_EQ(FileText(), SignedText(controller.SaveGameData())) << "a new record was written at once";
  EXPECT_TRUE(Logged(engine::LogType::Warning, "nested deeper than 128 levels"));
  auto kept = engine::TextFile::Read(_folder / "GameData.dat.unreadable");
  ASSERT_TRUE(kept.Ok()) << kept.Error();
  EXPECT_EQ(kept.Value(), deep);
}

}  // namespace
