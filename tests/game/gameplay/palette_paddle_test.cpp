// The paddles take the palette the options apply: its two colours, and their
// marks (dots on the left-coloured paddle, stripes on the other) when it has marks.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/gameplay/palette.h"
#include "tests/game/gameplay/player_fixture.h"

namespace {

class PalettePaddleTest : public PlayerTest, public ::testing::WithParamInterface<game::PaletteType> {};

// A handle with no object counts as not shown, the same as an object switched off itself or
// through a parent, so a false result does not tell the two apart.
bool Shown(const engine::Handle<engine::GameObject>& mark) {
  return mark.Get() != nullptr && mark.Get()->ActiveInHierarchy();
}

}  // namespace

TEST_P(PalettePaddleTest, ThePaddlesTakeThePalettesColoursAndMarks) {
  const game::Palette& palette = game::Palette::Of(GetParam());
  Step();
  _world->ApplyPalette(palette);
  _player->EquipShopItem();
  EXPECT_EQ(_player->_leftPaddleSpriteRenderer.Get()->GetColor(), palette.left);
  EXPECT_EQ(_player->_rightPaddleSpriteRenderer.Get()->GetColor(), palette.right);
  // Compared with the flag rather than expected true, so a palette without marks must also keep
  // them hidden.
  EXPECT_EQ(Shown(_player->_leftPaddleMarkGameObject), palette.marks);
  EXPECT_EQ(Shown(_player->_rightPaddleMarkGameObject), palette.marks);
  // Each paddle carries its own mark, and they differ.
  const auto* leftMark = _player->_leftPaddleMarkGameObject.Get()->GetComponent<engine::SpriteRenderer>();
  const auto* rightMark = _player->_rightPaddleMarkGameObject.Get()->GetComponent<engine::SpriteRenderer>();
  // The name comparison below dereferences both renderers, so a null one has to end the test here.
  ASSERT_NE(leftMark, nullptr);
  ASSERT_NE(rightMark, nullptr);
  EXPECT_NE(leftMark->Sprite()->Name(), rightMark->Sprite()->Name());
}

// Two palettes go onto one player in turn, since each parameterised case gets a fresh fixture and
// cannot catch a mark left over from an earlier palette.
TEST_F(PlayerTest, ThePaddlesLoseTheirMarksWhenThePaletteHasNone) {
  Step();
  _world->ApplyPalette(game::Palette::Of(game::PaletteType::Tritan));
  _player->EquipShopItem();
  _world->ApplyPalette(game::Palette::Of(game::PaletteType::Standard));
  _player->EquipShopItem();
  EXPECT_FALSE(Shown(_player->_leftPaddleMarkGameObject));
  EXPECT_FALSE(Shown(_player->_rightPaddleMarkGameObject));
}

// Each value listed runs the test once; a new palette is not covered until it is added here.
INSTANTIATE_TEST_SUITE_P(EveryPalette, PalettePaddleTest,
                         ::testing::Values(game::PaletteType::Standard, game::PaletteType::ProtanDeutan,
                                           game::PaletteType::Tritan));
