// A plain record (see json_field.h) written as the very text JsonRecord::ToText
// gives, byte for byte, but straight into a string the caller keeps: no JSON
// tree is built, so once the string has grown to the record's size, writing the
// record again allocates nothing (the save's writer thread, once a second in play).
//
// Member kinds: bool, integers, enumerations (as their number), float and double
// (a value that is not a finite number as null), std::string, std::vector and
// std::array of these, and nested records. A string that is not valid UTF-8 is
// left to ToText (which writes U+FFFD for its bad bytes): Write then returns false.
// Pure; any thread.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/platform/json_record.h"

namespace engine {

class JsonTextWriter {
 public:
  // Replaces `out` with the record's text, indented as ToText's (indent < 0: one
  // line). False, with `out` unspecified, when a string is not valid UTF-8.
  template <JsonRecordType R>
  static bool Write(const R& record, std::string& out, int indent = JsonRecord::kIndent) {
    out.clear();
    JsonTextWriter writer(out, indent);
    writer.Value(record, 0);
    return writer._valid;
  }

  // Well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF).
  static bool IsValidUtf8(std::string_view text);

 private:
  JsonTextWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

  template <class T>
  struct IsSequence : std::false_type {};
  template <class T, class A>
  struct IsSequence<std::vector<T, A>> : std::true_type {};
  template <class T, std::size_t N>
  struct IsSequence<std::array<T, N>> : std::true_type {};

  template <class T>
  void Value(const T& value, int depth) {
    if constexpr (JsonRecordType<T>) {
      Record(value, depth);
    } else if constexpr (std::is_same_v<T, bool>) {
      _out.append(value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(value);
    } else if constexpr (std::is_enum_v<T>) {
      Integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
      Integer(value);
    } else if constexpr (std::is_same_v<T, float>) {
      Double(std::isfinite(value) ? JsonRecord::ShortestDecimal(value) : static_cast<double>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      Double(static_cast<double>(value));
    } else if constexpr (IsSequence<T>::value) {
      Sequence(value, depth);
    } else {
      static_assert(sizeof(T) == 0, "JsonTextWriter: a member kind ToText writes but this writer does not");
    }
  }

  template <class R>
  void Record(const R& record, int depth) {
    constexpr std::size_t kCount = std::tuple_size_v<decltype(R::Fields())>;
    if constexpr (kCount == 0) {
      _out.append("{}");
    } else {
      _out.push_back('{');
      bool first = true;
      std::apply(
          [&](const auto&... field) {
            ((Open(first, depth + 1), String(field.name), _out.append(_indent < 0 ? ":" : ": "),
              Value(record.*(field.member), depth + 1)),
             ...);
          },
          R::Fields());
      Close('}', depth);
    }
  }

  template <class S>
  void Sequence(const S& items, int depth) {
    if (items.empty()) {
      _out.append("[]");
      return;
    }
    _out.push_back('[');
    bool first = true;
    for (const auto& item : items) {
      Open(first, depth + 1);
      Value(item, depth + 1);
    }
    Close(']', depth);
  }

  // Before an entry: the comma after the one before, and the entry's own line.
  void Open(bool& first, int depth);
  // After the last entry: its line ends, and the closing mark sits at the opening's depth.
  void Close(char mark, int depth);
  void Integer(std::int64_t value);
  void Integer(std::uint64_t value);
  template <std::integral T>
  void Integer(T value) {
    if constexpr (std::is_signed_v<T>)
      Integer(static_cast<std::int64_t>(value));
    else
      Integer(static_cast<std::uint64_t>(value));
  }
  void Double(double value);
  void String(std::string_view text);
  void Indent(int depth);

  std::string& _out;
  int _indent;
  bool _valid = true;
};

}  // namespace engine
