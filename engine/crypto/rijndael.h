// The Rijndael block cipher in all its block and key sizes (16, 24 or 32 bytes
// each). AES is the 16-byte-block subset; the ad feed needs the 32-byte block,
// which common crypto libraries do not offer, hence our own implementation.
// One block at a time; chaining modes are built on top (RijndaelCbc).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/outcome.h"

namespace engine {

class Rijndael {
 public:
  static constexpr std::size_t kMaxBlockBytes = 32;

  // Expands the key for blocks of blockBytes. Failure (with a message naming the
  // size) unless key.size() and blockBytes are each 16, 24 or 32.
  static Outcome<Rijndael> Create(std::span<const std::uint8_t> key, std::size_t blockBytes);

  std::size_t BlockBytes() const { return _blockBytes; }
  // 10 to 14: six more than the larger of the key and block lengths in 32-bit words.
  int Rounds() const { return _rounds; }

  // Encrypts or decrypts one block in place. block.size() must equal BlockBytes();
  // anything else is a programming error and throws std::invalid_argument.
  void EncryptBlock(std::span<std::uint8_t> block) const;
  void DecryptBlock(std::span<std::uint8_t> block) const;

 private:
  static constexpr int kMaxRounds = 14;

  Rijndael(std::span<const std::uint8_t> key, std::size_t blockBytes);
  void ExpandKey(std::span<const std::uint8_t> key);
  void AddRoundKey(std::span<std::uint8_t> state, int round) const;
  void ShiftRows(std::span<std::uint8_t> state) const;
  void InverseShiftRows(std::span<std::uint8_t> state) const;
  void CheckBlockSize(std::span<const std::uint8_t> block) const;

  std::size_t _blockBytes;
  std::size_t _columns;  // 32-bit words per block
  int _rounds;
  // Round keys back to back, BlockBytes() each, for rounds 0..Rounds().
  std::array<std::uint8_t, (kMaxRounds + 1) * kMaxBlockBytes> _roundKeys{};
};

}  // namespace engine
