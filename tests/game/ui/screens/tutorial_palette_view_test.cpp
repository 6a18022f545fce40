// The tutorial's words for each palette read as English: "An orange circle",
// "A coral circle".
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/palette.h"
#include "game/ui/screens/tutorial_palette_view.h"

TEST(TutorialPaletteViewTest, TheFirstColourTakesTheArticleItsSoundAsks) {
  struct Case {
    game::PaletteType palette;
    const char* opening;
  };
  const Case cases[] = {{game::PaletteType::Standard, "Drag the paddles. A coral circle"},
                        {game::PaletteType::ProtanDeutan, "Drag the paddles. An orange circle"},
                        {game::PaletteType::Tritan, "Drag the paddles. A red circle"}};
  for (const Case& c : cases) {
    const std::string words = game::TutorialPaletteView::PageText(game::Palette::Of(c.palette));
    EXPECT_EQ(words.rfind(c.opening, 0), 0u) << words;
  }
}
