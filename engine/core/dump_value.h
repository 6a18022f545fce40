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
  DumpValue(bool value) : _kind(KindType::Bool), _bool(value) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) DumpValue(T value)
      : _kind(KindType::Number), _number(static_cast<double>(value)) {}               // NOLINT
  DumpValue(const char* text) : _kind(KindType::String), _string(text) {}             // NOLINT
  DumpValue(std::string_view text) : _kind(KindType::String), _string(text) {}        // NOLINT
  DumpValue(std::string text) : _kind(KindType::String), _string(std::move(text)) {}  // NOLINT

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

  KindType Kind() const { return _kind; }
  bool IsNull() const { return _kind == KindType::Null; }
  bool AsBool() const { return _bool; }
  double AsNumber() const { return _number; }
  const std::string& AsString() const { return _string; }

  // A list: its items. A record: its members' values, in order (see Keys).
  const std::vector<DumpValue>& Items() const { return _items; }
  const std::vector<std::string>& Keys() const { return _keys; }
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
  explicit DumpValue(KindType kind) : _kind(kind) {}

  KindType _kind = KindType::Null;
  bool _bool = false;
  double _number = 0.0;
  std::string _string;
  std::vector<DumpValue> _items;   // list items, or record values
  std::vector<std::string> _keys;  // record keys, beside _items
};

}  // namespace engine
