// SHA-256 as FIPS 180-4 defines it: 64-byte blocks, the message padded with a
// one bit, zeros and its length in bits, big-endian throughout.
#include "engine/crypto/backend/web/portable_digest.h"

namespace engine {
namespace {

// CompressBlock adds entry i in round i, so the order matters as much as the values: one altered
// or swapped word changes the digests.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Sha256 copies this into a local state on each call, so calls share nothing and may run side by
// side.
constexpr std::array<std::uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::size_t kBlockBytes = 64;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// bits must lie between 1 and 31: at 0 the left shift would be by 32, which is undefined for a
// 32-bit value. The calls below pass 2 to 25.
std::uint32_t RotateRight(std::uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

// Folds one block into the running state. It reads exactly 64 bytes from block without a length
// check, and since the state carries over, blocks must be passed in message order.
void CompressBlock(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
  std::array<std::uint32_t, 64> schedule{};
  for (std::size_t i = 0; i < 16; ++i)
    schedule[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
                  (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
  // Each further word is built from those 16, 15, 7 and 2 places back, so the loop must run
  // upwards: word 16 draws on words 0, 1, 9 and 14. The unsigned sums wrap modulo 2^32, as SHA-256
  // requires.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 =
        RotateRight(schedule[i - 15], 7) ^ RotateRight(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
    const std::uint32_t s1 =
        RotateRight(schedule[i - 2], 17) ^ RotateRight(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
    schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
  }
  // The rounds work on a copy because the incoming state is still needed for the addition at the
  // end.
  std::array<std::uint32_t, 8> v = state;
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t sum1 = RotateRight(v[4], 6) ^ RotateRight(v[4], 11) ^ RotateRight(v[4], 25);
    // A bitwise selection: where v[4] has a 1 the bit comes from v[5], elsewhere from v[6].
    const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const std::uint32_t first = v[7] + sum1 + choice + kRoundConstants[i] + schedule[i];
    const std::uint32_t sum0 = RotateRight(v[0], 2) ^ RotateRight(v[0], 13) ^ RotateRight(v[0], 22);
    // A bit is set here when at least two of the three words have it set.
    const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    const std::uint32_t second = sum0 + majority;
    // The words move down one place, with new values entering at 0 and 4. The right-hand side is
    // built in full before the assignment, so it reads the old words throughout.
    v = {first + second, v[0], v[1], v[2], v[3] + first, v[4], v[5], v[6]};
  }
  for (std::size_t i = 0; i < 8; ++i) state[i] += v[i];
}

// Gives the 6-bit value of a character, or -1 outside the alphabet. "=" counts as 0 at any
// position, so "QQ==" decodes to 0x41, 0, 0 and the two extra bytes are left to the caller.
int AlphabetIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return 0;
  return -1;
}

}  // namespace

bool PortableDigest::Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest) const {
  std::array<std::uint32_t, 8> state = kInitialState;
  const std::size_t whole = bytes.size() / kBlockBytes;
  for (std::size_t i = 0; i < whole; ++i) CompressBlock(state, bytes.data() + i * kBlockBytes);
  // The tail, the one bit, zeros and the 64-bit length: one block or two.
  std::array<std::uint8_t, 2 * kBlockBytes> tail{};
  const std::size_t rest = bytes.size() - whole * kBlockBytes;
  for (std::size_t i = 0; i < rest; ++i) tail[i] = bytes[whole * kBlockBytes + i];
  // rest is at most 63, so the marker byte always fits in the first tail block.
  tail[rest] = 0x80;
  // The marker and length take 9 bytes: a rest of 55 still fits one block, while 56 needs a
  // second. With a rest of 0, as for empty input, the tail is a block of padding alone.
  const std::size_t tailBytes = rest + 1 + 8 <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  // Written backwards from the block's last byte, which makes it big-endian: a 3-byte message has
  // 24 bits, so the last byte is 0x18.
  for (std::size_t i = 0; i < 8; ++i) tail[tailBytes - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  for (std::size_t offset = 0; offset < tailBytes; offset += kBlockBytes) CompressBlock(state, tail.data() + offset);
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t b = 0; b < 4; ++b) digest[4 * i + b] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * b));
  return true;
}

std::string PortableDigest::EncodeBase64(std::span<const std::uint8_t> bytes) const {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The final group may hold one or two bytes. A lone 0x41 gives the group 0x410000 and the text
    // "QQ==".
    const std::size_t taken = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (taken > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (taken > 2) group |= std::uint32_t{bytes[i + 2]};
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(taken > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    text.push_back(taken > 2 ? kAlphabet[group & 0x3F] : '=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> PortableDigest::DecodeBase64Blocks(std::string_view text) const {
  // This check lets the loop read four characters at a time without running past the end. Empty
  // text passes and yields an empty vector.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int index = AlphabetIndex(text[i + k]);
      if (index < 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(index);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace engine
