// The paddles take the palette the options apply: its two colours, and their
// marks (dots on the left-coloured paddle, stripes on the other) when it has marks.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/gameplay/palette.h"
#include "tests/game/gameplay/player_fixture.h"

namespace {

class PalettePaddleTest : public PlayerTest, public ::testing::WithParamInterface<game::PaletteType> {};

bool Shown(const engine::Handle<engine::GameObject>& mark) {
  return mark.Get() != nullptr && mark.Get()->ActiveInHierarchy();
}

}  // namespace

TEST_P(PalettePaddleTest, ThePaddlesTakeThePalettesColoursAndMarks) {
  const game::Palette& palette = game::Palette::Of(GetParam());
  Step();
  world_->ApplyPalette(palette);
  player_->EquipShopItem();
  EXPECT_EQ(player_->_leftPaddleSpriteRenderer.Get()->GetColor(), palette.left);
  EXPECT_EQ(player_->_rightPaddleSpriteRenderer.Get()->GetColor(), palette.right);
  EXPECT_EQ(Shown(player_->_leftPaddleMarkGameObject), palette.marks);
  EXPECT_EQ(Shown(player_->_rightPaddleMarkGameObject), palette.marks);
  // Each paddle carries its own mark, and they differ.
  const auto* leftMark = player_->_leftPaddleMarkGameObject.Get()->GetComponent<engine::SpriteRenderer>();
  const auto* rightMark = player_->_rightPaddleMarkGameObject.Get()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(leftMark, nullptr);
  ASSERT_NE(rightMark, nullptr);
  EXPECT_NE(leftMark->Sprite()->Name(), rightMark->Sprite()->Name());
}

TEST_F(PlayerTest, ThePaddlesLoseTheirMarksWhenThePaletteHasNone) {
  Step();
  world_->ApplyPalette(game::Palette::Of(game::PaletteType::Tritan));
  player_->EquipShopItem();
  world_->ApplyPalette(game::Palette::Of(game::PaletteType::Standard));
  player_->EquipShopItem();
  EXPECT_FALSE(Shown(player_->_leftPaddleMarkGameObject));
  EXPECT_FALSE(Shown(player_->_rightPaddleMarkGameObject));
}

INSTANTIATE_TEST_SUITE_P(EveryPalette, PalettePaddleTest,
                         ::testing::Values(game::PaletteType::Standard, game::PaletteType::ProtanDeutan,
                                           game::PaletteType::Tritan));
