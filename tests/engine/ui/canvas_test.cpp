// Canvases: scaling to the screen, anchors and pivots, drawing order and masks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/recording_renderer.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;
using ui_test::RecordingRenderer;

// Lays out and draws small canvases and compares rectangles, draw order and clips with values
// worked out by hand. Layout tests set a screen size and update the canvases, then read sizes in
// canvas units and corners in world space. Drawing tests collect draw calls in a
// RecordingRenderer, either through the RenderSystem during a Step or by calling Canvas::Draw
// directly. MakeScaledCanvas adds a scaler with a 540 x 960 reference; canvases from plain
// MakeCanvas have one unit per pixel.
class CanvasTest : public ui_test::UiTest {
 protected:
  Canvas& MakeScaledCanvas() {
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({540.0f, 960.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
  }
};

// The factor is 2 ^ lerp(log2(width / 540), log2(height / 960), match). For 1080 x 960 at 0.5 this
// gives about 1.414, where a plain average of the ratios 2 and 1 would give 1.5. A zero width has
// no finite logarithm, so it needs its own answer of 1.
TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
  CanvasScaler scaler;
  scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({540.0f, 960.0f});
  struct Case {
    float width, height, match, factor;
  };
  const Case cases[] = {
      {540, 960, 0.5f, 1.0f},
      {1080, 1920, 0.5f, 2.0f},
      {1080, 960, 0.0f, 2.0f},           // width only
      {1080, 960, 1.0f, 1.0f},           // height only
      {1080, 960, 0.5f, std::sqrt(2.0f)},  // 2 ^ lerp(1, 0, 0.5)
      {0, 960, 0.5f, 1.0f},              // no screen yet: no scaling
  };
  for (const Case& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.factor, 1e-5f) << c.width << "x" << c.height;
  }
  // In this mode the screen size passed in has no effect.
  scaler.SetScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.SetConstantScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(1080, 1920), 1.5f);
}

TEST_F(CanvasTest, AnchorsAndPivotsPlaceRectanglesAtBothScreenSizes) {
  Canvas& canvas = MakeScaledCanvas();
  // Stretched across the top with margins: 20 in from the sides, 100 high, 10 below the top.
  RectTransform& bar = *GameObject::CreateUI("Bar", &canvas.transform()).rectTransform();
  // The anchors span the full width, so the size delta is added to it: 540 - 40 = 500. Vertically
  // they coincide, so the height is the delta itself, 100. The top pivot sits 10 below 960, which
  // puts the bar at y 850 to 950 and x 20 to 520.
  bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar.SetPivot({0.5f, 1.0f});
  bar.SetSizeDelta({-40.0f, 100.0f});
  bar.SetAnchoredPosition({0.0f, -10.0f});
  // A point anchor at the bottom-right corner, pivot at its own bottom-right.
  RectTransform& badge = *GameObject::CreateUI("Badge", &canvas.transform()).rectTransform();
  // The pivot lands at (540 - 5, 5) and the rectangle grows left and up from it: x 475 to 535, y 5
  // to 35.
  badge.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  badge.SetPivot({1.0f, 0.0f});
  badge.SetSizeDelta({60.0f, 30.0f});
  badge.SetAnchoredPosition({-5.0f, 5.0f});

  // Doubling the screen doubles the scale factor, so sizes in canvas units stay the same while the
  // world corners double.
  for (int scale : {1, 2}) {
    Screen::SetSize(540 * scale, 960 * scale);
    // Lays out at once, without a frame; otherwise the sizes read below could still belong to the
    // old screen.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), static_cast<float>(scale));
    EXPECT_EQ(canvas.rectTransform()->Size(), (Vector2{540.0f, 960.0f}));
    EXPECT_EQ(bar.Size(), (Vector2{500.0f, 100.0f}));
    EXPECT_EQ(badge.Size(), (Vector2{60.0f, 30.0f}));
    // World space of an overlay canvas is screen pixels.
    auto barCorners = bar.GetWorldCorners();
    float s = static_cast<float>(scale);
    EXPECT_EQ(barCorners[0].xy(), (Vector2{20.0f * s, 850.0f * s}));  // bottom-left
    EXPECT_EQ(barCorners[2].xy(), (Vector2{520.0f * s, 950.0f * s}));  // top-right
    auto badgeCorners = badge.GetWorldCorners();
    EXPECT_EQ(badgeCorners[0].xy(), (Vector2{475.0f * s, 5.0f * s}));
    EXPECT_EQ(badgeCorners[2].xy(), (Vector2{535.0f * s, 35.0f * s}));
  }
}

TEST_F(CanvasTest, OverlayRootFollowsTheScreenEveryFrame) {
  Canvas& canvas = MakeCanvas();
  Screen::SetSize(800, 600);
  Step();
  EXPECT_EQ(canvas.rectTransform()->Size(), (Vector2{800.0f, 600.0f}));
  // The root's position is the middle of the screen: 800 / 2 and 600 / 2.
  EXPECT_EQ(canvas.transform().Position(), (Vector3{400.0f, 300.0f, 0.0f}));
}

