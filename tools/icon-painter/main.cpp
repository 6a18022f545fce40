// The icon painter: draws the game's icon with the game's own shape canvas and
// palette (a dark tile, a white circle ringed in coral falling towards a coral
// and a cyan paddle) and writes it as PNG files of the sizes a desktop asks for.
//   chroma-icon-painter OUT_FOLDER SIZE...
// writes OUT_FOLDER/chroma-catch-SIZE.png for each size. packaging/chroma-catch.svg
// is the same picture drawn by hand for the scalable slot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/image_file.h"
#include "engine/render/shape_canvas.h"
#include "game/gameplay/palette.h"

namespace {

using engine::Color;
using engine::ShapeCanvas;

constexpr Color kTile{0.07f, 0.08f, 0.14f, 1.0f};
constexpr Color kTileRim{0.42f, 0.36f, 0.9f, 1.0f};

// Everything in units of a 256-pixel icon, scaled to `size`.
engine::PixelBuffer Paint(int size) {
  ShapeCanvas canvas(size, size);
  const float u = static_cast<float>(size) / 256.0f;
  canvas.FillRoundedRect({4 * u, 4 * u, 248 * u, 248 * u}, 52 * u, kTileRim);
  canvas.FillRoundedRect({12 * u, 12 * u, 232 * u, 232 * u}, 44 * u, kTile);
  const Color left = game::Palette::kStandardLeft;
  const Color right = game::Palette::kStandardRight;
  // The falling circle: a soft glow, its coloured ring, the white core.
  for (float r = 78; r > 58; r -= 2) canvas.FillCircle({128 * u, 98 * u}, r * u, {left.r, left.g, left.b, 0.05f});
  canvas.FillRing({128 * u, 98 * u}, 56 * u, 44 * u, left);
  canvas.FillCircle({128 * u, 98 * u}, 38 * u, {1, 1, 1, 0.2f});
  canvas.FillCircle({128 * u, 98 * u}, 18 * u, Color::White());
  // The two paddles side by side below it.
  canvas.FillRoundedRect({28 * u, 184 * u, 94 * u, 30 * u}, 15 * u, left);
  canvas.FillRoundedRect({134 * u, 184 * u, 94 * u, 30 * u}, 15 * u, right);
  return canvas.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: size %s is not 16 to 1024 pixels\n", argv[0], argv[i]);
      return 2;
    }
    const std::string file = (folder / ("chroma-catch-" + std::to_string(size) + ".png")).string();
    const auto saved = engine::SavePng(Paint(size), file);
    if (!saved) {
      std::fprintf(stderr, "%s: %s\n", argv[0], saved.Error().c_str());
      return 1;
    }
  }
  return 0;
}
