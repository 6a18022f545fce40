// libmcrypt as an independent Rijndael for the crypto tests: our cipher must
// agree with it byte for byte. Test-only; the engine never links mcrypt.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::test {

class McryptOracle {
 public:
  // algorithm "rijndael-128", "rijndael-192" or "rijndael-256" (the block size in
  // bits); mode "ecb" or "cbc" (iv ignored for ecb). The input must already be a
  // whole number of blocks: mcrypt pads nothing itself. nullopt when mcrypt refuses.
  static std::optional<std::vector<std::uint8_t>> Encrypt(const std::string& algorithm, const std::string& mode,
                                                          std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> input);
  static std::optional<std::vector<std::uint8_t>> Decrypt(const std::string& algorithm, const std::string& mode,
                                                          std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv,
                                                          std::span<const std::uint8_t> input);

 private:
  static std::optional<std::vector<std::uint8_t>> Run(bool encrypt, const std::string& algorithm,
                                                      const std::string& mode, std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> input);
};

}  // namespace engine::test
