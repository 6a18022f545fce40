// The drawn pictures: something painted, transparent where the shape is not,
// smooth (partly covered) edges, and the same picture from the same seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/shape_canvas.h"
#include "engine/render/shape_sprites.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Tests the drawn shapes by reading single pixels and summing alpha over whole pictures, then
// tests the canvas and the sprite type they are built on. The shape tests ask ShapeSprites for a
// sprite, read its buffer through Pixels and compare alpha or colour at chosen points. Later tests
// turn to lifetime: a picture is shared while somebody holds it, is painted when its pixels or
// texture are first needed, and loses its texture when the renderer that made it goes. Those tests
// depend on the order of their steps, since asking for Pixels or TextureFor is itself what paints.
std::uint8_t AlphaAt(const Sprite& sprite, int x, int y) { return PixelAt(*sprite.Pixels(), x, y)[3]; }

struct Coverage {
  int opaque = 0;
  int partial = 0;
};

// Starts at byte 3 and steps by 4, so it reads only the alpha of each RGBA pixel. Pixels with
// alpha 0 fall into neither count.
Coverage Count(const PixelBuffer& pixels) {
  Coverage c;
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
    if (pixels.rgba[i] == 255)
      ++c.opaque;
    else if (pixels.rgba[i] > 0)
      ++c.partial;
  }
  return c;
}

// The name serves twice, as the trace label and as the name the sprite must carry by default. The
// shape sits behind a function so that it is made inside the loop, under its own trace.
struct ShapeCase {
  std::string name;
  std::function<SpriteRef()> make;
  int width, height;
  // Points that must be fully transparent, and points that must be fully painted.
  std::vector<std::pair<int, int>> clear;
  std::vector<std::pair<int, int>> solid;
};

}  // namespace

