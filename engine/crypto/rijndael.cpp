// Rijndael, written from the cipher's definition (Daemen and Rijmen): the
// state is 4 rows by Nb columns of bytes, filled column by column from the
// input; the S-box is derived at compile time from inversion in GF(2^8) and the
// affine map, so there is no hand-typed table to get wrong.
#include "engine/crypto/rijndael.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t TimesX(std::uint8_t a) {
  // When the top bit is shifted out, 0x1B stands in for x^8, so 0x80 becomes 0x1B. The cast drops
  // bit 8, which integer promotion would otherwise keep.
  return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

// Shift-and-add multiplication with XOR as the addition: a doubles while the bits of b are used
// up. For 0x57 times 3 the product is 0x57 ^ 0xAE = 0xF9.
constexpr std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  while (b != 0) {
    if (b & 1) product ^= a;
    a = TimesX(a);
    b >>= 1;
  }
  return product;
}

// a^254 is the multiplicative inverse of a (and maps 0 to 0, as Rijndael wants),
// by square-and-multiply so the table fits every compiler's constexpr step budget.
constexpr std::uint8_t GfInverse(std::uint8_t a) {
  std::uint8_t result = 1;
  std::uint8_t power = a;
  // 254 is 11111110 in binary, so the result gathers a^2, a^4 and so on up to a^128, whose
  // exponents add up to 254. The lowest bit is clear, which leaves a itself out.
  for (int exponent = 254; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = GfMultiply(result, power);
    power = GfMultiply(power, power);
  }
  return result;
}

constexpr std::uint8_t RotateLeft(std::uint8_t a, int bits) {
  // The operands are promoted to int, so the cast is needed to discard bits pushed above the
  // eighth.
  return static_cast<std::uint8_t>((a << bits) | (a >> (8 - bits)));
}

constexpr ByteTable BuildSubstitution() {
  ByteTable box{};
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t inverse = GfInverse(static_cast<std::uint8_t>(x));
    // Input 0 has inverse 0 and gives 0x63. Input 1 is its own inverse: 1 ^ 2 ^ 4 ^ 8 ^ 16 is
    // 0x1F, and XOR with 0x63 gives 0x7C.
    box[x] = static_cast<std::uint8_t>(inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^
                                       RotateLeft(inverse, 3) ^ RotateLeft(inverse, 4) ^ 0x63);
  }
  return box;
}

constexpr ByteTable BuildInverse(const ByteTable& box) {
  ByteTable inverse{};
  // This works because the substitution is a permutation: the 256 outputs differ, so each slot is
  // filled exactly once.
  for (int x = 0; x < 256; ++x) inverse[box[x]] = static_cast<std::uint8_t>(x);
  return inverse;
}

constexpr ByteTable BuildMultiples(std::uint8_t factor) {
  ByteTable table{};
  for (int x = 0; x < 256; ++x) table[x] = GfMultiply(static_cast<std::uint8_t>(x), factor);
  return table;
}

constexpr ByteTable kSubstitution = BuildSubstitution();
constexpr ByteTable kInverseSubstitution = BuildInverse(kSubstitution);
// MixColumns uses the multiples by 2 and 3, InverseMixColumns those by 9, 11, 13 and 14. The
// tables replace a GfMultiply loop per byte with a lookup.
constexpr ByteTable kTimes2 = BuildMultiples(2);
constexpr ByteTable kTimes3 = BuildMultiples(3);
constexpr ByteTable kTimes9 = BuildMultiples(9);
constexpr ByteTable kTimes11 = BuildMultiples(11);
constexpr ByteTable kTimes13 = BuildMultiples(13);
constexpr ByteTable kTimes14 = BuildMultiples(14);

// 0 and 1 map to themselves under inversion, so they mainly test the affine step; 0x53 is the
// entry that tests GfInverse.
static_assert(kSubstitution[0x00] == 0x63 && kSubstitution[0x01] == 0x7C && kSubstitution[0x53] == 0xED);

