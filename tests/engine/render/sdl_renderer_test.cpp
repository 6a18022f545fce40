// The software back end: textures in and out, plain geometry, clipping, the
// canvas area inside a larger target, and texture lifetime across renderers.
#include <vector>

#include "engine/core/log.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/quad_batch.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// A w x h picture whose every pixel differs: r = x * 40, g = y * 40, b = 200, a = 255.
std::vector<std::uint8_t> Gradient(int w, int h) {
  // Pixels go in row by row from the top, four bytes each. A channel fits its byte up to a
  // coordinate of 6 (240); 7 would wrap to 24, so pictures must stay within 7 x 7 for the steps to
  // keep rising.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 200, 255});
  return rgba;
}

// Stretches the whole texture over the rectangle, or fills it with plain colour when the texture
// is null. Each call has a QuadBatch of its own, so any joining of draws that the tests count
// happens in the renderer and not in the batch.
void DrawRect(Renderer& renderer, const Texture* texture, Rect rect, Color color = Color::White()) {
  QuadBatch batch(1);
  batch.AddRect(rect, {0.0f, 0.0f, 1.0f, 1.0f}, color);
  batch.Draw(renderer, texture);
}

}  // namespace

TEST(SdlRendererTest, TexturePixelsComeBackThroughReadPixels) {
  auto renderer = SdlRenderer::Offscreen(16, 12);
  auto rgba = Gradient(5, 4);
  TextureRef texture = renderer->CreateTexture(5, 4, rgba.data());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 5);
  EXPECT_EQ(texture->Height(), 4);

  renderer->BeginFrame(Color::Black());
  // The rectangle has the texture's own size and whole-number corners, so each texel covers
  // exactly one pixel: columns 3..7 and rows 2..5.
  DrawRect(*renderer, texture.get(), {3.0f, 2.0f, 5.0f, 4.0f});
  renderer->EndFrame();
  PixelBuffer frame = renderer->ReadPixels();
  ASSERT_EQ(frame.width, 16);
  ASSERT_EQ(frame.height, 12);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(PixelAt(frame, 3 + x, 2 + y),
                (Rgba{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 200, 255}))
          << "texel " << x << "," << y;
  // One pixel left of the picture and one pixel right of it, to catch a quad that is shifted or
  // too wide.
  EXPECT_EQ(PixelAt(frame, 2, 2), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 8, 5), (Rgba{0, 0, 0, 255}));
}

