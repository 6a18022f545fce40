// Plain records to and from JSON text, driven by the record's Fields() list
// (see json_field.h). Writing puts the members in that order, one per line
// when pretty-printed. Reading starts from the record's defaults: a member the
// text does not have keeps its default, a member the record does not declare is
// ignored, and a member of the wrong type fails the whole read with a message
// naming it ("member 'Score': expected an integer, found string").
//
// Member kinds: bool, integers (range-checked), enumerations (as their number),
// float and double (any JSON number; a value that is not a finite number is
// written as null and null leaves the member's default), std::string, std::vector of a
// kind, std::array of a kind, and nested records. A std::array keeps its length
// whatever the text holds: surplus entries are dropped, missing ones keep their
// defaults.
//
// Texts are UTF-8; invalid bytes in strings are written as U+FFFD rather than
// failing. Pure functions of their arguments; any thread.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/json_field.h"
#include "engine/core/outcome.h"

namespace engine {

template <class T>
concept JsonRecordType = requires { T::Fields(); };

class JsonRecord {
 public:
  using Json = nlohmann::ordered_json;

  // Spaces per nesting level in ToText.
  static constexpr int kIndent = 4;

  template <JsonRecordType R>
  static Json ToJson(const R& record) {
    Json out;
    Write(out, record);
    return out;
  }

  // Pretty-printed, one member or array entry per line; indent < 0 gives one line.
  template <JsonRecordType R>
  static std::string ToText(const R& record, int indent = kIndent) {
    return ToJson(record).dump(indent, ' ', false, Json::error_handler_t::replace);
  }

  // Fills `record` (which holds the defaults) from a JSON object.
  template <JsonRecordType R>
  static Outcome<void> ReadInto(const Json& json, R& record) {
    std::string error;
    if (!Read(json, record, "", error)) return Outcome<void>::Failure(std::move(error));
    return Outcome<void>::Success();
  }

  template <JsonRecordType R>
  static Outcome<R> FromJson(const Json& json) {
    R record{};
    if (auto read = ReadInto(json, record); !read) return Outcome<R>::Failure(read.Error());
    return Outcome<R>::Success(std::move(record));
  }

  // Fails with "not JSON: ..." for a text that does not parse.
  template <JsonRecordType R>
  static Outcome<R> FromText(std::string_view text) {
    auto json = Parse(text);
    if (!json) return Outcome<R>::Failure(json.Error());
    return FromJson<R>(json.Value());
  }

  static Outcome<Json> Parse(std::string_view text) {
    try {
      return Outcome<Json>::Success(Json::parse(text));
    } catch (const Json::exception& e) {
      return Outcome<Json>::Failure(fmt::format("not JSON: {}", e.what()));
    }
  }

 private:
  template <class T> struct IsStdVector : std::false_type {};
  template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
  template <class T> struct IsStdArray : std::false_type {};
  template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

  static std::string Where(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : fmt::format("{}.{}", where, name);
  }

  // `where` is empty for the text as a whole.
  static bool Mismatch(const Json& in, const std::string& where, std::string_view expected, std::string& error) {
    error = where.empty() ? fmt::format("expected {}, found {}", expected, in.type_name())
                          : fmt::format("member '{}': expected {}, found {}", where, expected, in.type_name());
    return false;
  }

  // A float goes out as the shortest decimal that reads back as the same float
  // ("0.1", not "0.10000000149011612").
  static double ShortestDecimal(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
  }

  template <class T>
  static void Write(Json& out, const T& value) {
    if constexpr (JsonRecordType<T>) {
      out = Json::object();
      std::apply([&](const auto&... field) { (Write(out[std::string(field.name)], value.*(field.member)), ...); },
                 T::Fields());
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
      out = value;
    } else if constexpr (std::is_enum_v<T>) {
      out = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
      out = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) {
        out = nullptr;
      } else if constexpr (std::is_same_v<T, float>) {
        out = ShortestDecimal(value);
      } else {
        out = static_cast<double>(value);
      }
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
      out = Json::array();
      for (const auto& item : value) {
        Json element;
        Write(element, item);
        out.push_back(std::move(element));
      }
    } else {
      static_assert(sizeof(T) == 0, "JsonRecord: unsupported member type");
    }
  }

  template <class T>
  static bool ReadInteger(const Json& in, T& value, const std::string& where, std::string& error) {
    if (!in.is_number_integer()) return Mismatch(in, where, "an integer", error);
    bool fits;
    if (in.is_number_unsigned()) {
      fits = in.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else {
      const std::int64_t n = in.get<std::int64_t>();
      fits = std::cmp_greater_equal(n, std::numeric_limits<T>::min()) &&
             std::cmp_less_equal(n, std::numeric_limits<T>::max());
    }
    if (!fits) {
      error = fmt::format("member '{}': {} is out of range", where, in.dump());
      return false;
    }
    value = in.get<T>();
    return true;
  }

  template <class T>
  static bool Read(const Json& in, T& value, const std::string& where, std::string& error) {
    if constexpr (JsonRecordType<T>) {
      if (!in.is_object()) return Mismatch(in, where, "an object", error);
      return std::apply(
          [&](const auto&... field) {
            return (ReadMember(in, value.*(field.member), field.name, where, error) && ...);
          },
          T::Fields());
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!in.is_boolean()) return Mismatch(in, where, "true or false", error);
      value = in.get<bool>();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!in.is_string()) return Mismatch(in, where, "a string", error);
      value = in.get<std::string>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> number{};
      if (!ReadInteger(in, number, where, error)) return false;
      value = static_cast<T>(number);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(in, value, where, error);
    } else if constexpr (std::is_floating_point_v<T>) {
      // What a non-finite number was written as; the member's default serves better than NaN.
      if (in.is_null()) return true;
      if (!in.is_number()) return Mismatch(in, where, "a number", error);
      const double number = in.get<double>();
      if (std::is_same_v<T, float> && std::abs(number) > std::numeric_limits<float>::max()) {
        error = fmt::format("member '{}': {} is out of range", where, in.dump());
        return false;
      }
      value = static_cast<T>(number);
      return true;
    } else if constexpr (IsStdVector<T>::value) {
      if (!in.is_array()) return Mismatch(in, where, "an array", error);
      T items;
      items.reserve(in.size());
      for (std::size_t i = 0; i < in.size(); ++i) {
        typename T::value_type item{};
        if (!Read(in[i], item, fmt::format("{}[{}]", where, i), error)) return false;
        items.push_back(std::move(item));
      }
      value = std::move(items);
      return true;
    } else if constexpr (IsStdArray<T>::value) {
      if (!in.is_array()) return Mismatch(in, where, "an array", error);
      const std::size_t count = std::min(in.size(), value.size());
      for (std::size_t i = 0; i < count; ++i) {
        if (!Read(in[i], value[i], fmt::format("{}[{}]", where, i), error)) return false;
      }
      return true;
    } else {
      static_assert(sizeof(T) == 0, "JsonRecord: unsupported member type");
    }
  }

  template <class M>
  static bool ReadMember(const Json& object, M& member, std::string_view name, const std::string& where,
                         std::string& error) {
    auto found = object.find(std::string(name));
    if (found == object.end()) return true;  // missing: the default stays
    return Read(*found, member, Where(where, name), error);
  }
};

}  // namespace engine