bool IsRijndaelSize(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

// How far row r moves left in ShiftRows; only the 32-byte block differs.
std::size_t RowShift(std::size_t columns, std::size_t row) {
  static constexpr std::size_t kShortBlocks[4] = {0, 1, 2, 3};
  static constexpr std::size_t kLongBlock[4] = {0, 1, 3, 4};
  return columns == 8 ? kLongBlock[row] : kShortBlocks[row];
}

void SubstituteBytes(std::span<std::uint8_t> state, const ByteTable& box) {
  for (std::uint8_t& byte : state) byte = box[byte];
}

// Multiplies each 4-byte column by a fixed matrix over GF(2^8). The old bytes are saved first
// because all four outputs depend on them: the column 1, 0, 0, 0 becomes 2, 1, 1, 3.
void MixColumns(std::span<std::uint8_t> state) {
  for (std::size_t c = 0; c < state.size(); c += 4) {
    const std::uint8_t a0 = state[c], a1 = state[c + 1], a2 = state[c + 2], a3 = state[c + 3];
    state[c] = kTimes2[a0] ^ kTimes3[a1] ^ a2 ^ a3;
    state[c + 1] = a0 ^ kTimes2[a1] ^ kTimes3[a2] ^ a3;
    state[c + 2] = a0 ^ a1 ^ kTimes2[a2] ^ kTimes3[a3];
    state[c + 3] = kTimes3[a0] ^ a1 ^ a2 ^ kTimes2[a3];
  }
}

// Applies the inverse matrix, so 2, 1, 1, 3 turns back into 1, 0, 0, 0.
void InverseMixColumns(std::span<std::uint8_t> state) {
  for (std::size_t c = 0; c < state.size(); c += 4) {
    const std::uint8_t a0 = state[c], a1 = state[c + 1], a2 = state[c + 2], a3 = state[c + 3];
    state[c] = kTimes14[a0] ^ kTimes11[a1] ^ kTimes13[a2] ^ kTimes9[a3];
    state[c + 1] = kTimes9[a0] ^ kTimes14[a1] ^ kTimes11[a2] ^ kTimes13[a3];
    state[c + 2] = kTimes13[a0] ^ kTimes9[a1] ^ kTimes14[a2] ^ kTimes11[a3];
    state[c + 3] = kTimes11[a0] ^ kTimes13[a1] ^ kTimes9[a2] ^ kTimes14[a3];
  }
}

}  // namespace

// The constructor is private and checks nothing itself; the tests here keep the key copy and the
// round keys within their fixed array.
Outcome<Rijndael> Rijndael::Create(std::span<const std::uint8_t> key, std::size_t blockBytes) {
  if (!IsRijndaelSize(key.size())) {
    return Outcome<Rijndael>::Failure("Rijndael: the key is " + std::to_string(key.size()) +
                                           " bytes; it must be 16, 24 or 32");
  }
  if (!IsRijndaelSize(blockBytes)) {
    return Outcome<Rijndael>::Failure("Rijndael: a block of " + std::to_string(blockBytes) +
                                           " bytes is not supported; it must be 16, 24 or 32");
  }
  return Outcome<Rijndael>::Success(Rijndael(key, blockBytes));
}

// A 16-byte key and block give 4 + 6 = 10 rounds; if either is 32 bytes there are 14. ExpandKey
// reads _columns and _rounds, so it can run only after both are set.
Rijndael::Rijndael(std::span<const std::uint8_t> key, std::size_t blockBytes)
    : _blockBytes(blockBytes),
      _columns(blockBytes / 4),
      _rounds(static_cast<int>(std::max(key.size(), blockBytes) / 4) + 6) {
  ExpandKey(key);
}

// The schedule is a run of 4-byte words: the key itself, then each word the XOR
// of the word one key-length back and the previous word, transformed at every
// key-length boundary (and halfway for 32-byte keys).
void Rijndael::ExpandKey(std::span<const std::uint8_t> key) {
  const std::size_t keyWords = key.size() / 4;
  // One block of key per round plus one for the initial step. The largest case, a 32-byte block,
  // takes 8 * 15 = 120 words or 480 bytes, which fills _roundKeys exactly.
  const std::size_t totalWords = _columns * static_cast<std::size_t>(_rounds + 1);
  std::copy(key.begin(), key.end(), _roundKeys.begin());
  std::uint8_t roundConstant = 0x01;
  for (std::size_t i = keyWords; i < totalWords; ++i) {
    std::array<std::uint8_t, 4> word;
    std::copy_n(_roundKeys.begin() + 4 * (i - 1), 4, word.begin());
    if (i % keyWords == 0) {
      std::rotate(word.begin(), word.begin() + 1, word.end());
      for (std::uint8_t& byte : word) byte = kSubstitution[byte];
      // The constant goes in after the substitution; mixing it in earlier would produce a
      // different schedule.
      word[0] ^= roundConstant;
      // Stepping the constant in the field, not through a short list, covers long schedules: a
      // 16-byte key with a 32-byte block crosses 29 boundaries.
      roundConstant = TimesX(roundConstant);
    } else if (keyWords > 6 && i % keyWords == 4) {
      // Reached for 32-byte keys only, at words 12, 20, 28 and so on, without rotation or
      // constant.
      for (std::uint8_t& byte : word) byte = kSubstitution[byte];
    }
    for (std::size_t b = 0; b < 4; ++b) _roundKeys[4 * i + b] = _roundKeys[4 * (i - keyWords) + b] ^ word[b];
  }
}

