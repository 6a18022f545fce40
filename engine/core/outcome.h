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

  bool Ok() const { return _value.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; std::bad_optional_access when !Ok() (a caller bug, never silent).
  const T& Value() const& { return _value.value(); }
  T& Value() & { return _value.value(); }
  T&& Value() && { return std::move(_value).value(); }

  // What went wrong, naming the file or member; empty when Ok().
  const std::string& Error() const { return _error; }

 private:
  Outcome(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}

  std::optional<T> _value;
  std::string _error;
};

// An operation with nothing to hand back but success or a reason.
template <>
class Outcome<void> {
 public:
  static Outcome Success() { return Outcome(true, {}); }
  static Outcome Failure(std::string message) { return Outcome(false, std::move(message)); }

  bool Ok() const { return _ok; }
  explicit operator bool() const { return _ok; }
  const std::string& Error() const { return _error; }

 private:
  Outcome(bool ok, std::string error) : _ok(ok), _error(std::move(error)) {}

  bool _ok;
  std::string _error;
};

}  // namespace engine
