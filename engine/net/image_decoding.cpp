// Image decoding: header checks here, the decoding itself in the SDL2_image backend.
#include "engine/net/image_decoding.h"

#include <fmt/core.h>

#include <cstring>

#include "engine/net/image_decoder.h"

namespace engine {

namespace {

Outcome<PixelBuffer> Failure(std::string message) { return Outcome<PixelBuffer>::Failure(std::move(message)); }

// Each byte is widened to unsigned before the shift: as a plain int, a first byte of 0x80 or more
// would be shifted into the sign bit. 00 00 01 2C gives 300.
std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}
std::uint32_t BigEndian16(const std::uint8_t* bytes) { return (std::uint32_t{bytes[0]} << 8) | bytes[1]; }
std::uint32_t LittleEndian16(const std::uint8_t* bytes) { return (std::uint32_t{bytes[1]} << 8) | bytes[0]; }
// Put together as unsigned, then read as signed: 38 FF FF FF gives -200.
std::int32_t LittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>((std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
                                   (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]});
}

// The product is taken in 64 bits because two 32-bit sizes can overflow 32: 65536 x 65536 would
// wrap to 0 and pass. Exactly maxPixels is allowed.
bool TooLarge(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) { return width * height > maxPixels; }

std::string TooLargeText(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
  return fmt::format("The image of {}x{} pixels is too large (larger than {} pixels).", width, height, maxPixels);
}

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// The first chunk of a PNG is its header: width and height, big-endian.
bool PngSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  // The 24 bytes are 8 of signature, 4 of chunk length, 4 of "IHDR" and 4 each for width and
  // height.
  if (!StartsWith(b, "\x89PNG\r\n\x1a\n", 8) || b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return false;
  w = BigEndian32(b.data() + 16);
  h = BigEndian32(b.data() + 20);
  return true;
}

// The logical screen of a GIF, little-endian after the signature.
bool GifSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!(StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6)) || b.size() < 10) return false;
  w = LittleEndian16(b.data() + 6);
  h = LittleEndian16(b.data() + 8);
  return true;
}

// A BMP's info header; a negative height is a picture stored top row first.
bool BmpSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!StartsWith(b, "BM", 2) || b.size() < 26) return false;
  std::int32_t width = LittleEndian32(b.data() + 18);
  std::int32_t height = LittleEndian32(b.data() + 22);
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart. A height of
  // -200 becomes 200.
  w = static_cast<std::uint32_t>(width < 0 ? -static_cast<std::int64_t>(width) : width);
  h = static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
  return true;
}

// A JPEG states its size in its start-of-frame segment: walk the segments to it.
bool JpegSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!StartsWith(b, "\xFF\xD8", 2)) return false;
  std::size_t at = 2;
  // Here at stands where a marker's 0xFF must be; four bytes have to be left for the marker and
  // its length.
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers carry no length field, so only their own two bytes are skipped.
    const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
    if (standalone) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
    // leads to 2 + 2 + 16 = 20.
    const std::size_t length = BigEndian16(b.data() + at + 2);
    // C4, C8 and CC lie in the frame range but are not frame headers (C4 holds Huffman tables), so
    // no size is read from them.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Marker, length and one precision byte come before the height at 5 and the width at 7, nine
      // bytes in all.
      if (at + 9 > b.size()) return false;
      h = BigEndian16(b.data() + at + 5);
      w = BigEndian16(b.data() + at + 7);
      return true;
    }
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

}  // namespace

// Tries each format's signature in turn. The outputs are written only when a size is found; it is
// what the data claims, not what it decodes to.
bool ReadClaimedSize(std::span<const std::uint8_t> encoded, std::uint32_t& width, std::uint32_t& height) {
  return PngSize(encoded, width, height) || JpegSize(encoded, width, height) || GifSize(encoded, width, height) ||
         BmpSize(encoded, width, height);
}

Outcome<void> CheckPngHeader(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  auto refused = [](std::string message) { return Outcome<void>::Failure(std::move(message)); };
  if (!StartsWith(encoded, "\x89PNG\r\n\x1a\n", 8)) return refused("The picture is not a PNG.");
  // The 33 bytes are signature 8, length 4, type 4, header data 13 and checksum 4; past this test
  // the reads below, and those in DecodePng(), stay inside the data.
  if (encoded.size() < 33) return refused("The PNG ends before its header.");
  if (BigEndian32(encoded.data() + 8) != 13 || std::memcmp(encoded.data() + 12, "IHDR", 4) != 0)
    return refused("The PNG does not start with its header chunk.");
  const std::uint32_t width = BigEndian32(encoded.data() + 16);
  const std::uint32_t height = BigEndian32(encoded.data() + 20);
  if (width == 0 || height == 0) return refused("The PNG has no pixels.");
  if (TooLarge(width, height, maxPixels)) return refused(TooLargeText(width, height, maxPixels));
  return Outcome<void>::Success();
}

Outcome<PixelBuffer> DecodePng(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  if (auto header = CheckPngHeader(encoded, maxPixels); !header) return Failure(header.Error());
  std::unique_ptr<ImageDecoder> decoder = ImageDecoder::MakePlatform();
  if (encoded.size() > decoder->MaxEncodedBytes()) return Failure("The image data is too large to decode.");
  Outcome<void> loaded = decoder->Load(encoded, "PNG");
  if (!loaded) return Failure(loaded.Error());
  const auto width = static_cast<std::uint32_t>(decoder->Width());
  const auto height = static_cast<std::uint32_t>(decoder->Height());
  // The pixel limit was applied to the header's size, so a picture that decodes to another size is
  // refused before ToRgba() makes its copy.
  if (width != BigEndian32(encoded.data() + 16) || height != BigEndian32(encoded.data() + 20))
    return Failure("The PNG decodes to another size than its header states.");
  return decoder->ToRgba();
}

Outcome<PixelBuffer> DecodeImage(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  if (encoded.empty()) return Failure("The image data is empty.");
  std::unique_ptr<ImageDecoder> decoder = ImageDecoder::MakePlatform();
  if (encoded.size() > decoder->MaxEncodedBytes()) return Failure("The image data is too large to decode.");
  std::uint32_t claimedWidth = 0, claimedHeight = 0;
  // Refuses by the claimed size before Load() allocates the decoded picture. An unrecognized
  // header goes on to the checks after decoding, and so does a claim of zero pixels, which is not
  // too large.
  if (ReadClaimedSize(encoded, claimedWidth, claimedHeight) && TooLarge(claimedWidth, claimedHeight, maxPixels))
    return Failure(TooLargeText(claimedWidth, claimedHeight, maxPixels));
  Outcome<void> loaded = decoder->Load(encoded, nullptr);
  if (!loaded) return Failure(loaded.Error());
  const int width = decoder->Width(), height = decoder->Height();
  if (width <= 0 || height <= 0) return Failure("The image has no pixels.");
  // Formats without a header read above are checked once decoded.
  if (TooLarge(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), maxPixels))
    return Failure(TooLargeText(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), maxPixels));
  return decoder->ToRgba();
}

}  // namespace engine
