// The store pages made from a project folder's name.
#include "game/services/store_addresses.h"

#include <gtest/gtest.h>

namespace {

using game::StoreAddresses;

TEST(StoreAddressesTest, TheTwoFormsOfAProjectName) {
  struct Case {
    const char* name;
    const char* android;
    const char* ios;
  };
  // The Android form drops spaces and hyphens; the iOS form keeps hyphens and turns each space
  // into one. Runs are not merged: in "a - b" the space, hyphen and space give three hyphens.
  const Case cases[] = {
      {"My-Song Game", "mysonggame", "my-song-game"},
      {"Chroma Catch", "chromacatch", "chroma-catch"},
      {"ALLCAPS", "allcaps", "allcaps"},
      {"a - b", "ab", "a---b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoreAddresses::AndroidForm(c.name), c.android) << c.name;
    EXPECT_EQ(StoreAddresses::IOSForm(c.name), c.ios) << c.name;
  }
}

TEST(StoreAddressesTest, ThePagesOfBothStores) {
  // The prefix brings its own trailing dot, and the Android form is appended directly.
  EXPECT_EQ(StoreAddresses::AndroidUrl("play.google.com", "com.velmoragames.", "My-Song Game"),
            "https://play.google.com/store/apps/details?id=com.velmoragames.mysonggame");
  EXPECT_EQ(StoreAddresses::IOSUrl("apps.apple.com", "My-Song Game", 987),
            "https://apps.apple.com/ca/app/my-song-game/id987?mt=8");
  // An id of 0 is written out like any other.
  EXPECT_EQ(StoreAddresses::IOSUrl("apps.apple.com", "My-Song Game", 0),
            "https://apps.apple.com/ca/app/my-song-game/id0?mt=8");
}

TEST(StoreAddressesTest, TheProjectFolderIsTheSecondToLastPieceOfTheDataPath) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Empty pieces count: "/a/b/" ends in one, so "b" is second to last, while "/Assets" has an
  // empty piece before it. A single piece gives an empty name.
  for (const Case& c : {Case{"/home/dev/My-Song Game/Assets", "My-Song Game"}, Case{"Game/Assets", "Game"},
                        Case{"/Assets", ""}, Case{"Assets", ""}, Case{"/a/b/", "b"}}) {
    EXPECT_EQ(StoreAddresses::ProjectFolderName(c.path), c.name) << c.path;
  }
}

}  // namespace
