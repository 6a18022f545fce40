/*
 * Paints the logo from simple shapes on a pixel canvas and turns the result into a sprite. Paint
 * lays out three bands from top to bottom, the mark, the wordmark and a faint underline, at fixed
 * coordinates with y growing downwards. Each letter is put together from bars, strokes, boxes or a
 * ring and returns its width, by which PaintWordmark steps to the next. Cut mode takes away paint
 * that is already there, so a cut has to follow the shapes it trims.
 */
#include "game/scenes/velmora_logo.h"

#include <array>
#include <cmath>

#include "engine/render/shape_canvas.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::ShapeCanvas;
using engine::Vector2;

namespace {

constexpr Color kInk{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Color kRose{1.0f, 0.33f, 0.52f, 1.0f};
constexpr Color kSky{0.27f, 0.74f, 1.0f, 1.0f};

// The wordmark's letters share one height and one stroke width.
constexpr float kLetterHeight = 112.0f;
constexpr float kStroke = 20.0f;
constexpr float kLetterGap = 30.0f;

void FillBox(ShapeCanvas& canvas, Rect box, Color color, ShapeCanvas::Mode mode = ShapeCanvas::Mode::Over) {
  canvas.FillRoundedRect(box, 0.0f, color, mode);
}

// A straight stroke of width kStroke from `from` to `to` (their centres).
void Stroke(ShapeCanvas& canvas, Vector2 from, Vector2 to, Color color, float width = kStroke) {
  // Half the width is laid off at right angles on either side of the line. From (0, 0) to (0, 100)
  // with width 20 the corners are (-10, 0), (-10, 100), (10, 100) and (10, 0). The ends are square
  // to the stroke itself, so a slanted one needs levelling by its letter.
  Vector2 along{to.x - from.x, to.y - from.y};
  float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Two equal points have no direction, and going on would divide by zero.
  if (length <= 0.0f) return;
  Vector2 side{-along.y / length * width / 2, along.x / length * width / 2};
  const std::array<Vector2, 4> corners{Vector2{from.x + side.x, from.y + side.y}, Vector2{to.x + side.x, to.y + side.y},
                                       Vector2{to.x - side.x, to.y - side.y},
                                       Vector2{from.x - side.x, from.y - side.y}};
  canvas.FillPolygon(corners, color);
}

void Bar(ShapeCanvas& canvas, float x, float y, float width, float height) {
  FillBox(canvas, Rect{x, y, width, height}, kInk);
}

// Each letter draws itself with its top-left corner at (x, top) and returns its width.
float LetterV(ShapeCanvas& c, float x, float top) {
  const float w = 104, h = kLetterHeight, half = kStroke / 2;
  Stroke(c, {x + half, top}, {x + w / 2, top + h - half}, kInk);
  Stroke(c, {x + w - half, top}, {x + w / 2, top + h - half}, kInk);
  // The strokes' centres meet half a stroke above the baseline; this box fills the joint and gives
  // the letter a flat foot.
  FillBox(c, Rect{x + w / 2 - kStroke * 0.75f, top + h - kStroke, kStroke * 1.5f, kStroke}, kInk);
  return w;
}

float LetterE(ShapeCanvas& c, float x, float top) {
  const float w = 78, h = kLetterHeight;
  Bar(c, x, top, kStroke, h);
  Bar(c, x, top, w, kStroke);
  Bar(c, x, top + (h - kStroke) / 2, w * 0.85f, kStroke);
  Bar(c, x, top + h - kStroke, w, kStroke);
  return w;
}

float LetterL(ShapeCanvas& c, float x, float top) {
  const float w = 74, h = kLetterHeight;
  Bar(c, x, top, kStroke, h);
  Bar(c, x, top + h - kStroke, w, kStroke);
  return w;
}

float LetterM(ShapeCanvas& c, float x, float top) {
  const float w = 120, h = kLetterHeight, half = kStroke / 2;
  Bar(c, x, top, kStroke, h);
  Bar(c, x + w - kStroke, top, kStroke, h);
  Stroke(c, {x + half, top + half}, {x + w / 2, top + h * 0.68f}, kInk);
  Stroke(c, {x + w - half, top + half}, {x + w / 2, top + h * 0.68f}, kInk);
  return w;
}

float LetterO(ShapeCanvas& c, float x, float top) {
  const float h = kLetterHeight;
  c.FillRing({x + h / 2, top + h / 2}, h / 2, h / 2 - kStroke, kInk);
  return h;
}

float LetterR(ShapeCanvas& c, float x, float top) {
  const float w = 90, h = kLetterHeight, bowl = h * 0.58f;
  // The bowl is a pill 90 wide and about 65 tall, hollowed by cuts 20 in from its edge. The bars
  // further down square off its outer left corners, and the leg starts inside its lower bar so
  // that no gap shows.
  c.FillRoundedRect(Rect{x, top, w, bowl}, bowl / 2, kInk);
  c.FillRoundedRect(Rect{x + kStroke, top + kStroke, w - 2 * kStroke, bowl - 2 * kStroke}, bowl / 2 - kStroke, kInk,
                    ShapeCanvas::Mode::Cut);
  // The bowl's round left side gives way to the straight stem.
  FillBox(c, Rect{x + kStroke, top + kStroke, bowl / 2 - kStroke, bowl - 2 * kStroke}, kInk, ShapeCanvas::Mode::Cut);
  Bar(c, x, top, kStroke, h);
  Bar(c, x, top, bowl / 2, kStroke);
  Bar(c, x, top + bowl - kStroke, bowl / 2, kStroke);
  Stroke(c, {x + w * 0.42f, top + bowl - kStroke / 2}, {x + w - kStroke / 2, top + h - kStroke / 2}, kInk);
  FillBox(c, Rect{x + w - kStroke * 1.2f, top + h - kStroke, kStroke * 1.2f, kStroke}, kInk);
  return w;
}

float LetterA(ShapeCanvas& c, float x, float top) {
  const float w = 106, h = kLetterHeight, half = kStroke / 2;
  // The slanted ends reach about 4 units below the baseline until the last cut removes them. That
  // cut extends 20 past the letter on each side, less than the gap of 30.
  Stroke(c, {x + w / 2, top + half}, {x + half, top + h}, kInk);
  Stroke(c, {x + w / 2, top + half}, {x + w - half, top + h}, kInk);
  FillBox(c, Rect{x + w / 2 - kStroke * 0.75f, top, kStroke * 1.5f, kStroke}, kInk);
  Bar(c, x + w * 0.25f, top + h * 0.62f, w * 0.5f, kStroke * 0.9f);
  // Cut the strokes' feet square with the baseline.
  FillBox(c, Rect{x - kStroke, top + h, w + 2 * kStroke, kStroke}, kInk, ShapeCanvas::Mode::Cut);
  return w;
}

using LetterFunction = float (*)(ShapeCanvas&, float, float);
constexpr std::array<LetterFunction, 7> kWordmark{&LetterV, &LetterE, &LetterL, &LetterM, &LetterO, &LetterR, &LetterA};
// Each entry must equal what the letter at the same place in kWordmark returns: these widths
// centre the word, the returned ones space it.
constexpr std::array<float, 7> kLetterWidths{104, 78, 74, 120, kLetterHeight, 90, 106};

void PaintWordmark(ShapeCanvas& canvas, float top) {
  float width = kLetterGap * (kWordmark.size() - 1);
  for (float letter : kLetterWidths) width += letter;
  // The letters add up to 684 and the six gaps to 180, so the word takes 864 of the 1024 pixels
  // and starts at x = 80.
  float x = (canvas.Width() - width) / 2;
  for (LetterFunction letter : kWordmark) x += letter(canvas, x, top) + kLetterGap;
}

// The mark: a thin ring with a "V" of a rose and a sky stroke meeting at its foot.
void PaintMark(ShapeCanvas& canvas, Vector2 centre, float radius) {
  canvas.FillRing(centre, radius, radius - 10, Color{kInk.r, kInk.g, kInk.b, 0.55f});
  const float armTop = centre.y - radius * 0.46f;
  const float foot = centre.y + radius * 0.5f;
  const float spread = radius * 0.52f;
  const float width = radius * 0.2f;
  Stroke(canvas, {centre.x - spread, armTop}, {centre.x, foot}, kRose, width);
  Stroke(canvas, {centre.x + spread, armTop}, {centre.x, foot}, Color{kSky.r, kSky.g, kSky.b, 0.9f}, width);
  // Two beats falling into the strokes, as circles fall to the paddles.
  canvas.FillCircle({centre.x - spread, armTop - width * 1.1f}, width * 0.42f, kRose);
  // At a radius of 170 the dots reach 159.8 from the centre, just within the ring's inner edge at
  // 160, so larger dots or wider arms would touch it.
  canvas.FillCircle({centre.x + spread, armTop - width * 1.1f}, width * 0.42f, kSky);
}

}  // namespace

engine::SpriteRef VelmoraLogo::Paint() {
  ShapeCanvas canvas(kWidth, kHeight);
  PaintMark(canvas, {kWidth / 2.0f, 190.0f}, 170.0f);
  PaintWordmark(canvas, 430.0f);
  FillBox(canvas, Rect{kWidth / 2.0f - 60, 575.0f, 120, 5}, Color{kInk.r, kInk.g, kInk.b, 0.4f});
  return engine::Sprite::FromPixels(canvas.Finish());
}

}  // namespace game
