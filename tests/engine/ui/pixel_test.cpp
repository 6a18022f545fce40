// What canvases put on the screen, through SDL's software renderer (no window).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/prepared_picture.h"
#include "engine/render/render_system.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"

namespace {

using namespace engine;

// Each test gets its own engine, a 200 x 100 offscreen renderer and one canvas. A test builds
// objects under the canvas, then asks Frame for the pixels, whose rows run downward while canvas
// positions run upward.
class PixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<Engine>(
        EngineConfig{.randomSeed = 1, .screenWidth = 200, .screenHeight = 100, .echoLogToConsole = false});
    _renderer = SdlRenderer::Offscreen(200, 100);
    // The render system gets a bare pointer; ownership stays with the fixture.
    RenderSystem::Get().SetRenderer(_renderer.get());
    _canvas = &GameObject::CreateUI("Canvas").AddComponent<Canvas>();
  }
  void TearDown() override {
    // The engine goes first, so the renderer it was given is still alive while it shuts down.
    _engine.reset();
    _renderer.reset();
  }
  Image& MakeImage(Transform& parent, Vector2 center, Vector2 size, Color color) {
    RectTransform& rt = *GameObject::CreateUI("Image", &parent).rectTransform();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(center);
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
  }
  // Draws a frame and reads it back.
  PixelBuffer Frame() {
    // Every call moves the engine on by one frame, so the number of calls matters to tests that
    // wait for something to hold still.
    _engine->Step(1.0 / 60.0);
    return _renderer->ReadPixels();
  }
  // Four bytes per pixel, with no gap between rows: in a picture 200 wide, (2, 1) starts at byte
  // (200 + 2) * 4 = 808. The point must lie inside the picture.
  static Color At(const PixelBuffer& pixels, int x, int y) {
    const std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  // The margins forgive rounding, but a pixel blended half and half with black counts as neither
  // colour.
  static bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
  static bool IsGreen(Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }
  // Looks at full-height columns from x0 up to but not including x1, so 0..100 and 100..200 share
  // no pixel.
  static int Count(const PixelBuffer& pixels, int x0, int x1, bool (*test)(Color)) {
    int n = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(pixels, x, y)) ? 1 : 0;
    return n;
  }

  std::unique_ptr<Engine> _engine;
  std::unique_ptr<SdlRenderer> _renderer;
  Canvas* _canvas = nullptr;
};