TEST(SdlRendererTest, TintAndAlphaBlendOverTheBackground) {
  auto renderer = SdlRenderer::Offscreen(8, 8);
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  TextureRef texture = renderer->CreateTexture(4, 4, white.data());
  renderer->BeginFrame(Color{0.0f, 0.0f, 1.0f, 1.0f});
  DrawRect(*renderer, texture.get(), {0.0f, 0.0f, 4.0f, 8.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
  // Half-transparent red over opaque blue gives 255 * 0.5 in both channels, about 128 and 127, and
  // the frame stays opaque.
  DrawRect(*renderer, texture.get(), {4.0f, 0.0f, 4.0f, 8.0f}, Color{1.0f, 0.0f, 0.0f, 0.5f});
  renderer->EndFrame();
  PixelBuffer frame = renderer->ReadPixels();
  EXPECT_TRUE(Near(PixelAt(frame, 1, 1), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 6, 6), {128, 0, 127, 255}, 3)) << int{PixelAt(frame, 6, 6)[0]};
}

TEST(SdlRendererTest, PlainGeometryAndClipping) {
  auto renderer = SdlRenderer::Offscreen(20, 20);
  renderer->BeginFrame(Color::Black());
  renderer->SetClipRect(Rect{0.0f, 0.0f, 10.0f, 20.0f});
  // The rectangle covers the whole canvas, so only the clip can keep the right half black.
  DrawRect(*renderer, nullptr, {0.0f, 0.0f, 20.0f, 20.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f});
  renderer->ClearClipRect();
  // This strip crosses x = 10, the old clip edge, so red at x = 15 shows that the limit is gone.
  DrawRect(*renderer, nullptr, {0.0f, 15.0f, 20.0f, 5.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
  renderer->SetClipRect(Rect{});  // an empty rectangle lifts the limit
  renderer->EndFrame();
  PixelBuffer frame = renderer->ReadPixels();
  EXPECT_EQ(PixelAt(frame, 5, 5), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 15, 5), (Rgba{0, 0, 0, 255})) << "outside the clip rectangle";
  EXPECT_EQ(PixelAt(frame, 15, 17), (Rgba{255, 0, 0, 255})) << "after the clip was lifted";
}

TEST(SdlRendererTest, CanvasAreaIsWhatIsDrawnAndRead) {
  auto renderer = SdlRenderer::Offscreen(30, 20);
  // The canvas is a 10 x 10 window whose corner lies at (10, 5) of the 30 x 20 target; the output
  // size then reports the window, not the target.
  renderer->SetCanvasArea(10, 5, 10, 10);
  EXPECT_EQ(renderer->OutputWidth(), 10);
  EXPECT_EQ(renderer->OutputHeight(), 10);
  renderer->BeginFrame(Color{1.0f, 1.0f, 1.0f, 1.0f});
  DrawRect(*renderer, nullptr, {0.0f, 0.0f, 2.0f, 2.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
  renderer->SetClipRect(Rect{8.0f, 8.0f, 2.0f, 2.0f});  // canvas-relative too
  // The blue fill spans the whole canvas but shows only at 8..9 on both axes, so the pixel at (7,
  // 9) stays white.
  DrawRect(*renderer, nullptr, {0.0f, 0.0f, 10.0f, 10.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f});
  renderer->EndFrame();
  PixelBuffer canvas = renderer->ReadPixels();
  ASSERT_EQ(canvas.width, 10);
  EXPECT_EQ(PixelAt(canvas, 0, 0), (Rgba{255, 0, 0, 255})) << "drawing is relative to the canvas";
  EXPECT_EQ(PixelAt(canvas, 5, 5), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(canvas, 9, 9), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(canvas, 7, 9), (Rgba{255, 255, 255, 255}));

  // Widening the area after the frame has ended lets ReadPixels see the bars without drawing
  // again. Canvas points now appear moved by (10, 5): (0, 0) at (10, 5), (5, 5) at (15, 10) and
  // (9, 9) at (19, 14).
  renderer->SetCanvasArea(0, 0, 30, 20);
  PixelBuffer whole = renderer->ReadPixels();
  EXPECT_EQ(PixelAt(whole, 2, 2), (Rgba{0, 0, 0, 255})) << "letterbox bars are black";
  EXPECT_EQ(PixelAt(whole, 10, 5), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(whole, 15, 10), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(whole, 19, 14), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(whole, 21, 14), (Rgba{0, 0, 0, 255}));
}

TEST(SdlRendererTest, TexturesOutlivingTheirRendererAreHarmless) {
  auto first = SdlRenderer::Offscreen(4, 4);
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  TextureRef kept = first->CreateTexture(2, 2, red.data());
  TextureRef dropped = first->CreateTexture(2, 2, red.data());
  EXPECT_EQ(first->LiveTextureCount(), 2u);
  // Letting go of the last reference frees the texture, and the renderer's count follows.
  dropped.reset();
  EXPECT_EQ(first->LiveTextureCount(), 1u);
  ASSERT_TRUE(kept->Valid());
  // Destroying the renderer takes its textures with it. The reference still held turns into a
  // shell that keeps its size but is no longer valid.
  first.reset();
  EXPECT_FALSE(kept->Valid());
  EXPECT_EQ(kept->Width(), 2) << "the shell still answers";

  // Drawing the shell, or another renderer's texture, draws nothing (and does not crash).
  auto second = SdlRenderer::Offscreen(4, 4);
  auto third = SdlRenderer::Offscreen(4, 4);
  // Unlike the shell, this texture is still valid when drawn, because its renderer lives on; it is
  // refused only for belonging to another one.
  TextureRef foreign = third->CreateTexture(2, 2, red.data());
  second->BeginFrame(Color::Black());
  DrawRect(*second, kept.get(), {0.0f, 0.0f, 4.0f, 4.0f});
  DrawRect(*second, foreign.get(), {0.0f, 0.0f, 4.0f, 4.0f});
  second->EndFrame();
  EXPECT_EQ(PixelAt(second->ReadPixels(), 1, 1), (Rgba{0, 0, 0, 255}));
  kept.reset();  // freeing the shell after its renderer is fine too
}

TEST(SdlRendererTest, RefusesBadTextures) {
  // No fixture sets up a quiet engine for this test, so the console echo is turned off by hand.
  Log::SetConsoleEcho(false);
  auto renderer = SdlRenderer::Offscreen(4, 4);
  const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
  EXPECT_EQ(renderer->CreateTexture(0, 1, pixel.data()), nullptr);
  EXPECT_EQ(renderer->CreateTexture(1, 1, nullptr), nullptr);
  // The buffer holds a single pixel, so the width must be refused before any pixels are read.
  EXPECT_EQ(renderer->CreateTexture(100000, 1, pixel.data()), nullptr);
  // A renderer without a size is an exception, whereas a bad texture is just a null reference.
  EXPECT_THROW(SdlRenderer::Offscreen(0, 10), std::runtime_error);
}

// Draws in a row with one texture go to SDL as one call; a change of texture, of
// the clip or the end of the frame closes the call, and what was drawn later
// still covers what was drawn before.
TEST(SdlRendererTest, ConsecutiveDrawsOfOneTextureAreOneCallInDrawingOrder) {
  auto renderer = SdlRenderer::Offscreen(12, 4);
  const std::vector<std::uint8_t> white(4, 255);
  // Both textures are one white pixel, so they look alike and differ only in identity. What splits
  // the calls is thus the change of texture, and the tint tells which draw is on top.
  TextureRef a = renderer->CreateTexture(1, 1, white.data());
  TextureRef b = renderer->CreateTexture(1, 1, white.data());
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* what;
    std::vector<const Texture*> textures;  // one 4-pixel-wide rect each, every one over the same pixels 4..7
    bool clipBetween;
    int calls;
  };
  // All draws overlap on pixels 4..7, so a return to the first texture cannot slip back under the
  // one between: a, b, a needs 3 calls. Plain colour counts as a texture of its own. With the clip
  // set before the second draw, the first stands alone and the other two share a call, making 2.
  const Case cases[] = {
      {"one texture", {a.get(), a.get(), a.get()}, false, 1},
      {"texture, other, back", {a.get(), b.get(), a.get()}, false, 3},
      {"plain colour between", {a.get(), nullptr, a.get()}, false, 3},
      {"clip set between", {a.get(), a.get(), a.get()}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(Color::Black());
    const Color colours[] = {red, green, blue};
    for (std::size_t i = 0; i < c.textures.size(); ++i) {
      // The clip covers the whole target, so no pixel changes; setting it is enough to close the
      // call.
      if (c.clipBetween && i == 1) renderer->SetClipRect({0.0f, 0.0f, 12.0f, 4.0f});
      DrawRect(*renderer, c.textures[i], {4.0f, 0.0f, 4.0f, 4.0f}, colours[i]);
      // A one-pixel marker away from the shared area, at x = 0, 1 and 2 + 7 = 9, shows that each
      // draw keeps its own colour even when the three go out as one call.
      DrawRect(*renderer, c.textures[i], {static_cast<float>(i) + (i == 2 ? 7.0f : 0.0f), 0.0f, 1.0f, 4.0f},
               colours[i]);
    }
    renderer->EndFrame();
    // Read after EndFrame, since the last open call is closed only there.
    EXPECT_EQ(renderer->GeometryCallsLastFrame(), c.calls);
    PixelBuffer frame = renderer->ReadPixels();
    EXPECT_EQ(PixelAt(frame, 5, 1), (Rgba{0, 0, 255, 255})) << "the last draw is on top";
    EXPECT_EQ(PixelAt(frame, 0, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(frame, 9, 1), (Rgba{0, 0, 255, 255}));
  }
}

// A draw goes back to the last batch of its texture and clip only past draws
// that cover none of its pixels, so every pixel shows its draws in their order;
// a clip hiding a draw whole leaves it out.
TEST(SdlRendererTest, ADrawJoinsAnEarlierBatchOnlyPastDrawsItDoesNotOverlap) {
  auto renderer = SdlRenderer::Offscreen(16, 4);
  const std::vector<std::uint8_t> white(4, 255);
  TextureRef a = renderer->CreateTexture(1, 1, white.data());
  TextureRef b = renderer->CreateTexture(1, 1, white.data());
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* what;
    Rect third;  // a's second draw, after a red a at 0..4 and a green b at 4..8
    bool clipThird;
    int calls;
    int blueFrom, blueTo;  // the pixels of row 1 that end blue
  };
  // b covers pixels 4..7. A third draw at 10 or 8 shares none of them and joins the first a,
  // making 2 calls; one at 6 shares pixels 6 and 7 and needs a third call to stay on top. One at 2
  // overlaps only its own batch, where later quads already draw over earlier ones.
  const Case cases[] = {
      {"apart from b: joins the first call", {10.0f, 0.0f, 4.0f, 4.0f}, false, 2, 10, 14},
      {"sharing b's edge: joins", {8.0f, 0.0f, 4.0f, 4.0f}, false, 2, 8, 12},
      {"over b: a call of its own, on top", {6.0f, 0.0f, 4.0f, 4.0f}, false, 3, 6, 10},
      {"over the first a only: joins, on top of it", {2.0f, 0.0f, 2.0f, 4.0f}, false, 2, 2, 4},
      {"under another clip: a call of its own", {10.0f, 0.0f, 4.0f, 4.0f}, true, 3, 10, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(Color::Black());
    DrawRect(*renderer, a.get(), {0.0f, 0.0f, 4.0f, 4.0f}, red);
    DrawRect(*renderer, b.get(), {4.0f, 0.0f, 4.0f, 4.0f}, green);
    // This clip hides nothing, yet a batch belongs to one clip, so the draw may not join the one
    // made without it.
    if (c.clipThird) renderer->SetClipRect({0.0f, 0.0f, 16.0f, 4.0f});
    DrawRect(*renderer, a.get(), c.third, blue);
    renderer->EndFrame();
    EXPECT_EQ(renderer->GeometryCallsLastFrame(), c.calls);
    PixelBuffer frame = renderer->ReadPixels();
    for (int x = 0; x < 16; ++x) {
      // Built up in drawing order, the later colour replacing the earlier. With the third draw at
      // 6..10, x = 5 stays green while x = 6 turns from green to blue.
      Rgba expected{0, 0, 0, 255};
      if (x < 4) expected = Rgba{255, 0, 0, 255};
      if (x >= 4 && x < 8) expected = Rgba{0, 255, 0, 255};
      if (x >= c.blueFrom && x < c.blueTo) expected = Rgba{0, 0, 255, 255};
      EXPECT_EQ(PixelAt(frame, x, 1), expected) << "x " << x;
    }
  }
}

TEST(SdlRendererTest, ADrawThatChangesNoPixelMakesNoCall) {
  auto renderer = SdlRenderer::Offscreen(16, 4);
  const std::vector<std::uint8_t> white(4, 255);
  TextureRef a = renderer->CreateTexture(1, 1, white.data());
  const Color red{1, 0, 0, 1}, clear{1, 0, 0, 0};
  struct Case {
    const char* what;
    const Texture* texture;
    Rect rect;
    Color color;
  };
  // The clip ends at x = 8 and a rectangle starting there shares its edge but no pixel. Zero alpha
  // leaves the background as it was, with or without a texture.
  const Case hidden[] = {
      {"only touching the clip's edge", a.get(), {8.0f, 0.0f, 4.0f, 4.0f}, red},
      {"wholly transparent", a.get(), {2.0f, 0.0f, 4.0f, 4.0f}, clear},
      {"plain and wholly transparent", nullptr, {2.0f, 0.0f, 4.0f, 4.0f}, clear},
  };
  for (const Case& c : hidden) {
    SCOPED_TRACE(c.what);
    renderer->BeginFrame(Color::Black());
    renderer->SetClipRect({0.0f, 0.0f, 8.0f, 4.0f});
    DrawRect(*renderer, c.texture, c.rect, c.color);
    renderer->EndFrame();
    EXPECT_EQ(renderer->GeometryCallsLastFrame(), 0);
    // Pixel 3 lies inside the clip and inside both transparent rectangles, so a draw that wrongly
    // left a mark would show here.
    EXPECT_EQ(PixelAt(renderer->ReadPixels(), 3, 1), (Rgba{0, 0, 0, 255}));
  }
  renderer->BeginFrame(Color::Black());
  renderer->SetClipRect({0.0f, 0.0f, 8.0f, 4.0f});
  // The counterpart to the cases above: 6..10 reaches past the clip but still owns pixels 6 and 7,
  // so it must not be dropped.
  DrawRect(*renderer, a.get(), {6.0f, 0.0f, 4.0f, 4.0f}, red);
  renderer->EndFrame();
  EXPECT_EQ(renderer->GeometryCallsLastFrame(), 1);
  PixelBuffer frame = renderer->ReadPixels();
  EXPECT_EQ(PixelAt(frame, 7, 1), (Rgba{255, 0, 0, 255})) << "inside the clip";
  EXPECT_EQ(PixelAt(frame, 8, 1), (Rgba{0, 0, 0, 255})) << "cut by the clip";
}

// Text on one atlas switches between white and coloured runs in one draw; in
// software each kind of tint is drawn from a copy of the texture, and the copies
// must show the texture's pixels, also after the texture changes.
TEST(SdlRendererTest, WhiteAndTintedRunsOfOneTextureShowItsCurrentPixels) {
  auto renderer = SdlRenderer::Offscreen(20, 4);
  const Color white = Color::White(), red{1, 0, 0, 1}, faint{1, 1, 1, 0.5f};
  // Three kinds of tint in five runs: opaque white, red, and white at half alpha. White and red
  // come back after another kind, which is what tests the joining.
  const Color runs[] = {white, red, white, faint, red};
  auto rgba = Gradient(4, 4);
  TextureRef texture = renderer->CreateTexture(4, 4, rgba.data());
  ASSERT_TRUE(texture);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first pixels" : "after an update");
    if (round == 1) {
      for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 2] = 100;  // blue 200 -> 100
      // The first round has already drawn with every tint, so any copy made then holds the old
      // blue and must not be used again.
      renderer->UpdateTexture(*texture, rgba.data());
    }
    renderer->BeginFrame(Color::Black());
    QuadBatch batch(5);
    // Each run shows the whole 4 x 4 texture at its own size, so pixel x of a run is texel x. The
    // runs touch but do not overlap, which lets a later run join an earlier call of its kind.
    for (int i = 0; i < 5; ++i) batch.AddRect({static_cast<float>(i * 4), 0.0f, 4.0f, 4.0f}, {0, 0, 1, 1}, runs[i]);
    batch.Draw(*renderer, texture.get());
    renderer->EndFrame();
    EXPECT_EQ(renderer->GeometryCallsLastFrame(), 3) << "one call per kind of tint: the runs lie side by side";
    PixelBuffer frame = renderer->ReadPixels();
    const std::uint8_t blue = round == 0 ? 200 : 100;
    for (int x = 0; x < 4; ++x) {
      // Only row 1 is checked, so green is 1 * 40 throughout while red climbs from 0 to 120.
      const auto r = static_cast<std::uint8_t>(x * 40), g = static_cast<std::uint8_t>(40);
      EXPECT_EQ(PixelAt(frame, x, 1), (Rgba{r, g, blue, 255})) << "white, x " << x;
      EXPECT_EQ(PixelAt(frame, 4 + x, 1), (Rgba{r, 0, 0, 255})) << "red, x " << x;
      EXPECT_EQ(PixelAt(frame, 8 + x, 1), (Rgba{r, g, blue, 255})) << "white again, x " << x;
      // Half alpha over black halves each channel: green 40 becomes 20, and blue 200 becomes 100,
      // or 50 after the update. The tolerance of 2 takes up the rounding.
      EXPECT_TRUE(Near(PixelAt(frame, 12 + x, 1),
                       {static_cast<std::uint8_t>(r / 2), 20, static_cast<std::uint8_t>(blue / 2), 255}, 2))
          << "half alpha, x " << x;
      EXPECT_EQ(PixelAt(frame, 16 + x, 1), (Rgba{r, 0, 0, 255})) << "red again, x " << x;
    }
  }
}
