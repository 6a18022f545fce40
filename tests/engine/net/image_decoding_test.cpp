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

using engine::DecodeImage;
using engine::PixelBuffer;
using Pixel = std::array<std::uint8_t, 4>;

// 3 x 2: a distinct colour per pixel, one of them half transparent, so a
// swapped channel, a flipped row or a lost alpha all show.
PixelBuffer Sample() {
  // The buffer starts empty and the loop below appends the pixels row by row, so pixel (x, y)
  // begins at byte (y * 3 + x) * 4. The half transparent one is (0, 1): byte 12, with its alpha at
  // byte 15.
  PixelBuffer image{3, 2, {}};
  const Pixel pixels[] = {{255, 0, 0, 255},  {0, 255, 0, 255},     {0, 0, 255, 255},
                          {10, 20, 30, 128}, {255, 255, 255, 255}, {0, 0, 0, 255}};
  for (const Pixel& p : pixels) image.rgba.insert(image.rgba.end(), p.begin(), p.end());
  return image;
}

// Fills colour and alpha bytes alike with 200, for tests where the size matters and the content
// does not. The width is widened to size_t first, so the product is not computed in int.
PixelBuffer Filled(int width, int height) {
  PixelBuffer image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200)};
  return image;
}

using Saver = int (*)(SDL_Surface*, SDL_RWops*);

// Encodes pixels with SDL's own writers, in the given surface format.
std::vector<std::uint8_t> Encode(const PixelBuffer& image, Uint32 format, Saver save) {
  // This surface borrows the bytes of image.rgba instead of copying them, so the image has to
  // outlive it. The const_cast is there because SDL takes a non-const pointer; the conversion
  // below just reads. The pitch of width * 4 means rows without padding.
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  // The conversion makes a second surface with pixels of its own, which is why two surfaces are
  // freed below.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rgba, format, 0);
  // A memory stream cannot grow, so this 1 MiB is the upper bound for an encoded file. The largest
  // picture here, 64 x 64, is 16384 bytes raw.
  std::vector<std::uint8_t> buffer(1 << 20);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int rc = save(converted, out);
  // The stream position after saving is the length of the file, so it has to be read before the
  // stream is closed. A failed save gives an empty vector.
  buffer.resize(rc == 0 ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(converted);
  SDL_FreeSurface(rgba);
  // Checked after the cleanup, and with EXPECT, because ASSERT cannot be used in a function that
  // returns a value. The test is marked failed but goes on with the empty buffer.
  EXPECT_EQ(rc, 0) << SDL_GetError();
  return buffer;
}

// The final 0 tells SDL_image to leave the stream open. Encode still asks for its position and
// closes it itself; a 1 here would close it twice.
int SavePng(SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); }
int SaveBmp(SDL_Surface* surface, SDL_RWops* out) { return SDL_SaveBMP_RW(surface, out, 0); }

std::vector<std::uint8_t> Png(const PixelBuffer& image) { return Encode(image, SDL_PIXELFORMAT_RGBA32, &SavePng); }

// The ASSERTs leave this helper but not the calling test. They keep the pixel loop from reading
// past the end of a picture with the wrong size.
void ExpectSameImage(const PixelBuffer& actual, const PixelBuffer& expected) {
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  ASSERT_EQ(actual.rgba.size(), std::size_t(expected.width) * expected.height * 4);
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
  PixelBuffer opaque = Sample();
  // Alpha sits at bytes 3, 7, 11 and so on. In the sample just byte 15 changes, from 128 to 255,
  // since a file without alpha has to come back fully opaque.
  for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
  const auto result = DecodeImage(Encode(opaque, SDL_PIXELFORMAT_BGR24, &SaveBmp));
  ASSERT_TRUE(result.Ok()) << result.Error();
  ExpectSameImage(result.Value(), opaque);
}

TEST(ImageDecoding, BrokenDataIsRejectedWithAReason) {
  const std::vector<std::uint8_t> png = Png(Sample());
  std::vector<std::uint8_t> corrupted = png;
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, and closes with a 12-byte end
  // chunk. Starting at 40 and stopping 12 short leaves those intact, so the size still reads well
  // and the damage lies in between. XOR with a non-zero value changes each byte it touches.
  for (std::size_t i = 40; i < corrupted.size() - 12; ++i) corrupted[i] ^= 0x5a;
  const std::string text = "<html>not an image</html>";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The 8 bytes of the third case are exactly the PNG signature: the type is recognised but
  // nothing follows. The half file goes further and loses its end.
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
  // 64 * 64 is 4096 pixels: a limit of 4096 accepts the picture and 4095 refuses it.
  const std::vector<std::uint8_t> png = Png(Filled(64, 64));
  EXPECT_TRUE(DecodeImage(png, 64 * 64).Ok());
  const auto refused = DecodeImage(png, 64 * 64 - 1);
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("larger than"), std::string::npos) << refused.Error();
}

