/*
 * Draws each mark into a pixel canvas and turns it into a sprite whose pixelsPerUnit gives it the
 * wanted world size. Circle marks get a white backing disc; paddle marks are drawn with nothing
 * behind them, so the bar shows between them.
 */
#include "game/scenes/mark_pictures.h"

#include <array>
#include <cmath>

#include "engine/math/rect.h"
#include "engine/render/shape_canvas.h"
#include "game/scenes/falling_object_prefabs.h"

namespace game {

using namespace engine;

namespace {

constexpr int kCirclePixels = 128;
constexpr Color kBacking{1.0f, 1.0f, 1.0f, 0.97f};
// On a paddle the ink lets the bar's colour through a little, so the bar still reads as one piece.
constexpr Color kPaddleInk{MarkPictures::kInk.r, MarkPictures::kInk.g, MarkPictures::kInk.b, 0.62f};

// Upright bars across a disc of `radius` round `centre`, each `width` wide, `pitch` apart, cut to the disc.
void Stripes(ShapeCanvas& canvas, Vector2 centre, float radius, float width, float pitch, int count, Color color) {
  // Centres the row on the disc: three bars 29.44 apart start at -29.44 and end at 29.44.
  const float first = -pitch * static_cast<float>(count - 1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const float x = first + pitch * static_cast<float>(i);
    // Half the disc's height at the bar's centre line. The clamp keeps a bar centred outside the
    // radius from taking the root of a negative number.
    const float half = std::sqrt(std::max(radius * radius - x * x, 0.0f));
    canvas.FillRoundedRect({centre.x + x - width * 0.5f, centre.y - half, width, 2.0f * half}, width * 0.5f, color);
  }
}

const char* NameOf(MarkPictures::Kind kind, bool paddle) {
  switch (kind) {
    case MarkPictures::Kind::Left:
      return paddle ? "Paddle Dots" : "Dot Mark";
    case MarkPictures::Kind::Right:
      return paddle ? "Paddle Stripes" : "Stripe Mark";
    case MarkPictures::Kind::Any:
      break;
  }
  return paddle ? "Paddle Ring" : "Ring Mark";
}

}  // namespace

SpriteRef MarkPictures::Circle(Kind kind) {
  ShapeCanvas canvas(kCirclePixels, kCirclePixels);
  const float half = kCirclePixels * 0.5f;
  const Vector2 c{half, half};
  // One pixel short of the canvas edge, which leaves the disc's rim room inside the picture.
  canvas.FillCircle(c, half - 1.0f, kBacking);
  switch (kind) {
    case Kind::Left:
      canvas.FillCircle(c, half * 0.46f, kInk);
      break;
    case Kind::Right:
      Stripes(canvas, c, half * 0.72f, half * 0.2f, half * 0.46f, 3, kInk);
      break;
    case Kind::Any:
      canvas.FillRing(c, half * 0.64f, half * 0.42f, kInk);
      break;
  }
  const float across = FallingObjectPrefabs::kCircleDiameter * kCircleMarkScale;
  // Dividing the pixels by the world width makes the sprite exactly `across` wide, whatever
  // kCirclePixels is.
  return Sprite::FromPixels(canvas.Finish(), {.name = NameOf(kind, false), .pixelsPerUnit = kCirclePixels / across});
}

SpriteRef MarkPictures::Paddle(Kind kind, Vector2 size) {
  constexpr int kWidth = 256;
  // Keeps the paddle's proportions, so both sides of `size` must be positive: 2 by 0.5 units gives
  // 256 by 64 pixels, at 128 pixels per unit.
  const int height = static_cast<int>(std::lround(kWidth * size.y / size.x));
  ShapeCanvas canvas(kWidth, height);
  const float middle = static_cast<float>(height) * 0.5f;
  // Mark thickness follows the paddle's height while the spacing below is fixed in pixels of its
  // width. At 64 pixels high a dot's radius is 10.24.
  const float dot = static_cast<float>(height) * 0.16f;
  switch (kind) {
    case Kind::Left:
      for (float x : {-72.0f, 0.0f, 72.0f}) canvas.FillCircle({kWidth * 0.5f + x, middle}, dot, kPaddleInk);
      break;
    case Kind::Right:
      for (float x : {-72.0f, -36.0f, 0.0f, 36.0f, 72.0f})
        canvas.FillRoundedRect({kWidth * 0.5f + x - dot * 0.6f, middle - dot * 2.0f, dot * 1.2f, dot * 4.0f},
                               dot * 0.6f, kPaddleInk);
      break;
    case Kind::Any:
      canvas.FillRing({kWidth * 0.5f, middle}, dot * 2.0f, dot * 1.2f, kPaddleInk);
      break;
  }
  return Sprite::FromPixels(canvas.Finish(), {.name = NameOf(kind, true), .pixelsPerUnit = kWidth / size.x});
}

}  // namespace game
