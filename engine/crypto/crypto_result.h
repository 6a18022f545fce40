// The outcome of a crypto operation that can fail on its input: a value, or a
// message saying what was wrong with the input. Nothing in the crypto module
// throws for bad input; callers test Ok() and log Error() as they see fit.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <typename T>
class CryptoResult {
 public:
  static CryptoResult Success(T value) { return CryptoResult(std::move(value), {}); }
  static CryptoResult Failure(std::string message) { return CryptoResult(std::nullopt, std::move(message)); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; std::bad_optional_access when !Ok() (a caller bug, never silent).
  const T& Value() const& { return value_.value(); }
  T& Value() & { return value_.value(); }
  T&& Value() && { return std::move(value_).value(); }

  // Why the operation failed; empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  CryptoResult(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