TEST_F(PixelTest, FillAmountsCutTheImage) {
  Image& image = MakeImage(_canvas->transform(), {0.0f, 0.0f}, {200.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.SetFillAmount(0.5f);
  PixelBuffer half = Frame();
  ASSERT_EQ(half.width, 200);
  EXPECT_TRUE(IsRed(At(half, 50, 50)));
  // The cut falls at x = 100; this probe and the next stand two pixels to either side, clear of
  // rounding at the edge.
  EXPECT_TRUE(IsRed(At(half, 98, 10)));
  EXPECT_FALSE(IsRed(At(half, 102, 10)));
  EXPECT_FALSE(IsRed(At(half, 150, 50)));

  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(static_cast<int>(Image::Origin360::Bottom));
  image.SetFillAmount(0.25f);
  PixelBuffer quarter = Frame();
  int red = Count(quarter, 0, 200, IsRed);
  // A quarter is 5000 pixels. The two cut edges are 100 and 50 pixels long, so 300 allows about
  // two pixels of error along them.
  EXPECT_NEAR(red, 200 * 100 / 4, 300);
  EXPECT_TRUE(IsRed(At(quarter, 40, 80)));    // bottom-left (rows run down)
  EXPECT_FALSE(IsRed(At(quarter, 160, 80)));  // bottom-right
  EXPECT_FALSE(IsRed(At(quarter, 40, 20)));   // top-left
}

TEST_F(PixelTest, MaskClipsWhatLiesOutsideIt) {
  RectTransform& viewport = *GameObject::CreateUI("Viewport", &_canvas->transform()).rectTransform();
  viewport.SetSizeDelta({100.0f, 50.0f});
  viewport.gameObject().AddComponent<RectMask>();
  MakeImage(viewport, {0.0f, 0.0f}, {200.0f, 100.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  PixelBuffer pixels = Frame();
  // The image alone would cover the whole screen. The centred viewport spans x 50..150 and y
  // 25..75, whole pixels, so the count can be exact.
  EXPECT_EQ(Count(pixels, 0, 200, IsGreen), 100 * 50);
  EXPECT_TRUE(IsGreen(At(pixels, 100, 50)));
  EXPECT_FALSE(IsGreen(At(pixels, 20, 50)));
}

TEST_F(PixelTest, LabelColourRunsAreDrawnInTheirColours) {
  Label::SetFontSource({});  // the bundled typeface
  RectTransform& rt = *GameObject::CreateUI("Label", &_canvas->transform()).rectTransform();
  rt.SetSizeDelta({200.0f, 100.0f});
  Label& label = rt.gameObject().AddComponent<Label>();
  label.SetFontSize(60.0f);
  label.SetWordWrap(false);
  label.SetText("<#FF0000FF>MM</color><#00FF00FF>MM</color>");
  PixelBuffer pixels = Frame();
  int redLeft = Count(pixels, 0, 100, IsRed);
  int greenLeft = Count(pixels, 0, 100, IsGreen);
  int greenRight = Count(pixels, 100, 200, IsGreen);
  EXPECT_GT(redLeft, 200);
  EXPECT_GT(greenRight, 200);
  // Only a comparison, since the colours need not meet exactly at x = 100.
  EXPECT_LT(greenLeft, redLeft);
}

}  // namespace

// A plain image that holds still is drawn from a picture prepared at its size and
// colour: one texture more, the same pixels as drawn directly; a filled image,
// whose mesh changes shape as it fills, is always drawn directly.
TEST_F(PixelTest, StillPlainImagesDrawPreparedPicturesThatLookTheSame) {
  SpriteRef disc = ShapeSprites::Disc(64);
  struct Case {
    const char* what;
    Image::Type type;
    std::size_t texturesMade;
  };
  const Case cases[] = {{"plain", Image::Type::Simple, 1}, {"filled", Image::Type::Filled, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image& image = MakeImage(_canvas->transform(), {0.0f, 0.0f}, {90.0f, 70.0f}, {0.2f, 0.9f, 0.4f, 0.8f});
    image.SetSprite(disc);
    image.SetType(c.type);
    PixelBuffer direct = Frame();
    // Counted after the first frame, so textures needed for direct drawing are already included.
    const std::size_t textures = _renderer->LiveTextureCount();
    PixelBuffer later;
    // Runs kStillFrames + 1 further frames with nothing changed.
    for (int i = 0; i <= PreparedPicture::kStillFrames; ++i) later = Frame();
    EXPECT_EQ(_renderer->LiveTextureCount(), textures + c.texturesMade);
    int compared = 0;
    // The image spans x 55..145 and y 15..85; the samples stay inside it, on every second pixel.
    for (int y = 20; y < 80; y += 2)
      for (int x = 60; x < 140; x += 2, ++compared) {
        Color a = At(direct, x, y), b = At(later, x, y);
        ASSERT_NEAR(a.r, b.r, 0.02f) << x << "," << y;
        ASSERT_NEAR(a.g, b.g, 0.02f) << x << "," << y;
        ASSERT_NEAR(a.b, b.b, 0.02f) << x << "," << y;
      }
    EXPECT_GT(compared, 0);
    // Two blank frames would also match. Over black, green comes to 0.9 * 0.8 = 0.72.
    EXPECT_GT(At(later, 100, 50).g, 0.6f) << "the disc is there";
    // Removed, and one frame run without it, before the next case takes its own baseline.
    GameObject::Destroy(image.gameObject());
    Frame();
  }
}
