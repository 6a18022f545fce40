// Image decoding: real PNG and BMP files made with SDL, broken and oversized
// input, and a PNG downloaded from the local server and decoded.
#include "engine/net/image_decoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/web_client.h"
#include "tests/engine/net/web_test_helpers.h"
#include "tests/support/local_http_server.h"

namespace {

using engine::DecodedImage;
using engine::DecodeImage;
using Pixel = std::array<std::uint8_t, 4>;

// 3 x 2: a distinct colour per pixel, one of them half transparent, so a
// swapped channel, a flipped row or a lost alpha all show.
DecodedImage Sample() {
  DecodedImage image{3, 2, {}};
  const Pixel pixels[] = {{255, 0, 0, 255},  {0, 255, 0, 255},     {0, 0, 255, 255},
                          {10, 20, 30, 128}, {255, 255, 255, 255}, {0, 0, 0, 255}};
  for (const Pixel& p : pixels) image.pixels.insert(image.pixels.end(), p.begin(), p.end());
  return image;
}

DecodedImage Filled(int width, int height) {
  DecodedImage image{width, height,
                     std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200)};
  return image;
}

using Saver = int (*)(SDL_Surface*, SDL_RWops*);

// Encodes pixels with SDL's own writers, in the given surface format.
std::vector<std::uint8_t> Encode(const DecodedImage& image, Uint32 format, Saver save) {
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rgba, format, 0);
  std::vector<std::uint8_t> buffer(1 << 20);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int rc = save(converted, out);
  buffer.resize(rc == 0 ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(converted);
  SDL_FreeSurface(rgba);
  EXPECT_EQ(rc, 0) << SDL_GetError();
  return buffer;
}

int SavePng(SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); }
int SaveBmp(SDL_Surface* surface, SDL_RWops* out) { return SDL_SaveBMP_RW(surface, out, 0); }

std::vector<std::uint8_t> Png(const DecodedImage& image) {
  return Encode(image, SDL_PIXELFORMAT_RGBA32, &SavePng);
}

void ExpectSameImage(const DecodedImage& actual, const DecodedImage& expected) {
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  ASSERT_EQ(actual.pixels.size(), std::size_t(expected.width) * expected.height * 4);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      EXPECT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "pixel " << x << "," << y;
    }
  }
}

TEST(ImageDecoding, PngKeepsSizeColoursAndAlpha) {
  const auto result = DecodeImage(Png(Sample()));
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_TRUE(result.Error().empty());
  ExpectSameImage(result.Value(), Sample());
}

TEST(ImageDecoding, OtherFormatsComeOutAsOpaqueRgba) {
  // 24-bit BMP: stored blue-green-red, bottom row first, with no alpha at all.
  DecodedImage opaque = Sample();
  for (std::size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
  const auto result = DecodeImage(Encode(opaque, SDL_PIXELFORMAT_BGR24, &SaveBmp));
  ASSERT_TRUE(result.Ok()) << result.Error();
  ExpectSameImage(result.Value(), opaque);
}

TEST(ImageDecoding, BrokenDataIsRejectedWithAReason) {
  const std::vector<std::uint8_t> png = Png(Sample());
  std::vector<std::uint8_t> corrupted = png;
  for (std::size_t i = 40; i < corrupted.size() - 12; ++i) corrupted[i] ^= 0x5a;
  const std::string text = "<html>not an image</html>";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"signature only", {png.begin(), png.begin() + 8}},
      {"cut in half", {png.begin(), png.begin() + png.size() / 2}},
      {"corrupted pixel data", corrupted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = DecodeImage(c.bytes);
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Error().empty());
  }
}

TEST(ImageDecoding, PixelLimitIsInclusive) {
  const std::vector<std::uint8_t> png = Png(Filled(64, 64));
  EXPECT_TRUE(DecodeImage(png, 64 * 64).Ok());
  const auto refused = DecodeImage(png, 64 * 64 - 1);
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("larger than"), std::string::npos) << refused.Error();
}

TEST(ImageDecoding, DownloadedPngDecodes) {
  const std::vector<std::uint8_t> png = Png(Sample());
  testsupport::LocalHttpServer server;
  auto route = testsupport::LocalHttpServer::Route::Ok(std::string(png.begin(), png.end()));
  route.headers.emplace_back("Content-Type", "image/png");
  server.SetRoute("/icon.png", route);
  server.SetRoute("/page.html", testsupport::LocalHttpServer::Route::Ok("<html></html>"));
  engine::WebClient client;

  auto icon = client.Get(server.Url("/icon.png"));
  auto page = client.Get(server.Url("/page.html"));
  ASSERT_TRUE(nettest::PollUntil(client, [&] { return client.ActiveCount() == 0; }));
  ASSERT_FALSE(icon->IsNetworkError()) << icon->Error();

  const auto decoded = DecodeImage(icon->Data());
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  ExpectSameImage(decoded.Value(), Sample());
  EXPECT_FALSE(DecodeImage(page->Data()).Ok());
}

}  // namespace
