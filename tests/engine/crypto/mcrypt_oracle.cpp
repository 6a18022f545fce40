// Thin wrapper over libmcrypt's module API for one-shot encryption.
#include "tests/engine/crypto/mcrypt_oracle.h"

#include <mcrypt.h>

namespace engine::test {

// Gives the crypto tests an outside answer to compare with. Both public calls forward to Run and
// differ only in the flag that picks mcrypt_generic or mdecrypt_generic. Run opens a module,
// copies key, vector and input into buffers of its own, then transforms the data copy in place, so
// the caller's spans stay unchanged. An empty optional means that opening, key setup or the
// transform failed.
std::optional<std::vector<std::uint8_t>> McryptOracle::Encrypt(const std::string& algorithm, const std::string& mode,
                                                               std::span<const std::uint8_t> key,
                                                               std::span<const std::uint8_t> iv,
                                                               std::span<const std::uint8_t> input) {
  return Run(true, algorithm, mode, key, iv, input);
}

std::optional<std::vector<std::uint8_t>> McryptOracle::Decrypt(const std::string& algorithm, const std::string& mode,
                                                               std::span<const std::uint8_t> key,
                                                               std::span<const std::uint8_t> iv,
                                                               std::span<const std::uint8_t> input) {
  return Run(false, algorithm, mode, key, iv, input);
}

std::optional<std::vector<std::uint8_t>> McryptOracle::Run(bool encrypt, const std::string& algorithm,
                                                           const std::string& mode, std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> iv,
                                                           std::span<const std::uint8_t> input) {
  // mcrypt's API takes mutable pointers although it only reads these.
  std::string algorithmName = algorithm;
  std::string modeName = mode;
  MCRYPT module = mcrypt_module_open(algorithmName.data(), nullptr, modeName.data(), nullptr);
  if (module == MCRYPT_FAILED) return std::nullopt;

  std::vector<std::uint8_t> keyCopy(key.begin(), key.end());
  std::vector<std::uint8_t> ivCopy(iv.begin(), iv.end());
  // The library takes no length for the vector and reads as many bytes as the module reports, so
  // the copy is cut or zero-filled to that size. The empty span the ecb tests pass becomes zeros.
  ivCopy.resize(static_cast<std::size_t>(mcrypt_enc_get_iv_size(module)), 0);
  std::vector<std::uint8_t> buffer(input.begin(), input.end());
  std::optional<std::vector<std::uint8_t>> result;
  // A negative return means the key or vector setup failed; then deinit is skipped and result
  // stays empty.
  if (mcrypt_generic_init(module, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()) >= 0) {
    // Empty input skips the library and counts as success, so the caller gets an empty vector, not
    // nullopt.
    const int status = buffer.empty() ? 0
                       : encrypt      ? mcrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()))
                                      : mdecrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()));
    if (status == 0) result = std::move(buffer);
    mcrypt_generic_deinit(module);
  }
  // Reached after a failed init too, so an opened module is closed on each normal return.
  mcrypt_module_close(module);
  return result;
}

}  // namespace engine::test
