// The result of an operation that can fail for reasons outside the program (a
// missing folder, a full disk, a file that is not JSON, a key of the wrong size):
// a value, or a message saying what went wrong and where. Modules that return it
// do not throw for such failures; callers test Ok() and report Error().
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Outcome {
 public:
  static Outcome Success(T value) { return Outcome(std::move(value), {}); }
  static Outcome Failure(std::string message) { return Outcome(std::nullopt, std::move(message)); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; std::bad_optional_access when !Ok() (a caller bug, never silent).
  const T& Value() const& { return value_.value(); }
  T& Value() & { return value_.value(); }
  T&& Value() && { return std::move(value_).value(); }

  // What went wrong, naming the file or member; empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  Outcome(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

// An operation with nothing to hand back but success or a reason.
template <>
class Outcome<void> {
 public:
  static Outcome Success() { return Outcome(true, {}); }
  static Outcome Failure(std::string message) { return Outcome(false, std::move(message)); }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  Outcome(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}

  bool ok_;
  std::string error_;
};

}  // namespace engine
