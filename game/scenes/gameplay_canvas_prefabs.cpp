/*
 * Builds the strikes panel, the score panel and the backdrop of skyline and lines, painting their
 * pictures in code. Build makes the objects and returns references to what its caller goes on to
 * use. For each panel, BuildPanel makes the world-space canvas and its border, BuildTitles adds
 * the titles and the tracking bar, and the panel's own method adds the marks or the score and
 * multiplier, storing what it makes in GamePlayCanvas fields. The border picture and the live
 * images over it are placed from the same layout constants, so a constant changed for one must
 * serve both.
 */
#include "game/scenes/gameplay_canvas_prefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/pixel_buffer.h"
#include "engine/math/mathf.h"
#include "engine/render/shape_canvas.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"

namespace game {

using namespace engine;

namespace {

using CanvasType = GamePlayCanvas::GameplayCanvasType;

// Panel layout in canvas units, from the panel's centre, y up.
constexpr float kHalfWidth = GameplayCanvasPrefabs::kPanelWidth * 0.5f;
constexpr float kHalfHeight = GameplayCanvasPrefabs::kPanelHeight * 0.5f;
constexpr float kInset = 24.0f;
// The inner edge of the frame uses this radius less kFrameThickness, 18 - 4 = 14, which keeps the
// frame equally thick around the corners.
constexpr float kCornerRadius = 18.0f;
constexpr float kFrameThickness = 4.0f;
constexpr float kTitleTop = kHalfHeight - 12.0f;
constexpr float kTitleHeight = 42.0f;
// The middle row: strike marks, or the score and the multiplier.
constexpr float kContentY = 14.0f;
// Marks 76 wide at a spacing of 104 leave gaps of 28 between neighbours.
constexpr float kMarkSize = 76.0f;
constexpr float kMarkSpacing = 104.0f;
constexpr float kMarkThickness = 17.0f;
constexpr float kRingDiameter = 96.0f;
// A fraction of the outer radius, not canvas units: the painted ring has an outer radius of 48 and
// an inner one of 48 * (1 - 0.24) = 36.48.
constexpr float kRingThickness = 0.24f;
// Puts the ring's right edge on the inset: its centre lies 24 + 48 = 72 units in from the panel's
// right edge.
constexpr float kRingX = kHalfWidth - kInset - kRingDiameter * 0.5f;
// The rows are packed closely. The ring spans -34 to 62, this title -79 to -37 and the bar -96 to
// -80, so raising a height or moving a centre by a few units makes neighbours overlap.
constexpr float kTrackingTitleY = -58.0f;
constexpr float kBarY = -88.0f;
constexpr float kBarHeight = 16.0f;
constexpr float kBarWidth = GameplayCanvasPrefabs::kPanelWidth - 2.0f * kInset;

constexpr float kCityPixelsPerUnit = 110.0f;
// The city's own brightness under its cycling tint: a coloured silhouette that
// stays behind the circles instead of a lit wall competing with them.
constexpr float kCityBrightness = 0.42f;
constexpr int kCityWidth = 1024;
constexpr int kCityHeight = 320;
constexpr std::uint32_t kCitySeed = 11;
// The line picture: a thin bright core with a soft halo, fading towards its ends.
constexpr int kLineWidth = 16;
constexpr int kLineHeight = 48;
constexpr float kLinePixelsPerUnit = 160.0f;

// Canvas units (centre origin, y up) to picture pixels (top-left origin, y down).
Vector2 Pixel(float x, float y) { return {x + kHalfWidth, kHalfHeight - y}; }
// Takes the centre in canvas units but returns the top-left corner in pixels, hence half the
// height is added before the y axis is flipped. Sizes carry over unchanged because the panel is
// painted at one pixel per canvas unit.
Rect PixelRect(float centreX, float centreY, float width, float height) {
  const Vector2 topLeft = Pixel(centreX - width * 0.5f, centreY + height * 0.5f);
  return {topLeft.x, topLeft.y, width, height};
}

// An X of `size` with arms `thickness` wide, square ends, as one outline (no double blend where the arms cross).
void PaintCross(ShapeCanvas& canvas, Vector2 centre, float size, float thickness, Color color) {
  // Half the side of the square the cross fills; the arms run along its diagonals into the
  // corners.
  const float e = size * 0.5f;
  // An arm's edges are lines at 45 degrees, half the thickness from its diagonal, so they meet the
  // axes at thickness / sqrt(2). For a mark of size 76 and thickness 17, e is 38 and d about 12,
  // so the notch between the upper arms is at (0, 12) and the upper right arm ends in (26, 38),
  // (38, 38), (38, 26).
  const float d = thickness / std::sqrt(2.0f);
  const std::array<Vector2, 16> outline = {{{0, d},
                                            {e - d, e},
                                            {e, e},
                                            {e, e - d},
                                            {d, 0},
                                            {e, -e + d},
                                            {e, -e},
                                            {e - d, -e},
                                            {0, -d},
                                            {-e + d, -e},
                                            {-e, -e},
                                            {-e, -e + d},
                                            {-d, 0},
                                            {-e, e - d},
                                            {-e, e},
                                            {-e + d, e}}};
  std::array<Vector2, 16> corners{};
  // Outline y is up; the picture's y runs down.
  std::transform(outline.begin(), outline.end(), corners.begin(), [&](Vector2 p) {
    return Vector2{centre.x + p.x, centre.y - p.y};
  });
  canvas.FillPolygon(corners, color);
}

// The border picture: a frame around a dark glass interior, with the empty
// places of what the panel fills in painted faintly, so that the border's fill
// draws the whole panel in and out.
PixelBuffer PaintPanel(CanvasType type) {
  const auto width = static_cast<int>(GameplayCanvasPrefabs::kPanelWidth);
  const auto height = static_cast<int>(GameplayCanvasPrefabs::kPanelHeight);
  ShapeCanvas canvas(width, height);
  const Rect whole{0, 0, GameplayCanvasPrefabs::kPanelWidth, GameplayCanvasPrefabs::kPanelHeight};
  const Rect inner{kFrameThickness, kFrameThickness, whole.width - 2 * kFrameThickness,
                   whole.height - 2 * kFrameThickness};
  const ScreenStyle& style = ScreenStyle::Current();
  canvas.FillRoundedRect(whole, kCornerRadius, style.GameplayFrameColor);
  // The frame colour is cut out of the middle before the interior is painted, otherwise a
  // translucent interior would blend with it and take on its tint.
  canvas.FillRoundedRect(inner, kCornerRadius - kFrameThickness, Color::White(), ShapeCanvas::Mode::Cut);
  canvas.FillRoundedRect(inner, kCornerRadius - kFrameThickness, style.GameplayInteriorColor);
  if (type == CanvasType::Strikes) {
    // The same three centres as BuildStrikesPanel gives its marks: -104, 0 and 104 across, at
    // kContentY. The live marks cover these troughs only while both use the same spacing and size.
    for (int i = -1; i <= 1; ++i)
      PaintCross(canvas, Pixel(static_cast<float>(i) * kMarkSpacing, kContentY), kMarkSize, kMarkThickness,
                 style.GameplayTroughColor);
  } else {
    const float outer = kRingDiameter * 0.5f;
    canvas.FillRing(Pixel(kRingX, kContentY), outer, outer * (1.0f - kRingThickness), style.GameplayTroughColor);
  }
  // Both panel types have the bar. A radius of half its height, 8, rounds the ends into half
  // circles, as in BarPicture, which is drawn over this trough.
  canvas.FillRoundedRect(PixelRect(0, kBarY, kBarWidth, kBarHeight), kBarHeight * 0.5f, style.GameplayTroughColor);
  return canvas.Finish();
}

SpriteRef PanelPicture(CanvasType type) {
  // The painter is kept for later, so it captures the type by value; a reference to the parameter
  // would dangle once this function returns.
  return Sprite::Painted(static_cast<int>(GameplayCanvasPrefabs::kPanelWidth),
                         static_cast<int>(GameplayCanvasPrefabs::kPanelHeight), [type] { return PaintPanel(type); },
                         {.name = "GameplayPanel", .pixelsPerUnit = 100.0f});
}

SpriteRef CrossPicture() {
  constexpr int size = 128;
  ShapeCanvas canvas(size, size);
  // Enlarges the mark to fill the picture while keeping its proportions: 128 / 76 is about 1.68,
  // so the arms become about 28.6 pixels thick. Shown at kMarkSize, it matches the trough in the
  // border picture.
  const float scale = static_cast<float>(size) / kMarkSize;
  // White, so that the image's tint alone sets the colour.
  PaintCross(canvas, {size * 0.5f, size * 0.5f}, kMarkSize * scale, kMarkThickness * scale, Color::White());
  return Sprite::FromPixels(canvas.Finish(), {.name = "StrikeMark"});
}

SpriteRef BarPicture() {
  ShapeCanvas canvas(static_cast<int>(kBarWidth), static_cast<int>(kBarHeight));
  canvas.FillRoundedRect({0, 0, kBarWidth, kBarHeight}, kBarHeight * 0.5f, Color::White());
  return Sprite::FromPixels(canvas.Finish(), {.name = "TrackingBar"});
}

SpriteRef LinePicture() {
  PixelBuffer pixels{kLineWidth, kLineHeight, {}};
  pixels.rgba.resize(static_cast<std::size_t>(kLineWidth * kLineHeight * 4));
  const float middle = static_cast<float>(kLineHeight) * 0.5f;
  for (int y = 0; y < kLineHeight; ++y) {
    // Distance of the pixel's centre from the middle row, as a fraction of half the height: about
    // -0.98 at the top row and about 0.02 either side of the middle.
    const float dy = (static_cast<float>(y) + 0.5f - middle) / middle;
    // The first term is the narrow core, the second the wide halo. Near the middle they add up to
    // about 1.32, which the clamp below turns into a fully opaque core; at the top and bottom rows
    // the sum is about 0.001, so no hard edge shows.
    const float across = std::exp(-dy * dy * 60.0f) + 0.35f * std::exp(-dy * dy * 6.0f);
    for (int x = 0; x < kLineWidth; ++x) {
      // Distance from the nearer end to the pixel's centre, the same for both sides: 0.5 at x = 0
      // and at x = 15.
      const float fromEnd = std::min(static_cast<float>(x) + 0.5f, static_cast<float>(kLineWidth - x) - 0.5f);
      // Fades over 35% of the width at each end, 5.6 pixels here: about 0.09 at the outermost
      // column, 0.98 at the sixth and 1 from the seventh inwards.
      const float along = Mathf::Clamp01(fromEnd / (static_cast<float>(kLineWidth) * 0.35f));
      const std::size_t at = static_cast<std::size_t>((y * kLineWidth + x) * 4);
      // The colour is white even where alpha is zero, so smoothing between pixels cannot draw dark
      // fringes in; the shape is in the alpha alone.
      pixels.rgba[at] = pixels.rgba[at + 1] = pixels.rgba[at + 2] = 255;
      pixels.rgba[at + 3] = Color::ToByte(Mathf::Clamp01(across) * along);
    }
  }
  return Sprite::FromPixels(std::move(pixels), {.name = "BackgroundLine", .pixelsPerUnit = kLinePixelsPerUnit});
}

// The skyline with its colours scaled down; the tint still sets the hue.
PixelBuffer PaintCity(const SpriteSettings& settings) {
  const SpriteRef skyline = ShapeSprites::CitySkyline(kCityWidth, kCityHeight, kCitySeed, settings);
  // Without a skyline or its pixels the result is an empty buffer.
  if (skyline == nullptr || skyline->Pixels() == nullptr) return {};
  // A copy, since the loop rewrites the colours and the sprite's own pixels must stay as they are.
  PixelBuffer pixels = *skyline->Pixels();
  // Steps one RGBA pixel at a time and leaves alpha alone, so the silhouette keeps its edges.
  // Adding 0.5 rounds to the nearest value: 200 becomes 84 and 255 becomes 107.
  for (std::size_t at = 0; at + 3 < pixels.rgba.size(); at += 4)
    for (std::size_t channel = 0; channel < 3; ++channel)
      pixels.rgba[at + channel] =
          static_cast<std::uint8_t>(static_cast<float>(pixels.rgba[at + channel]) * kCityBrightness + 0.5f);
  return pixels;
}

// Painted when first drawn; the skyline it is made from is let go at once.
SpriteRef CityPicture() {
  // The pivot is the middle of the bottom edge, so the city stands on the position BuildCity gives
  // it instead of being centred there. At 110 pixels per unit it is about 9.3 units wide and 2.9
  // high.
  const SpriteSettings settings{.name = "City", .pixelsPerUnit = kCityPixelsPerUnit, .pivot = {0.5f, 0.0f}};
  return Sprite::Painted(
      kCityWidth, kCityHeight, [settings] { return PaintCity(settings); }, settings);
}

// `centre` is measured from the parent's centre, the origin of the layout constants. Box takes the
// size before the position, the reverse of the order here.
RectTransform& Rectangle(const char* name, RectTransform& parent, Vector2 centre, Vector2 size) {
  return UiBuilder::Box(name, parent, {0.5f, 0.5f}, size, centre);
}

// A line of text across the panel between the insets, centred at `y`.
Label& PanelLine(const char* name, RectTransform& panel, float y, float height, const char* text,
                 const TextStyle& style) {
  RectTransform& rect = Rectangle(name, panel, {0, y}, {kBarWidth, height});
  return UiBuilder::Line(rect, text, style);
}

}  // namespace

GameplayCanvasPrefabs::Built GameplayCanvasPrefabs::Build() {
  // Back to front: the city, the lines in front of it, then the panels.
  SpriteRenderer& city = BuildCity();
  lineAnimator& lines = BuildLines();
  GamePlayCanvas& strikes = BuildStrikesPanel();
  GamePlayCanvas& score = BuildScorePanel();
  // The score text is dereferenced here, so BuildScorePanel must have set it; the strikes panel is
  // given none.
  return {strikes, score, *score._scoreTextMesh, city, lines};
}

// The part both panels share. The result refers to the root, for adding children, and to the
// GamePlayCanvas, whose remaining fields BuildTitles and the panel's own builder fill in.
GameplayCanvasPrefabs::Panel GameplayCanvasPrefabs::BuildPanel(const char* name, Vector3 position, CanvasType type) {
  GameObject& object = GameObject::CreateUI(name);
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
  canvas.SetSortingOrder(kPanelSortingOrder);
  RectTransform& root = *object.rectTransform();
  root.SetSizeDelta({kPanelWidth, kPanelHeight});
  // Shrinks canvas units to world units, so children can be laid out in the units of the constants
  // above while the panel takes its place in the world.
  root.SetLocalScale({1.0f / kCanvasUnitsPerWorldUnit, 1.0f / kCanvasUnitsPerWorldUnit, 1.0f});
  root.transform().SetPosition(position);
  auto& panel = object.AddComponent<GamePlayCanvas>();
  panel._canvasType = type;
  RectTransform& border = Rectangle("Border", root, {0, 0}, {kPanelWidth, kPanelHeight});
  // Swept around from the top, clockwise, like a line being drawn.
  panel._borderImage = UiBuilder::Filled(UiBuilder::Picture(border, PanelPicture(type), Color::White()),
                                         Image::FillMethod::Radial360, static_cast<int>(Image::Origin360::Top));
  return {root, panel};
}

// Expects a panel from BuildPanel. The title constant gives a top edge and PanelLine wants a
// centre, hence half the height is taken off: the title's centre is 12 + 21 = 33 units below the
// panel's top.
void GameplayCanvasPrefabs::BuildTitles(Panel& panel, const char* title, const char* trackingTitle) {
  const ScreenStyle& style = ScreenStyle::Current();
  panel.canvas._canvasTitleTextMesh =
      PanelLine("Title", panel.root, kTitleTop - kTitleHeight * 0.5f, kTitleHeight, title, style.PanelTitle);
  panel.canvas._trackingTitle =
      PanelLine("Tracking Title", panel.root, kTrackingTitleY, kTitleHeight, trackingTitle, style.PanelTracking);
  RectTransform& bar = Rectangle("Tracking Bar", panel.root, {0, kBarY}, {kBarWidth, kBarHeight});
  panel.canvas._trackingProgressBarImage =
      UiBuilder::Filled(UiBuilder::Picture(bar, BarPicture(), style.MissionBarColor), Image::FillMethod::Horizontal,
                        static_cast<int>(Image::OriginHorizontal::Left));
}

GamePlayCanvas& GameplayCanvasPrefabs::BuildStrikesPanel() {
  Panel panel = BuildPanel(kStrikesPanelName, kStrikesPanelPosition, CanvasType::Strikes);
  BuildTitles(panel, "STRIKES", "SONG");
  // One picture serves the three marks; each has its own image and so its own fill.
  const SpriteRef cross = CrossPicture();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Strike " + std::to_string(i + 1);
    RectTransform& rect = Rectangle(name.c_str(), panel.root, {static_cast<float>(i - 1) * kMarkSpacing, kContentY},
                                    {kMarkSize, kMarkSize});
    // Appended from left to right, so element 0 is the leftmost mark, named "Strike 1".
    panel.canvas._strikeImageArray.emplace_back(
        UiBuilder::Filled(UiBuilder::Picture(rect, cross, ScreenStyle::Current().StrikeColor),
                          Image::FillMethod::Radial360, static_cast<int>(Image::Origin360::Top)));
  }
  return panel.canvas;
}

