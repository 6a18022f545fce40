// The names a screen's focus order lists: a plain name fits itself alone, a
// star any run of characters (the shop's "Song * Button" fits every card's).
#include <gtest/gtest.h>

#include "game/ui/screens/ui_focus.h"

TEST(UIFocusTest, NamesFitTheirPatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool fits;
  };
  const Case cases[] = {
      {"Play Button", "Play Button", true},
      {"Play Button", "Play Button 2", false},
      {"Play Button", "Play", false},
      {"Song * Button", "Song 1 Button", true},
      {"Song * Button", "Song 12 Button", true},
      {"Song * Button", "Song 1 Preview", false},
      {"Song * Button", "Song Button", false},
      {"Song * Button", "Song  Button", true},
      {"Mission Row *", "Mission Row 3", true},
      {"Mission Row *", "Mission Rows", false},
      {"*", "anything", true},
      {"* Back *", "Shop Back Button", true},
      {"* Back *", "Back Button", false},
      {"", "", true},
      {"", "Play", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::UIFocus::NameMatches(c.pattern, c.name), c.fits) << c.pattern << " / " << c.name;
}
