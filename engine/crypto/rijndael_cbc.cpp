// CBC chaining over the 32-byte-block Rijndael: each plaintext block is XORed
// with the previous ciphertext block (the IV for the first) before encryption.
#include "engine/crypto/rijndael_cbc.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

using Block = std::array<std::uint8_t, RijndaelCbc::kBlockBytes>;

void XorInto(Block& target, const Block& other) {
  for (std::size_t i = 0; i < target.size(); ++i) target[i] ^= other[i];
}

}  // namespace

// Rijndael::Create would also accept keys of 16 or 24 bytes, so the narrower limit is enforced
// here. The IV check protects the constructor, which copies iv into a 32-byte array without
// looking at its size.
Outcome<RijndaelCbc> RijndaelCbc::Create(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  if (key.size() != kKeyBytes) {
    return Outcome<RijndaelCbc>::Failure("Rijndael-256 CBC: the key is " + std::to_string(key.size()) +
                                              " bytes; it must be 32");
  }
  if (iv.size() != kBlockBytes) {
    return Outcome<RijndaelCbc>::Failure("Rijndael-256 CBC: the initialisation vector is " +
                                              std::to_string(iv.size()) + " bytes; it must be 32");
  }
  auto cipher = Rijndael::Create(key, kBlockBytes);
  if (!cipher) return Outcome<RijndaelCbc>::Failure(cipher.Error());
  return Outcome<RijndaelCbc>::Success(RijndaelCbc(std::move(cipher).Value(), iv));
}

RijndaelCbc::RijndaelCbc(Rijndael cipher, std::span<const std::uint8_t> iv) : _cipher(cipher) {
  std::copy(iv.begin(), iv.end(), _iv.begin());
}

std::vector<std::uint8_t> RijndaelCbc::Encrypt(std::span<const std::uint8_t> plaintext) const {
  // Rounds up to whole blocks: 0 bytes give 0 blocks, 32 give 1 and 33 give 2.
  const std::size_t blocks = (plaintext.size() + kBlockBytes - 1) / kBlockBytes;
  std::vector<std::uint8_t> ciphertext(blocks * kBlockBytes);
  // The chain is local and starts from _iv on each call. Two calls therefore do not continue one
  // stream, and a message must be passed whole.
  Block chain = _iv;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t offset = b * kBlockBytes;
    // For 33 bytes the second block takes 1 byte and keeps 31 zeros.
    const std::size_t taken = std::min(kBlockBytes, plaintext.size() - offset);
    Block block{};  // the zero padding of a short last block
    std::copy_n(plaintext.begin() + static_cast<std::ptrdiff_t>(offset), taken, block.begin());
    XorInto(block, chain);
    _cipher.EncryptBlock(block);
    std::copy(block.begin(), block.end(), ciphertext.begin() + static_cast<std::ptrdiff_t>(offset));
    // The next block is chained to this ciphertext, so blocks must be encrypted in order.
    chain = block;
  }
  return ciphertext;
}

std::vector<std::uint8_t> RijndaelCbc::Encrypt(std::string_view text) const {
  return Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The result is as long as the ciphertext, padding included; empty input succeeds with no bytes.
Outcome<std::vector<std::uint8_t>> RijndaelCbc::Decrypt(std::span<const std::uint8_t> ciphertext) const {
  if (ciphertext.size() % kBlockBytes != 0) {
    return Outcome<std::vector<std::uint8_t>>::Failure(
        "Rijndael-256 CBC: the ciphertext is " + std::to_string(ciphertext.size()) +
        " bytes, not a whole number of 32-byte blocks");
  }
  std::vector<std::uint8_t> plaintext(ciphertext.size());
  Block chain = _iv;
  for (std::size_t offset = 0; offset < ciphertext.size(); offset += kBlockBytes) {
    Block encrypted;
    std::copy_n(ciphertext.begin() + static_cast<std::ptrdiff_t>(offset), kBlockBytes, encrypted.begin());
    // DecryptBlock overwrites its argument, so the ciphertext is kept separately: it is the chain
    // value for the next block.
    Block block = encrypted;
    _cipher.DecryptBlock(block);
    // The XOR follows decryption here, the reverse of Encrypt, where it comes first.
    XorInto(block, chain);
    std::copy(block.begin(), block.end(), plaintext.begin() + static_cast<std::ptrdiff_t>(offset));
    chain = encrypted;
  }
  return Outcome<std::vector<std::uint8_t>>::Success(std::move(plaintext));
}

// Works on its own copy of the vector, which a caller can move in. Input made up of zeros alone
// comes back empty.
std::vector<std::uint8_t> RijndaelCbc::StripZeroPadding(std::vector<std::uint8_t> bytes) {
  while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  return bytes;
}

}  // namespace engine