GamePlayCanvas& GameplayCanvasPrefabs::BuildScorePanel() {
  Panel panel = BuildPanel(kScorePanelName, kScorePanelPosition, CanvasType::Score);
  BuildTitles(panel, "SCORE", "MISSION");
  const ScreenStyle& style = ScreenStyle::Current();
  // The score takes the row up to the ring.
  const float scoreRight = kRingX - kRingDiameter * 0.5f - 12.0f;
  const float scoreLeft = -kHalfWidth + kInset;
  RectTransform& score = Rectangle("Score Text", panel.root, {(scoreLeft + scoreRight) * 0.5f, kContentY},
                                   {scoreRight - scoreLeft, kRingDiameter});
  panel.canvas._scoreTextMesh = UiBuilder::Line(score, "0", style.PanelScore.Left());
  RectTransform& ring =
      Rectangle("Multiplier Progress", panel.root, {kRingX, kContentY}, {kRingDiameter, kRingDiameter});
  // Lies exactly over the ring-shaped trough of the border picture: same centre, diameter and
  // thickness fraction, so the unfilled part shows the trough.
  panel.canvas._multiplierProgressImage =
      UiBuilder::Filled(UiBuilder::Picture(ring, ShapeSprites::Ring(128, kRingThickness), style.MultiplierColor),
                        Image::FillMethod::Radial360, static_cast<int>(Image::Origin360::Top));
  // The same rectangle as the ring's, which puts the multiplier in the ring's hole.
  RectTransform& text = Rectangle("Multiplier Text", panel.root, {kRingX, kContentY}, {kRingDiameter, kRingDiameter});
  panel.canvas._multiplierText = UiBuilder::Line(text, "x1", style.PanelMultiplier);
  return panel.canvas;
}

