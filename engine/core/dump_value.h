// A value of the game's state as a scripted run or a trace sees it: null, a
// bool, a number, a text, a list or a record of named members (kept in the
// order they were set). It writes itself as one line of JSON and is what
// `expect` and `wait-until` compare against, so a check never has to read JSON
// back. Enumerations are written by their names (EnumName).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class DumpValue {
 public:
  enum class KindType { Null, Bool, Number, String, Array, Object };

  DumpValue() = default;
  DumpValue(std::nullptr_t) {}                                    // NOLINT(google-explicit-constructor)
  DumpValue(bool value) : kind_(KindType::Bool), bool_(value) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) DumpValue(T value)
      : kind_(KindType::Number), number_(static_cast<double>(value)) {}               // NOLINT
  DumpValue(const char* text) : kind_(KindType::String), string_(text) {}             // NOLINT
  DumpValue(std::string_view text) : kind_(KindType::String), string_(text) {}        // NOLINT
  DumpValue(std::string text) : kind_(KindType::String), string_(std::move(text)) {}  // NOLINT

  static DumpValue Array() { return DumpValue(KindType::Array); }
  static DumpValue Object() { return DumpValue(KindType::Object); }
  // An enumerator by its name: `names` lists the names in the order of the
  // enumeration's values from 0; a value outside the list is written as its number.
  template <class E>
  requires std::is_enum_v<E>
  static DumpValue EnumName(E value, std::span<const std::string_view> names) {
    auto index = static_cast<long long>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return DumpValue(names[index]);
    return DumpValue(index);
  }

  KindType Kind() const { return kind_; }
  bool IsNull() const { return kind_ == KindType::Null; }
  bool AsBool() const { return bool_; }
  double AsNumber() const { return number_; }
  const std::string& AsString() const { return string_; }

  // A list: its items. A record: its members' values, in order (see Keys).
  const std::vector<DumpValue>& Items() const { return items_; }
  const std::vector<std::string>& Keys() const { return keys_; }
  // Appends to a list.
  DumpValue& Append(DumpValue item);
  // Sets a member of a record, replacing one of the same name.
  DumpValue& Set(std::string_view key, DumpValue value);
  // A member of a record, or nullptr (also when this is not a record).
  const DumpValue* Member(std::string_view key) const;
  // A member reached by a dotted path ("mission.counter"); a number as a part
  // picks an item of a list ("songs.0"). nullptr when any part is missing.
  const DumpValue* Find(std::string_view path) const;

  // One line of JSON; numbers that are not finite are written as null.
  std::string ToJson() const;
  void WriteJson(std::string& out) const;

  // Same kind and same content (numbers compare as numbers).
  bool operator==(const DumpValue& other) const;

 private:
  explicit DumpValue(KindType kind) : kind_(kind) {}

  KindType kind_ = KindType::Null;
  bool bool_ = false;
  double number_ = 0.0;
  std::string string_;
  std::vector<DumpValue> items_;   // list items, or record values
  std::vector<std::string> keys_;  // record keys, beside items_
};

}  // namespace engine