TEST(ImageDecoding, DownloadedPngDecodes) {
  const std::vector<std::uint8_t> png = Png(Sample());
  testsupport::LocalHttpServer server;
  // Built from a pair of iterators, so the zero bytes inside the PNG do not end the string early.
  auto route = testsupport::LocalHttpServer::Route::Ok(std::string(png.begin(), png.end()));
  route.headers.emplace_back("Content-Type", "image/png");
  server.SetRoute("/icon.png", route);
  // The page arrives as a normal 200 answer, so its failure at the end of the test has to come
  // from the decoder and not from the transfer.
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

// Each format's header is read for its size before anything is decoded: a tiny
// file claiming a huge picture is refused with that size, and the size a real
// file states is the size it decodes to.
TEST(ImageDecoding, ClaimedSizesAreCheckedBeforeDecoding) {
  auto bytes = [](std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
  };
  std::vector<std::uint8_t> png = Png(Filled(5, 3));
  std::vector<std::uint8_t> hugePng = png;
  // Bytes 16 to 19 hold the PNG width, highest byte first: 00 01 00 00 is 65536. The height in
  // bytes 20 to 23 stays 3.
  hugePng[16] = 0x00, hugePng[17] = 0x01, hugePng[18] = 0x00, hugePng[19] = 0x00;  // 65536 wide
  std::vector<std::uint8_t> bmp = Encode(Filled(7, 2), SDL_PIXELFORMAT_RGB24, SaveBmp);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> encoded;
    bool readable;
    std::uint32_t width, height;
  };
  // The GIF states its size after six signature bytes, low byte first: 00 40 is 0x4000, or 16384.
  // In the JPEG the app segment's length 4 counts its own two bytes, so the frame marker FF C0
  // follows two bytes later; then come a length, the precision 08, the height 0x5000 and last the
  // width 0x6000. The cut JPEG announces a segment of 16 bytes and stops inside it.
  const Case cases[] = {
      {"png", png, true, 5, 3},
      {"png claiming 65536 x 3", hugePng, true, 65536, 3},
      {"bmp", bmp, true, 7, 2},
      {"gif", bytes({'G', 'I', 'F', '8', '9', 'a', 0x00, 0x40, 0x00, 0x30}), true, 16384, 12288},
      {"jpeg after an app segment",
       bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x50, 0x00, 0x60, 0x00}),
       true, 0x6000, 0x5000},
      {"jpeg cut before its frame", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x00}), false, 0, 0},
      {"text", bytes({'h', 'e', 'l', 'l', 'o'}), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that a size left over from the case before cannot pass for this one.
    std::uint32_t width = 0, height = 0;
    ASSERT_EQ(engine::ReadClaimedSize(c.encoded, width, height), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    const auto decoded = DecodeImage(c.encoded, 4096 * 4096);
    // The limit is 16777216 pixels. The GIF claims 201326592 and the JPEG 503316480, so both must
    // be refused; 65536 x 3 is just 196608 and takes the other branch, where a failed decode is
    // accepted too. The product is taken in 64 bits, because 65536 x 65536 would wrap to 0 in 32.
    if (std::uint64_t{width} * height > 4096u * 4096u) {
      ASSERT_FALSE(decoded.Ok());
      EXPECT_NE(decoded.Error().find(std::to_string(width) + "x" + std::to_string(height)), std::string::npos)
          << "refused from the header: " << decoded.Error();
    } else if (decoded.Ok()) {
      EXPECT_EQ(static_cast<std::uint32_t>(decoded.Value().width), width);
      EXPECT_EQ(static_cast<std::uint32_t>(decoded.Value().height), height);
    }
  }
}