SpriteRenderer& GameplayCanvasPrefabs::BuildCity() {
  GameObject& city = GameObject::Create(kCityName);
  // The same point as the lines' start position in BuildLines, so the lines set out from the foot
  // of the city.
  city.transform().SetPosition(kHorizon);
  auto& renderer = city.AddComponent<SpriteRenderer>(CityPicture(), ScreenStyle::Current().CityStartColor);
  renderer.SetSortingOrder(kCitySortingOrder);
  return renderer;
}

lineAnimator& GameplayCanvasPrefabs::BuildLines() {
  GameObject& holder = GameObject::Create(kLinesName);
  auto& animator = holder.AddComponent<lineAnimator>();
  animator._startPosition = kHorizon;
  const SpriteRef picture = LinePicture();
  // Line i starts as if sent back (count - 1 - i) periods ago, so the first
  // sent back is the oldest and the field is striped from the first frame.
  for (int i = 0; i < kLineCount; ++i) {
    GameObject& line = GameObject::Create("Line " + std::to_string(i + 1), &holder.transform());
    // Successive lines are one _resetTime apart in age: the first gets kLineCount - 1 periods and
    // the last gets 0. Changing the count or the period keeps the spacing even.
    animator.PlaceLine(line.transform(), static_cast<float>(kLineCount - 1 - i) * animator._resetTime);
    line.AddComponent<SpriteRenderer>(picture, ScreenStyle::Current().GameplayLineColor)
        .SetSortingOrder(kLinesSortingOrder);
    // Kept in order of creation, so the oldest line is at the front of the array and the newest at
    // the back.
    animator._lineTransformArray.emplace_back(&line.transform());
  }
  return animator;
}

}  // namespace game