// Round keys are spaced by block size, not key size: with 32-byte blocks round 2 starts at byte
// 64. XOR undoes itself, so decryption uses this step too.
void Rijndael::AddRoundKey(std::span<std::uint8_t> state, int round) const {
  const std::uint8_t* roundKey = _roundKeys.data() + static_cast<std::size_t>(round) * _blockBytes;
  for (std::size_t i = 0; i < _blockBytes; ++i) state[i] ^= roundKey[i];
}

// Row r of column c sits at state[r + 4 * c], and row 0 never moves. In a 16-byte block, row 1
// takes state[1] from before[5] and, wrapping around, state[13] from before[1].
void Rijndael::ShiftRows(std::span<std::uint8_t> state) const {
  std::array<std::uint8_t, kMaxBlockBytes> before;
  std::copy(state.begin(), state.end(), before.begin());
  for (std::size_t row = 1; row < 4; ++row) {
    const std::size_t shift = RowShift(_columns, row);
    for (std::size_t c = 0; c < _columns; ++c) state[row + 4 * c] = before[row + 4 * ((c + shift) % _columns)];
  }
}

// The shifted index is now on the destination, which sends each byte back to where ShiftRows took
// it from.
void Rijndael::InverseShiftRows(std::span<std::uint8_t> state) const {
  std::array<std::uint8_t, kMaxBlockBytes> before;
  std::copy(state.begin(), state.end(), before.begin());
  for (std::size_t row = 1; row < 4; ++row) {
    const std::size_t shift = RowShift(_columns, row);
    for (std::size_t c = 0; c < _columns; ++c) state[row + 4 * ((c + shift) % _columns)] = before[row + 4 * c];
  }
}

// Runs before the block is touched, so a throw leaves the data unchanged. The row steps also rely
// on it, as they copy the block into a 32-byte buffer.
void Rijndael::CheckBlockSize(std::span<const std::uint8_t> block) const {
  if (block.size() != _blockBytes) {
    throw std::invalid_argument("Rijndael: a block of " + std::to_string(block.size()) + " bytes given to a " +
                                std::to_string(_blockBytes) + "-byte cipher");
  }
}

void Rijndael::EncryptBlock(std::span<std::uint8_t> block) const {
  CheckBlockSize(block);
  AddRoundKey(block, 0);
  for (int round = 1; round < _rounds; ++round) {
    SubstituteBytes(block, kSubstitution);
    ShiftRows(block);
    MixColumns(block);
    AddRoundKey(block, round);
  }
  // The last round leaves out MixColumns, so it stands outside the loop.
  SubstituteBytes(block, kSubstitution);
  ShiftRows(block);
  AddRoundKey(block, _rounds);
}

// Undoes EncryptBlock step by step from the last round key to the first.
void Rijndael::DecryptBlock(std::span<std::uint8_t> block) const {
  CheckBlockSize(block);
  AddRoundKey(block, _rounds);
  for (int round = _rounds - 1; round > 0; --round) {
    InverseShiftRows(block);
    SubstituteBytes(block, kInverseSubstitution);
    // The key must come off before the columns are unmixed, because encryption added it after
    // mixing. Swapping the two would need transformed round keys.
    AddRoundKey(block, round);
    InverseMixColumns(block);
  }
  InverseShiftRows(block);
  SubstituteBytes(block, kInverseSubstitution);
  AddRoundKey(block, 0);
}

}  // namespace engine
