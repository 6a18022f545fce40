// The slots of the player's own songs across starts: a file keeps its slot and
// what was bought with it; a file taken away or renamed hands nothing to
// another song; a full record gives out the slot of a file that is gone, emptied.
#include "game/progression/user_song_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::SaveGameData;
using game::UserSongSlots;

// The game's own songs in slots 0 to `count` - 1.
UserSongSlots::Slots BuiltIn(std::size_t count) {
  UserSongSlots::Slots slots{};
  for (std::size_t i = 0; i < count; ++i) slots[i] = true;
  return slots;
}

std::vector<int> Bind(SaveGameData& record, const std::vector<std::string>& names, std::size_t builtIn = 12) {
  std::vector<int> slots;
  UserSongSlots::Bind(record, BuiltIn(builtIn), names, slots);
  return slots;
}

TEST(UserSongSlotsTest, NewFilesTakeTheFirstFreeSlotsAndKeepThemAtTheNextStart) {
  SaveGameData record;
  std::vector<int> slots;
  EXPECT_TRUE(UserSongSlots::Bind(record, BuiltIn(12), {"a.ogg", "b.ogg"}, slots));
  EXPECT_EQ(slots, (std::vector<int>{12, 13}));
  EXPECT_EQ(record.UserSongFileList.size(), 14u);
  EXPECT_EQ(record.UserSongFileList[12], "a.ogg");

  EXPECT_FALSE(UserSongSlots::Bind(record, BuiltIn(12), {"a.ogg", "b.ogg"}, slots)) << "nothing new: nothing to save";
  EXPECT_EQ(slots, (std::vector<int>{12, 13}));
  // Another file sorted before both does not move them.
  EXPECT_EQ(Bind(record, {"0.ogg", "a.ogg", "b.ogg"}), (std::vector<int>{14, 12, 13}));
}

TEST(UserSongSlotsTest, ARemovedFileKeepsItsSlotSoNoOtherSongInheritsWhatWasBought) {
  SaveGameData record;
  Bind(record, {"a.ogg", "b.ogg"});
  record.OwnShopItemArray[12] = true;  // "a.ogg" bought and equipped
  record.ShopItemSelectionProbabilityArray.fill(0);
  record.ShopItemSelectionProbabilityArray[12] = 1;
  record.CurrentEquippedShopItem = 12;

  // "a.ogg" taken away, "c.ogg" added: "b.ogg" stays where it was, "c.ogg" takes a new slot, not "a.ogg"'s.
  EXPECT_EQ(Bind(record, {"b.ogg", "c.ogg"}), (std::vector<int>{13, 14}));
  EXPECT_FALSE(record.OwnShopItemArray[13]);
  EXPECT_FALSE(record.OwnShopItemArray[14]);
  EXPECT_TRUE(record.OwnShopItemArray[12]) << "kept for the file";
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[12], 1.0f);

  // Renamed back: it is the song that was bought.
  EXPECT_EQ(Bind(record, {"a.ogg", "b.ogg", "c.ogg"}), (std::vector<int>{12, 13, 14}));
  EXPECT_TRUE(record.OwnShopItemArray[12]);
  EXPECT_EQ(record.CurrentEquippedShopItem, 12);
}

TEST(UserSongSlotsTest, AFullRecordGivesOutTheSlotOfAFileThatIsGoneEmptied) {
  SaveGameData record;
  // Two slots for the player's songs.
  Bind(record, {"a.ogg", "b.ogg"}, 48);
  record.OwnShopItemArray[48] = true;
  record.ShopItemSelectionProbabilityArray[48] = 0.5f;
  record.CurrentEquippedShopItem = 48;

  EXPECT_EQ(Bind(record, {"b.ogg", "c.ogg"}, 48), (std::vector<int>{49, 48}));
  EXPECT_FALSE(record.OwnShopItemArray[48]) << "the new song does not own what the gone one bought";
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[48], 0.0f);
  EXPECT_EQ(record.CurrentEquippedShopItem, 0);
  EXPECT_EQ(record.UserSongFileList[48], "c.ogg");

  // More files than slots: the last gets none.
  EXPECT_EQ(Bind(record, {"b.ogg", "c.ogg", "d.ogg"}, 48), (std::vector<int>{49, 48, -1}));
}

TEST(UserSongSlotsTest, ASlotOfTheGamesOwnSongsNeverHoldsAFileAndAHandEditedSlotStartsEmpty) {
  SaveGameData record;
  record.UserSongFileList = {"", "", "x.ogg"};  // slot 2 is the game's own song
  record.OwnShopItemArray[12] = true;           // owned without ever having had a song
  record.ShopItemSelectionProbabilityArray[12] = 1;
  EXPECT_EQ(Bind(record, {"x.ogg"}), (std::vector<int>{12}));
  EXPECT_EQ(record.UserSongFileList[2], "");
  EXPECT_FALSE(record.OwnShopItemArray[12]);
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[12], 0.0f);
}

TEST(UserSongSlotsTest, ASongAddedToTheGameInAFilesSlotSendsTheFileAndItsPurchaseToAFreeSlot) {
  SaveGameData record;
  Bind(record, {"mine.ogg", "other.ogg"});
  record.OwnShopItemArray[12] = true;
  record.ShopItemSelectionProbabilityArray.fill(0);
  record.ShopItemSelectionProbabilityArray[12] = 1;
  record.CurrentEquippedShopItem = 12;

  // The game now has thirteen songs of its own: slot 12 is the new one's.
  EXPECT_EQ(Bind(record, {"mine.ogg", "other.ogg"}, 13), (std::vector<int>{14, 13}));
  EXPECT_FALSE(record.OwnShopItemArray[12]) << "the game's new song is not bought";
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[12], 0.0f);
  EXPECT_TRUE(record.OwnShopItemArray[14]) << "the file's purchase went with it";
  EXPECT_EQ(record.ShopItemSelectionProbabilityArray[14], 1.0f);
  EXPECT_EQ(record.CurrentEquippedShopItem, 14);
  EXPECT_FALSE(record.OwnShopItemArray[13]);
  EXPECT_EQ(record.UserSongFileList[12], "");
}

}  // namespace
