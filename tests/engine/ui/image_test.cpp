// Images: fill amounts cut the mesh as asked; slicing keeps the borders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "tests/engine/ui/recording_renderer.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;
using ui_test::RecordingRenderer;

float Area(const std::vector<Vector2>& triangles) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box BoundsOf(const std::vector<Vector2>& points) {
  Box box;
  for (Vector2 p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

TEST(ImageFillTest, StripsCoverTheirShareFromTheOrigin) {
  struct Case {
    bool vertical;
    bool fromFarSide;
    float amount;
    Box box;
  };
  const Case cases[] = {
      {false, false, 0.5f, {0.0f, 0.0f, 0.5f, 1.0f}},   // horizontal from the left: the left half
      {false, true, 0.25f, {0.75f, 0.0f, 1.0f, 1.0f}},  // from the right
      {true, false, 0.3f, {0.0f, 0.0f, 1.0f, 0.3f}},    // vertical from the bottom
      {true, true, 0.6f, {0.0f, 0.4f, 1.0f, 1.0f}},     // from the top
      {false, false, 1.5f, {0.0f, 0.0f, 1.0f, 1.0f}},   // clamped to 1
  };
  for (const Case& c : cases) {
    std::vector<Vector2> triangles;
    if (c.vertical)
      ImageFill::Vertical(c.amount, c.fromFarSide, triangles);
    else
      ImageFill::Horizontal(c.amount, c.fromFarSide, triangles);
    Box box = BoundsOf(triangles);
    EXPECT_NEAR(box.x0, c.box.x0, 1e-6f);
    EXPECT_NEAR(box.y0, c.box.y0, 1e-6f);
    EXPECT_NEAR(box.x1, c.box.x1, 1e-6f);
    EXPECT_NEAR(box.y1, c.box.y1, 1e-6f);
    EXPECT_NEAR(Area(triangles), (c.box.x1 - c.box.x0) * (c.box.y1 - c.box.y0), 1e-5f);
  }
  std::vector<Vector2> none;
  ImageFill::Horizontal(0.0f, false, none);
  EXPECT_TRUE(none.empty());
}

TEST(ImageFillTest, RadialSweepsFromTheOriginInTheAskedDirection) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;
    Box box;
  };
  const Case cases[] = {
      // A quarter from the bottom, clockwise on screen: the bottom-left quarter (bottom edge to left edge).
      {0, true, 0.25f, 0.25f, {0.0f, 0.0f, 0.5f, 0.5f}},
      {0, false, 0.25f, 0.25f, {0.5f, 0.0f, 1.0f, 0.5f}},
      {2, true, 0.25f, 0.25f, {0.5f, 0.5f, 1.0f, 1.0f}},  // from the top towards the right
      {3, true, 0.5f, 0.5f, {0.0f, 0.5f, 1.0f, 1.0f}},    // half from the left: the top half
      {1, false, 0.125f, 0.125f, {0.5f, 0.5f, 1.0f, 1.0f}},  // an eighth: right edge up to the corner
      {0, true, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    std::vector<Vector2> triangles;
    ImageFill::Radial360(c.amount, c.origin, c.clockwise, triangles);
    EXPECT_NEAR(Area(triangles), c.area, 1e-5f) << c.origin << " " << c.amount;
    Box box = BoundsOf(triangles);
    EXPECT_NEAR(box.x0, c.box.x0, 1e-5f);
    EXPECT_NEAR(box.y0, c.box.y0, 1e-5f);
    EXPECT_NEAR(box.x1, c.box.x1, 1e-5f);
    EXPECT_NEAR(box.y1, c.box.y1, 1e-5f);
  }
  // Between the eighths the sector ends at the angle itself: a sixth of a turn
  // from the bottom (clockwise) ends on the left edge, 0.5 / tan(60 deg) below the middle.
  std::vector<Vector2> sixth;
  ImageFill::Radial360(1.0f / 6.0f, 0, true, sixth);
  float edgeY = 0.5f - 0.5f / std::tan(60.0f * Mathf::Deg2Rad);
  EXPECT_NEAR(sixth.back().x, 0.0f, 1e-5f);
  EXPECT_NEAR(sixth.back().y, edgeY, 1e-5f);
  EXPECT_NEAR(Area(sixth), 0.125f + 0.25f * edgeY, 1e-5f);
}

class ImageMeshTest : public ui_test::UiTest {
 protected:
  void Draw(Canvas& canvas) {
    _renderer.BeginFrame(Color::Black());
    canvas.Draw(_renderer, DrawContext{nullptr, 540, 960});
  }
  RecordingRenderer _renderer{540, 960};
};

TEST_F(ImageMeshTest, FilledImageMeshCoversTheFilledPartOfTheRectangle) {
  Canvas& canvas = MakeCanvas();
  // 200 x 100 at the centre: canvas pixels x 170..370, y 430..530.
  Image& image = MakeImage(canvas.transform(), "Bar", {0.0f, 0.0f}, {200.0f, 100.0f});
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.SetFillAmount(0.5f);
  Draw(canvas);
  ASSERT_EQ(_renderer.draws.size(), 1u);
  Rect bounds = RecordingRenderer::Bounds(_renderer.draws[0]);
  EXPECT_FLOAT_EQ(bounds.x, 170.0f);
  EXPECT_FLOAT_EQ(bounds.width, 100.0f);
  EXPECT_FLOAT_EQ(bounds.height, 100.0f);
  // The texture follows the cut: the right edge of the strip samples u = 0.5.
  float maxU = 0.0f;
  for (const Vertex& v : _renderer.draws[0].vertices) maxU = std::max(maxU, v.uv.x);
  EXPECT_FLOAT_EQ(maxU, 0.5f);

  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillAmount(0.25f);
  Draw(canvas);
  EXPECT_NEAR(RecordingRenderer::Area(_renderer.draws[0]), 200.0f * 100.0f * 0.25f, 0.5f);
  image.SetFillAmount(0.0f);
  Draw(canvas);
  EXPECT_TRUE(_renderer.draws.empty());
}

TEST_F(ImageMeshTest, PreserveAspectCentresThePicture) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage(canvas.transform(), "Icon", {0.0f, 0.0f}, {200.0f, 100.0f});
  image.SetTexture(std::make_shared<ui_test::FakeTexture>(50, 50));
  image.SetPreserveAspect(true);
  Draw(canvas);
  Rect bounds = RecordingRenderer::Bounds(_renderer.draws[0]);
  EXPECT_FLOAT_EQ(bounds.x, 220.0f);
  EXPECT_FLOAT_EQ(bounds.width, 100.0f);
  EXPECT_FLOAT_EQ(bounds.height, 100.0f);
  EXPECT_FLOAT_EQ(image.PreferredWidth(), 50.0f);
}

TEST_F(ImageMeshTest, SlicedImageKeepsItsBorders) {
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage(canvas.transform(), "Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
  PixelBuffer pixels{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)};
  image.SetSprite(Sprite::FromPixels(pixels, SpriteSettings{.border = {10.0f, 10.0f, 10.0f, 10.0f}}));
  image.SetType(Image::Type::Sliced);
  Draw(canvas);
  // Nine cells in one batch; the corner cell keeps 10 x 10 and samples a quarter of the picture's width.
  ASSERT_EQ(_renderer.draws.size(), 1u);
  ASSERT_EQ(_renderer.draws[0].vertices.size(), 9u * 6u);
  Rect corner = RecordingRenderer::Bounds({nullptr, {_renderer.draws[0].vertices.begin(),
                                                     _renderer.draws[0].vertices.begin() + 6}, {}});
  EXPECT_FLOAT_EQ(corner.width, 10.0f);
  EXPECT_FLOAT_EQ(corner.height, 10.0f);
  EXPECT_NEAR(_renderer.draws[0].vertices[2].uv.x, 0.25f, 1e-6f);
}

}  // namespace
