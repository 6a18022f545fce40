// A palette applied to the play loop colours every circle set up after it and
// gives it the mark of its kind when the palette has marks: a dot for the
// left colour, stripes for the right, a ring for either, none on an Avoid circle.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/gameplay/palette.h"
#include "tests/game/gameplay/falling_object_fixture.h"

namespace {

struct CircleCase {
  game::PaletteType palette;
  game::CircleType kind;
};
void PrintTo(const CircleCase& c, std::ostream* os) {
  *os << game::Palette::Of(c.palette).name << " " << static_cast<int>(c.kind);
}

class PaletteCircleTest : public FallingObjectTest, public ::testing::WithParamInterface<CircleCase> {};

bool Shown(const engine::Handle<engine::GameObject>& mark) {
  return mark.Get() != nullptr && mark.Get()->ActiveInHierarchy();
}

}  // namespace

TEST_P(PaletteCircleTest, ACircleTakesThePalettesColourAndTheMarkOfItsKind) {
  const CircleCase& c = GetParam();
  const game::Palette& palette = game::Palette::Of(c.palette);
  // A circle of every kind first, so the pooled one below has shown other marks before.
  for (CircleType before : {CircleType::HitLeft, CircleType::HitRight, CircleType::HitAny, CircleType::Avoid})
    Queue(game::TrackType::Left, before);
  _world->ApplyPalette(palette);
  FallingCircle& circle = Queue(TrackType::Center, c.kind);

  const bool marks = palette.marks;
  EXPECT_EQ(Shown(circle._leftMarkGameObject), marks && c.kind == CircleType::HitLeft);
  EXPECT_EQ(Shown(circle._rightMarkGameObject), marks && c.kind == CircleType::HitRight);
  EXPECT_EQ(Shown(circle._anyMarkGameObject), marks && c.kind == CircleType::HitAny);
  const engine::Color halo = circle._colorHaloSprite.Get()->GetColor();
  if (c.kind == CircleType::HitLeft) {
    EXPECT_EQ(halo, palette.left);
  } else if (c.kind == CircleType::HitRight) {
    EXPECT_EQ(halo, palette.right);
  } else if (c.kind == CircleType::HitAny) {
    EXPECT_EQ(halo, engine::Color::White());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPaletteAndKind, PaletteCircleTest,
                         ::testing::Values(CircleCase{game::PaletteType::Standard, game::CircleType::HitLeft},
                                           CircleCase{game::PaletteType::Standard, game::CircleType::HitAny},
                                           CircleCase{game::PaletteType::ProtanDeutan, game::CircleType::HitLeft},
                                           CircleCase{game::PaletteType::ProtanDeutan, game::CircleType::HitRight},
                                           CircleCase{game::PaletteType::ProtanDeutan, game::CircleType::HitAny},
                                           CircleCase{game::PaletteType::ProtanDeutan, game::CircleType::Avoid},
                                           CircleCase{game::PaletteType::Tritan, game::CircleType::HitLeft},
                                           CircleCase{game::PaletteType::Tritan, game::CircleType::HitRight},
                                           CircleCase{game::PaletteType::Tritan, game::CircleType::Avoid}));

TEST(PaletteTest, EveryColourBlindPaletteKeepsItsColoursApartAndEachIsFoundByItsName) {
  for (const game::Palette& palette : game::Palette::All()) {
    SCOPED_TRACE(std::string(palette.name));
    EXPECT_EQ(game::Palette::FromName(palette.name), palette.type);
    EXPECT_EQ(&game::Palette::Of(palette.type), &palette);
    // A colour-blind palette keeps its pair apart in lightness too, so it reads even as greys.
    auto luma = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    if (palette.marks) {
      EXPECT_GT(std::abs(luma(palette.left) - luma(palette.right)), 0.2f);
    }
  }
  EXPECT_EQ(game::Palette::Of(-1).type, game::PaletteType::Standard);
  EXPECT_EQ(game::Palette::Of(7).type, game::PaletteType::Standard);
  EXPECT_EQ(game::Palette::Next(game::PaletteType::Tritan), game::PaletteType::Standard);
  EXPECT_FALSE(game::Palette::FromName("Sepia").has_value());
}