// What a server sends is taken only as a PNG whose header states a size within
// the limit: an SVG, a GIF or a JPEG that claims a huge picture (or none) is
// refused by its first bytes, before any decoder sees it.
TEST(ImageDecoding, PicturesFromTheNetworkArePngsWithinTheLimit) {
  const std::string svgText =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="24000" height="24000"><rect width="1" height="1"/></svg>)";
  const std::vector<std::uint8_t> svg(svgText.begin(), svgText.end());
  std::vector<std::uint8_t> png = Png(Sample());
  std::vector<std::uint8_t> hugePng = png;
  // 0x5DC0 is 93 * 256 + 192 = 24000. Together with the height this claims 576 million pixels
  // against the limit of 1048576 used below.
  hugePng[16] = 0x00, hugePng[17] = 0x00, hugePng[18] = 0x5D, hugePng[19] = 0xC0;  // 24000 wide
  hugePng[20] = 0x00, hugePng[21] = 0x00, hugePng[22] = 0x5D, hugePng[23] = 0xC0;  // 24000 high
  std::vector<std::uint8_t> zeroPng = png;
  // The width becomes 0 while the height stays 2, so one zero side is enough for a picture of no
  // pixels.
  zeroPng[19] = 0x00, zeroPng[18] = 0x00, zeroPng[17] = 0x00, zeroPng[16] = 0x00;
  std::vector<std::uint8_t> noHeader = png;
  // Bytes 12 to 15 name the first chunk, which must be IHDR in a PNG. Renaming it leaves the
  // signature right and the header missing.
  noHeader[12] = 'I', noHeader[13] = 'D', noHeader[14] = 'A', noHeader[15] = 'T';
  const std::vector<std::uint8_t> bmp = Encode(Sample(), SDL_PIXELFORMAT_RGB24, SaveBmp);
  // States a size of 1 x 1, so it is the format that gets it refused and not the limit.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00};
  // Signature, chunk length, chunk name and width take 8 + 4 + 4 + 4 = 20 bytes, so the cut falls
  // just before the height.
  const std::vector<std::uint8_t> cut(png.begin(), png.begin() + 20);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> encoded;
    const char* refusal;  // null: decodes
  } const cases[] = {
      {"png", png, nullptr},
      {"svg claiming 24000 x 24000", svg, "not a PNG"},
      {"bmp", bmp, "not a PNG"},
      {"gif", gif, "not a PNG"},
      {"png claiming 24000 x 24000", hugePng, "24000x24000"},
      {"png of no pixels", zeroPng, "no pixels"},
      {"png without its header chunk", noHeader, "header chunk"},
      {"png cut inside its header", cut, "ends before its header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = engine::DecodePng(c.encoded, 1024 * 1024);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(decoded.Ok()) << decoded.Error();
      ExpectSameImage(decoded.Value(), Sample());
      continue;
    }
    ASSERT_FALSE(decoded.Ok());
    // The edited headers keep their old checksum, so a decoder could reject them as well.
    // Comparing the reason shows that the intended check did it.
    EXPECT_NE(decoded.Error().find(c.refusal), std::string::npos) << decoded.Error();
  }
}

// A picture request is done only once its PNG is decoded (off the frame, on the
// web stack's thread): the completion finds the pixels, or why there are none.
TEST(ImageDecoding, APictureRequestEndsWithItsPixelsOrTheReason) {
  testsupport::LocalHttpServer server;
  const std::vector<std::uint8_t> png = Png(Sample());
  server.SetRoute("/icon.png", testsupport::LocalHttpServer::Route::Ok(std::string(png.begin(), png.end())));
  server.SetRoute("/icon.svg", testsupport::LocalHttpServer::Route::Ok(R"(<svg width="24000" height="24000"/>)"));
  server.SetRoute("/gone.png", testsupport::LocalHttpServer::Route::Status(404, "no"));
  engine::WebClient client;
  engine::WebRequestOptions options;
  // The sample has 6 pixels, well within 64. The three requests share these options, so their
  // outcomes differ by the server's answer alone.
  options.pictureMaxPixels = 64;
  auto good = client.Get(server.Url("/icon.png"), options);
  auto svg = client.Get(server.Url("/icon.svg"), options);
  auto gone = client.Get(server.Url("/gone.png"), options);
  // One client carries the three requests, so waiting for them in turn works in whatever order
  // they end. The ASSERT keeps the checks below from reading an unfinished request.
  for (const auto& request : {good, svg, gone}) ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  ASSERT_TRUE(good->HasPicture()) << good->PictureError();
  ExpectSameImage(good->Picture(), Sample());
  EXPECT_FALSE(svg->HasPicture());
  EXPECT_NE(svg->PictureError().find("not a PNG"), std::string::npos) << svg->PictureError();
  EXPECT_FALSE(gone->HasPicture());
  EXPECT_TRUE(gone->IsHttpError());
  EXPECT_EQ(client.ActiveCount(), 0u);
}
