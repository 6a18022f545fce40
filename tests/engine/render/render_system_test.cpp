// The frame as the render system draws it: world sprites through the main
// camera at the right pixels, in sorting order then far to near, over the
// camera's background colour.
#include <limits>
#include <vector>

#include "engine/render/prepared_picture.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Rgba RedPixel{255, 0, 0, 255};
constexpr Rgba GreenPixel{0, 255, 0, 255};
constexpr Rgba BluePixel{0, 0, 255, 255};

// A w x h white picture (or left half `left`, right half `right`), 2 pixels per unit.
SpriteRef Block(int w = 4, int h = 4, Rgba left = {255, 255, 255, 255}, Rgba right = {255, 255, 255, 255}) {
  PixelBuffer pixels{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = x < w / 2 ? left : right;
      pixels.rgba.insert(pixels.rgba.end(), c.begin(), c.end());
    }
  return Sprite::FromPixels(std::move(pixels), SpriteSettings{.pixelsPerUnit = 2.0f});
}

SpriteRenderer& Place(SpriteRef sprite, Vector3 at, Color color, int order = 0) {
  GameObject& object = GameObject::Create("sprite");
  object.transform().SetPosition(at);
  auto& renderer = object.AddComponent<SpriteRenderer>(std::move(sprite), color);
  renderer.SetSortingOrder(order);
  return renderer;
}

}  // namespace

// Camera at z -10, fov 90: the plane z = 0 is 20 units tall, 8 canvas pixels a unit;
// the canvas centre (45, 80) looks at x = y = 0.
TEST_F(RenderTest, SpriteIsDrawnWhereTheCameraSeesIt) {
  MakeCamera();
  Place(Block(), {2.0f, 3.0f, 0.0f}, Red);  // 2 x 2 units: canvas x 53..69, y 48..64
  PixelBuffer frame = Draw();
  ASSERT_EQ(frame.width, Width);
  EXPECT_EQ(PixelAt(frame, 61, 56), RedPixel);
  EXPECT_EQ(PixelAt(frame, 54, 49), RedPixel);
  EXPECT_EQ(PixelAt(frame, 68, 63), RedPixel);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{51, 56}, {71, 56}, {61, 46}, {61, 66}, {45, 80}, {0, 0}, {89, 159}})
    EXPECT_EQ(PixelAt(frame, x, y), BluePixel) << x << "," << y;
}

TEST_F(RenderTest, WorldPointsProjectToCanvasPixels) {
  Camera& camera = MakeCamera();
  struct Case {
    Vector3 world;
    Vector2 canvas;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {45.0f, 80.0f}},
      {{2.0f, 3.0f, 0.0f}, {61.0f, 56.0f}},
      {{-5.625f, -10.0f, 0.0f}, {0.0f, 160.0f}},  // bottom-left corner of the view
      {{5.625f, 10.0f, 0.0f}, {90.0f, 0.0f}},     // top-right
      {{4.0f, -2.0f, 10.0f}, {61.0f, 88.0f}},     // twice as far: 4 pixels a unit
  };
  DrawContext context = RenderSystem::Get().CurrentContext();
  ASSERT_EQ(context.camera, &camera);
  for (const Case& c : cases) {
    Vector2 at = context.WorldToCanvas(c.world);
    EXPECT_NEAR(at.x, c.canvas.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(at.y, c.canvas.y, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    // The camera's own screen point agrees, with y up from the bottom.
    Vector3 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(screen.y, Height - c.canvas.y, 1e-3f);
  }
  EXPECT_NEAR(context.PixelsPerUnitAt({0.0f, 0.0f, 0.0f}), 8.0f, 1e-4f);
  EXPECT_NEAR(context.PixelsPerUnitAt({0.0f, 0.0f, 10.0f}), 4.0f, 1e-4f);
  EXPECT_FALSE(context.InFrontOfCamera({0.0f, 0.0f, -10.5f}));
}

TEST_F(RenderTest, SortingOrderThenFarToNear) {
  MakeCamera();
  // Same place, three sprites: the highest sorting order wins even though it is farthest.
  Place(Block(), {0.0f, 0.0f, 5.0f}, Green, 1);
  Place(Block(), {0.0f, 0.0f, -1.0f}, Red, 0);
  // Equal orders: the nearer (smaller z) is drawn last, whatever the creation order.
  Place(Block(), {-4.0f, 0.0f, -1.0f}, Red, 0);
  Place(Block(), {-4.0f, 0.0f, 2.0f}, Green, 0);
  PixelBuffer frame = Draw();
  EXPECT_EQ(PixelAt(frame, 45, 80), GreenPixel);
  EXPECT_EQ(PixelAt(frame, 45 - 32, 80), RedPixel);
}

// Equal sorting order and depth: the sprite registered last is drawn last; a
// sprite enabled again registers anew.
TEST_F(RenderTest, EqualKeysKeepRegistrationOrder) {
  MakeCamera();
  SpriteRenderer& red = Place(Block(), {0.0f, 0.0f, 1.0f}, Red);
  SpriteRenderer& green = Place(Block(), {0.0f, 0.0f, 1.0f}, Green);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), GreenPixel);
  red.SetEnabled(false);
  red.SetEnabled(true);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), RedPixel);
  green.gameObject().SetActive(false);
  green.gameObject().SetActive(true);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), GreenPixel);
}

