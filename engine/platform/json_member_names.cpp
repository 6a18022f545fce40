#include "engine/platform/json_member_names.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/json_depth.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Walks the text without building a value, noting each key at depth one.
class TopLevelKeys : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    if (_depth == 0) _outermostIsObject = true;
    ++_depth;
    return true;
  }
  bool key(string_t& name) override {
    if (_depth == 1) _names.push_back(name);
    return true;
  }
  bool end_object() override {
    --_depth;
    return true;
  }
  bool start_array(std::size_t) override {
    ++_depth;
    return true;
  }
  bool end_array() override {
    --_depth;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    _error = error.what();
    return false;
  }

  bool OutermostIsObject() const { return _outermostIsObject; }
  const std::string& Error() const { return _error; }
  std::vector<std::string> TakeNames() { return std::move(_names); }

 private:
  static bool Value() { return true; }

  int _depth = 0;
  bool _outermostIsObject = false;
  std::vector<std::string> _names;
  std::string _error;
};

}  // namespace

Outcome<std::vector<std::string>> JsonMemberNames::TopLevel(std::string_view text) {
  if (auto depth = JsonDepth::Check(text); !depth)
    return Outcome<std::vector<std::string>>::Failure(fmt::format("not JSON: {}", depth.Error()));
  TopLevelKeys keys;
  if (!Json::sax_parse(text.begin(), text.end(), &keys)) {
    return Outcome<std::vector<std::string>>::Failure(fmt::format("not JSON: {}", keys.Error()));
  }
  if (!keys.OutermostIsObject()) return Outcome<std::vector<std::string>>::Failure("expected an object");
  return Outcome<std::vector<std::string>>::Success(keys.TakeNames());
}

}  // namespace engine