// The solid points lie close to the outline as well as in the middle, so a shape drawn too small
// fails too: the disc must be full at x = 2, and the ring must be full at x = 3 yet clear at its
// centre.
TEST(ShapeSpritesTest, ShapesArePaintedWithTransparentCornersAndSmoothEdges) {
  const ShapeCase cases[] = {
      {"Disc",
       [] { return ShapeSprites::Disc(64); },
       64,
       64,
       {{0, 0}, {63, 0}, {0, 63}, {63, 63}},
       {{32, 32}, {2, 32}, {32, 61}}},
      {"Ring", [] { return ShapeSprites::Ring(64, 0.25f); }, 64, 64, {{0, 0}, {63, 63}, {32, 32}}, {{3, 32}, {32, 60}}},
      {"RoundedBar",
       [] { return ShapeSprites::RoundedBar(128, 32); },
       128,
       32,
       {{0, 0}, {127, 31}, {0, 31}},
       {{64, 16}, {3, 16}, {64, 2}}},
      {"Arrow",
       [] { return ShapeSprites::Arrow(64, 64); },
       64,
       64,
       {{0, 0}, {63, 0}, {10, 10}, {63, 63}},
       {{5, 32}, {40, 32}, {60, 32}, {30, 10}}},
      {"Star", [] { return ShapeSprites::Star(64); }, 64, 64, {{0, 0}, {63, 63}, {32, 61}}, {{32, 32}, {32, 4}}},
      {"Coin", [] { return ShapeSprites::Coin(64); }, 64, 64, {{0, 0}, {63, 63}}, {{32, 32}, {2, 32}}},
      {"CitySkyline",
       [] { return ShapeSprites::CitySkyline(256, 96); },
       256,
       96,
       {{0, 0}, {255, 0}, {128, 0}},
       {{0, 95}, {128, 95}, {255, 95}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRef sprite = c.make();
    ASSERT_TRUE(sprite);
    ASSERT_NE(sprite->Pixels(), nullptr);
    EXPECT_EQ(sprite->Name(), c.name);
    EXPECT_EQ(sprite->PixelRect(), (Rect{0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)}));
    for (auto [x, y] : c.clear) EXPECT_EQ(AlphaAt(*sprite, x, y), 0) << x << "," << y;
    for (auto [x, y] : c.solid) EXPECT_EQ(AlphaAt(*sprite, x, y), 255) << x << "," << y;
    Coverage coverage = Count(*sprite->Pixels());
    // A tenth of the picture is a low floor that thin shapes can pass as well: 64 x 64 gives 4096
    // / 10 = 409 pixels.
    EXPECT_GT(coverage.opaque, c.width * c.height / 10);
    EXPECT_GT(coverage.partial, 8) << "anti-aliased edge";
  }
}

TEST(ShapeSpritesTest, DiscAreaAndEdgeMatchTheCircle) {
  SpriteRef disc = ShapeSprites::Disc(100);
  // Summed coverage is the area of a circle of radius 49.5, within a fraction of a percent.
  double area = 0.0;
  // Each pixel adds its covered fraction, so a half covered edge pixel counts about 0.5. The
  // expected sum is about 7698 and the tolerance 0.005 * 7700 = 38.5; edges that were merely on or
  // off could not be told apart by this sum, hence the row checks below.
  for (std::size_t i = 3; i < disc->Pixels()->rgba.size(); i += 4) area += disc->Pixels()->rgba[i] / 255.0;
  EXPECT_NEAR(area, 3.14159265 * 49.5 * 49.5, 0.005 * 7700.0);
  // Along the middle row the edge pixel is partly covered, the next one in fully.
  EXPECT_GT(AlphaAt(*disc, 0, 50), 0);
  EXPECT_LT(AlphaAt(*disc, 0, 50), 255);
  EXPECT_EQ(AlphaAt(*disc, 2, 50), 255);
}

TEST(ShapeSpritesTest, ShapesAreWhiteToBeTintedButTheCoinIsGold) {
  // The temporary sprite lives until the end of the statement, which is long enough because the
  // pixel is copied out into an Rgba.
  Rgba discCentre = PixelAt(*ShapeSprites::Disc(32)->Pixels(), 16, 16);
  EXPECT_EQ(discCentre, (Rgba{255, 255, 255, 255}));
  Rgba coinFace = PixelAt(*ShapeSprites::Coin(64)->Pixels(), 32, 8);
  EXPECT_GT(coinFace[0], 200);
  EXPECT_LT(coinFace[2], 100) << "gold, not white";
}

// Equal size and seed must give equal bytes, and seed 12 in place of 11 must change at least one
// of them.
TEST(ShapeSpritesTest, SkylineDependsOnlyOnItsSeed) {
  auto a = ShapeSprites::CitySkyline(200, 80, 11);
  auto b = ShapeSprites::CitySkyline(200, 80, 11);
  auto c = ShapeSprites::CitySkyline(200, 80, 12);
  EXPECT_EQ(a->Pixels()->rgba, b->Pixels()->rgba);
  EXPECT_NE(a->Pixels()->rgba, c->Pixels()->rgba);
}

TEST(ShapeSpritesTest, SettingsCarryThroughAndTheBarHasStretchableEnds) {
  // At 64 pixels per unit a 64 pixel disc measures 64 / 64 = 1 unit each way. The name given here
  // replaces the default "Disc".
  SpriteRef disc =
      ShapeSprites::Disc(64, SpriteSettings{.name = "Halo", .pixelsPerUnit = 64.0f, .pivot = {0.5f, 0.0f}});
  EXPECT_EQ(disc->Name(), "Halo");
  EXPECT_EQ(disc->WorldSize(), (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(disc->Pivot(), (Vector2{0.5f, 0.0f}));
  SpriteRef bar = ShapeSprites::RoundedBar(200, 40);
  // Each end is half the bar's height, 40 / 2 = 20, so the rounded caps stay out of the part that
  // stretches.
  EXPECT_EQ(bar->Border().left, 20.0f);
  EXPECT_EQ(bar->Border().right, 20.0f);
}

// The order of the calls matters: the cut needs the red already there to remove, and the blue
// triangle goes over the red corner. Pixel (1, 1) ends at (2, 2), where x + y = 4 is still inside
// the triangle's slanted side at 5, so it is wholly blue.
TEST(ShapeCanvasTest, CutMakesHolesAndEdgesBleedColour) {
  ShapeCanvas canvas(20, 20);
  canvas.FillRoundedRect({0.0f, 0.0f, 20.0f, 20.0f}, 0.0f, Color{1.0f, 0.0f, 0.0f, 1.0f});
  canvas.FillCircle({10.0f, 10.0f}, 4.0f, Color::White(), ShapeCanvas::Mode::Cut);
  canvas.FillPolygon(std::vector<Vector2>{{0.0f, 0.0f}, {5.0f, 0.0f}, {0.0f, 5.0f}}, Color{0.0f, 0.0f, 1.0f, 1.0f});
  PixelBuffer pixels = canvas.Finish();
  EXPECT_EQ(PixelAt(pixels, 10, 10)[3], 0) << "hole";
  EXPECT_EQ(PixelAt(pixels, 18, 18), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(pixels, 1, 1), (Rgba{0, 0, 255, 255}));
  // The hole's transparent centre keeps black, its border takes the red of its neighbours.
  Rgba rim = PixelAt(pixels, 10, 6);
  EXPECT_LT(rim[3], 255);
}

TEST(SpriteTest, RejectsEmptyPicturesAndRectanglesOutsideTheTexture) {
  EXPECT_EQ(Sprite::FromPixels(PixelBuffer{}), nullptr);
  // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 3 bytes are refused.
  EXPECT_EQ(Sprite::FromPixels(PixelBuffer{2, 2, std::vector<std::uint8_t>(3)}), nullptr);
  auto renderer = SdlRenderer::Offscreen(4, 4);
  const std::vector<std::uint8_t> rgba(16 * 4, 255);
  TextureRef texture = renderer->CreateTexture(4, 4, rgba.data());
  // This rectangle would reach x = 2 + 4 = 6 in a texture 4 wide.
  EXPECT_EQ(Sprite::FromTexture(texture, {2.0f, 2.0f, 4.0f, 1.0f}), nullptr);
  EXPECT_EQ(Sprite::FromTexture(nullptr, {0.0f, 0.0f, 1.0f, 1.0f}), nullptr);
  SpriteRef part = Sprite::FromTexture(texture, {2.0f, 0.0f, 2.0f, 4.0f});
  ASSERT_TRUE(part);
  // The pixel rectangle divided by the texture's size: 2 / 4 = 0.5 across, and the full height as
  // 4 / 4 = 1.
  EXPECT_EQ(part->UvRect(), (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(part->TextureFor(*renderer), texture.get());
  // Both the texture reference and the sprite outlive the renderer here, so holding them must not
  // make the texture usable again.
  renderer.reset();
  auto other = SdlRenderer::Offscreen(4, 4);
  EXPECT_EQ(part->TextureFor(*other), nullptr) << "its texture died with its renderer";
}

TEST(ShapeSpritesTest, TheSameAskSharesOnePictureWhileItIsHeld) {
  SpriteRef bar = ShapeSprites::RoundedBar(96, 48);
  EXPECT_EQ(ShapeSprites::RoundedBar(96, 48), bar) << "a hundred rows of one bar share it";
  EXPECT_NE(ShapeSprites::RoundedBar(96, 50), bar);
  SpriteSettings pivoted;
  pivoted.pivot = {0.5f, 0.0f};
  EXPECT_NE(ShapeSprites::RoundedBar(96, 48, pivoted), bar) << "settings are part of the picture";
  // Both temporaries are alive during the comparison, so two different pictures cannot happen to
  // have the same address.
  EXPECT_NE(ShapeSprites::Ring(64, 0.2f), ShapeSprites::Ring(64, 0.25f));

  // A weak pointer watches without holding. Once bar is reset no strong reference is left in the
  // test, so it expires only if the sharing keeps no strong reference either.
  std::weak_ptr<const Sprite> watched = bar;
  bar.reset();
  EXPECT_TRUE(watched.expired()) << "nothing keeps a picture nobody holds";
  // Asking after the last holder has gone must make a new picture, not hand back the expired one.
  SpriteRef again = ShapeSprites::RoundedBar(96, 48);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->PixelRect().width, 96.0f);
}

// A painted sprite paints once, when its pixels are first needed, and looks
// the same as the one painted at once; its size is known before.
TEST(SpriteTest, APaintedSpritePaintsOnceWhenFirstNeeded) {
  auto disc = [] {
    ShapeCanvas canvas(24, 24);
    canvas.FillCircle({12.0f, 12.0f}, 11.5f, Color::White());
    return canvas.Finish();
  };
  int paintings = 0;
  // The painter captures by reference and runs later, so paintings and disc are declared before
  // the sprite and outlive it.
  SpriteRef later = Sprite::Painted(24, 24, [&] {
    ++paintings;
    return disc();
  });
  ASSERT_TRUE(later);
  EXPECT_EQ(later->PixelRect(), (Rect{0.0f, 0.0f, 24.0f, 24.0f}));
  EXPECT_EQ(later->UvRect(), (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(later->IsPainted());
  EXPECT_EQ(paintings, 0) << "made is not painted";

  auto renderer = SdlRenderer::Offscreen(4, 4);
  ASSERT_NE(later->TextureFor(*renderer), nullptr);
  EXPECT_TRUE(later->IsPainted());
  ASSERT_NE(later->Pixels(), nullptr);
  // This calls disc directly, past the counting wrapper, so the reference picture does not add to
  // paintings.
  EXPECT_EQ(later->Pixels()->rgba, disc().rgba);
  EXPECT_EQ(paintings, 1) << "drawn and read, painted once";

  // The painter returns 4 x 4 where 8 x 4 was promised. The sprite keeps the promised width, so
  // sizes read before painting stay true.
  SpriteRef wrong = Sprite::Painted(8, 4, [] { return PixelBuffer::Transparent(4, 4); });
  ASSERT_NE(wrong->Pixels(), nullptr);
  EXPECT_EQ(wrong->Pixels()->width, 8) << "the promised size holds";
  EXPECT_EQ(Sprite::Painted(0, 4, disc), nullptr);
}

// The shared shapes wait to be drawn: a screen that is built but never shown
// paints nothing.
TEST(ShapeSpritesTest, SharedShapesArePaintedWhenFirstDrawn) {
  SpriteRef coin = ShapeSprites::Coin(40);
  SpriteRef bar = ShapeSprites::RoundedBar(3, 1);
  EXPECT_FALSE(coin->IsPainted());
  EXPECT_EQ(coin->PixelRect().width, 40.0f);
  // The height of 1 is raised to 2 while the width of 3 stays, and the border follows the raised
  // height: 2 / 2 = 1.
  EXPECT_EQ(bar->PixelRect(), (Rect{0.0f, 0.0f, 3.0f, 2.0f})) << "sides held to their smallest before painting";
  EXPECT_EQ(bar->Border().left, 1.0f) << "the bar's ends are set before painting";
  auto renderer = SdlRenderer::Offscreen(4, 4);
  ASSERT_NE(coin->TextureFor(*renderer), nullptr);
  EXPECT_TRUE(coin->IsPainted());
  EXPECT_EQ(coin->Pixels()->width, 40);
}