// Sprites whose depth is not a number are not drawn, and do not upset the order
// of the others (enough sprites for a full sort, not just an insertion pass).
TEST_F(RenderTest, NanDepthsDoNotUpsetTheOrder) {
  MakeCamera();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 40; ++i) {
    bool broken = i % 3 == 1;
    bool nearest = i == 21;  // of sorting order 1, the highest
    float z = broken ? nan : nearest ? -2.0f : static_cast<float>(i % 7);
    Place(Block(), {0.0f, 0.0f, z}, nearest ? Green : Red, i % 2);
  }
  Place(Block(), {0.0f, 0.0f, nan}, Red, 0);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), GreenPixel) << "the nearest of the highest sorting order is on top";
}

TEST_F(RenderTest, OnlyEnabledSpritesOnActiveObjectsAreDrawn) {
  MakeCamera();
  SpriteRenderer& sprite = Place(Block(), {0.0f, 0.0f, 0.0f}, Red);
  EXPECT_EQ(RenderSystem::Get().DrawableCount(), 1u);
  sprite.SetEnabled(false);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), BluePixel);
  sprite.SetEnabled(true);
  sprite.gameObject().SetActive(false);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), BluePixel);
  sprite.gameObject().SetActive(true);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), RedPixel);
  sprite.SetColor(Color{1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(PixelAt(Draw(), 45, 80), BluePixel) << "fully transparent";
  GameObject::Destroy(sprite.gameObject());
  Step();
  EXPECT_EQ(RenderSystem::Get().DrawableCount(), 0u);
}

TEST_F(RenderTest, WithoutACameraTheFrameIsBlackAndTheWorldUndrawn) {
  Place(Block(), {0.0f, 0.0f, 0.0f}, Red);
  PixelBuffer frame = Draw();
  EXPECT_EQ(PixelAt(frame, 45, 80), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(RenderSystem::Get().FramesDrawn(), 1u);
}

TEST_F(RenderTest, TransformPlacesRotatesScalesAndFlips) {
  MakeCamera();
  // Left half red, right half green, 2 x 2 units.
  SpriteRenderer& sprite = Place(Block(4, 4, RedPixel, GreenPixel), {0.0f, 0.0f, 0.0f}, Color::White());
  PixelBuffer plain = Draw();
  EXPECT_EQ(PixelAt(plain, 41, 80), RedPixel);
  EXPECT_EQ(PixelAt(plain, 49, 80), GreenPixel);

  sprite.SetFlipX(true);
  PixelBuffer flipped = Draw();
  EXPECT_EQ(PixelAt(flipped, 41, 80), GreenPixel);
  EXPECT_EQ(PixelAt(flipped, 49, 80), RedPixel);
  sprite.SetFlipX(false);

  // A quarter turn counter-clockwise: the left half ends up at the bottom (canvas y down).
  sprite.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  PixelBuffer turned = Draw();
  EXPECT_EQ(PixelAt(turned, 45, 84), RedPixel);
  EXPECT_EQ(PixelAt(turned, 45, 76), GreenPixel);
  sprite.transform().SetLocalEulerAngles({});

  // Scaled three times: 6 units = 48 pixels wide.
  sprite.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
  PixelBuffer scaled = Draw();
  EXPECT_EQ(PixelAt(scaled, 23, 80), RedPixel);
  EXPECT_EQ(PixelAt(scaled, 67, 80), GreenPixel);
  EXPECT_EQ(PixelAt(scaled, 19, 80), BluePixel);

  // Behind the camera: nothing.
  sprite.transform().SetPosition({0.0f, 0.0f, -20.0f});
  EXPECT_EQ(PixelAt(Draw(), 45, 80), BluePixel);
}

TEST_F(RenderTest, SpritesMoveToANewRenderer) {
  MakeCamera();
  Place(Block(), {0.0f, 0.0f, 0.0f}, Red);
  EXPECT_EQ(PixelAt(Draw(), 45, 80), RedPixel);
  // The front end swaps its renderer (the old one and its textures go away).
  auto replacement = SdlRenderer::Offscreen(Width, Height);
  RenderSystem::Get().SetRenderer(replacement.get());
  Step();
  EXPECT_EQ(PixelAt(replacement->ReadPixels(), 45, 80), RedPixel);
  RenderSystem::Get().SetRenderer(&renderer());
}

TEST_F(RenderTest, NoRendererNoFrame) {
  MakeCamera();
  RenderSystem::Get().SetRenderer(nullptr);
  Step(3);
  EXPECT_EQ(RenderSystem::Get().FramesDrawn(), 0u);
}

// In the software renderer a sprite that holds its size and tint is drawn from a
// picture prepared at that size and tint: the frame looks as it did when drawn
// directly, one texture is made for it, and a sprite that keeps changing size
// stops being prepared after a few tries, so steady frames make no textures.
TEST_F(RenderTest, StillSpritesDrawPreparedPicturesThatLookTheSame) {
  MakeCamera();
  const Color tint{1.0f, 0.5f, 0.25f, 0.75f};
  SpriteRenderer& sprite = Place(Block(4, 4, RedPixel, GreenPixel), {0.0f, 0.0f, 0.0f}, tint);
  sprite.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
  PixelBuffer direct = Draw();
  const std::size_t texturesBefore = renderer().LiveTextureCount();
  PixelBuffer prepared;
  for (int i = 0; i <= PreparedPicture::kStillFrames; ++i) prepared = Draw();
  EXPECT_EQ(renderer().LiveTextureCount(), texturesBefore + 1) << "the prepared picture";
  for (int y = 60; y < 100; y += 3)
    for (int x = 15; x < 75; x += 3)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(PixelAt(prepared, x, y)[c], PixelAt(direct, x, y)[c], 2) << x << "," << y;

  int size = 3;
  for (int pulse = 0; pulse < 2 * PreparedPicture::kMostRemakes + 2; ++pulse) {
    size = size == 3 ? 4 : 3;
    sprite.transform().SetLocalScale({static_cast<float>(size), static_cast<float>(size), 1.0f});
    for (int i = 0; i <= PreparedPicture::kStillFrames; ++i) Draw();
  }
  const std::size_t texturesSettled = renderer().LiveTextureCount();
  sprite.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  for (int i = 0; i <= 2 * PreparedPicture::kStillFrames; ++i) Draw();
  EXPECT_LE(renderer().LiveTextureCount(), texturesSettled) << "given up: drawn directly, nothing new made";
  EXPECT_EQ(PixelAt(Draw(), 31, 80), PixelAt(direct, 31, 80)) << "still drawn";
}