TEST_F(CanvasTest, DrawsInHierarchyOrderAndSkipsWhatIsOff) {
  Canvas& canvas = MakeCanvas();
  RecordingRenderer renderer(540, 960);
  // The render system is given a pointer to a local, so it must be reset to null before this test
  // returns.
  RenderSystem::Get().SetRenderer(&renderer);
  Image& back = MakeImage(canvas.transform(), "Back", {0.0f, 0.0f}, {300.0f, 300.0f});
  Image& child = MakeImage(back.transform(), "Child", {0.0f, 0.0f}, {10.0f, 10.0f});
  Image& front = MakeImage(canvas.transform(), "Front", {0.0f, 0.0f}, {20.0f, 20.0f});
  Image& hidden = MakeImage(canvas.transform(), "Hidden", {0.0f, 0.0f}, {30.0f, 30.0f});
  Image& disabled = MakeImage(canvas.transform(), "Disabled", {0.0f, 0.0f}, {40.0f, 40.0f});
  hidden.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  Step();
  // Each image has its own width, so the list of widths tells which images were drawn and in what
  // order.
  auto widths = [&] {
    std::vector<float> out;
    for (const auto& draw : renderer.draws) out.push_back(RecordingRenderer::Bounds(draw).width);
    return out;
  };
  // A parent is drawn before its children, and its whole subtree before the next sibling: Back,
  // Child, Front. The inactive and the disabled image are missing.
  EXPECT_EQ(widths(), (std::vector<float>{300.0f, 10.0f, 20.0f}));

  // Sibling order is drawing order.
  front.transform().SetAsFirstSibling();
  Step();
  EXPECT_EQ(widths(), (std::vector<float>{20.0f, 300.0f, 10.0f}));
  (void)child;
  RenderSystem::Get().SetRenderer(nullptr);
}

TEST_F(CanvasTest, RectMaskClipsDescendants) {
  Canvas& canvas = MakeCanvas();
  RectTransform& viewport = MakeRect(canvas.transform(), "Viewport", {0.0f, 0.0f}, {100.0f, 50.0f});
  viewport.gameObject().AddComponent<RectMask>();
  Image& row = MakeImage(viewport, "Row", {0.0f, 0.0f}, {300.0f, 20.0f});
  RectTransform& inner = MakeRect(viewport, "Inner", {40.0f, 0.0f}, {40.0f, 40.0f});
  inner.gameObject().AddComponent<RectMask>();
  Image& cell = MakeImage(inner, "Cell", {0.0f, 0.0f}, {10.0f, 10.0f});
  Image& after = MakeImage(canvas.transform(), "After", {0.0f, 0.0f}, {10.0f, 10.0f});
  (void)row, (void)cell, (void)after;

  RecordingRenderer renderer(540, 960);
  // No Step runs here, so the frame has to be begun by hand before drawing.
  renderer.BeginFrame(Color::Black());
  canvas.Draw(renderer, DrawContext{nullptr, 540, 960});
  // Stops the test if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(renderer.draws.size(), 3u);
  ASSERT_TRUE(renderer.draws[0].clip.has_value());
  // The viewport is centred on (270, 480): 270 - 50 = 220 and 480 - 25 = 455. The row is 300 wide,
  // so it does need the clip.
  EXPECT_EQ(*renderer.draws[0].clip, (Rect{220.0f, 455.0f, 100.0f, 50.0f}));
  // Nested masks clip to their overlap (the inner one sticks out on the right).
  ASSERT_TRUE(renderer.draws[1].clip.has_value());
  // The inner mask covers x 290 to 330, but the outer one ends at 320, so 30 of its 40 units
  // remain. In height it lies wholly inside.
  EXPECT_EQ(*renderer.draws[1].clip, (Rect{290.0f, 460.0f, 30.0f, 40.0f}));
  // Drawn after the masked subtree but outside it, so the clip must not carry over to it.
  EXPECT_FALSE(renderer.draws[2].clip.has_value());
}

TEST_F(CanvasTest, WorldSpaceCanvasDrawsThroughTheCamera) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});

  Canvas& canvas = MakeCanvas("Panel");
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  RectTransform& root = *canvas.rectTransform();
  root.SetSizeDelta({200.0f, 100.0f});
  // 200 x 100 units at 0.01 make a panel of 2 x 1 in the world. Centred on x = 1, it covers x 0 to
  // 2 and y -0.5 to 0.5, the corners projected below.
  root.SetLocalScale({0.01f, 0.01f, 1.0f});
  root.transform().SetPosition({1.0f, 0.0f, 0.0f});
  Image& image = MakeImage(root, "Fill", {0.0f, 0.0f}, {200.0f, 100.0f});
  (void)image;

  RecordingRenderer renderer(540, 960);
  DrawContext context{&camera, 540, 960};
  renderer.BeginFrame(Color::Black());
  canvas.Draw(renderer, context);
  ASSERT_EQ(renderer.draws.size(), 1u);
  Rect bounds = RecordingRenderer::Bounds(renderer.draws[0]);
  Vector2 topLeft = context.WorldToCanvas({0.0f, 0.5f, 0.0f});
  Vector2 bottomRight = context.WorldToCanvas({2.0f, -0.5f, 0.0f});
  // The corners come from projection arithmetic in floats, so they are compared within a
  // thousandth of a pixel.
  EXPECT_NEAR(bounds.x, topLeft.x, 1e-3f);
  EXPECT_NEAR(bounds.y, topLeft.y, 1e-3f);
  EXPECT_NEAR(bounds.x + bounds.width, bottomRight.x, 1e-3f);
  EXPECT_NEAR(bounds.y + bounds.height, bottomRight.y, 1e-3f);
  EXPECT_EQ(canvas.Space(), DrawSpace::World);
}

}  // namespace
