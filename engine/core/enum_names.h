// The names of an enumeration's values, for texts that people read and edit
// (data assets, script dumps). An enumeration gets names by declaring, next to
// itself, a constexpr function EnumNameTable found by argument-dependent lookup
// (a free function in the enumeration's namespace, or a friend in the class it
// is nested in), listing every value once, in declaration order:
//
//   class AudioController {
//    public:
//     enum class SoundEffectType { ButtonClick = 0, MissionComplete = 1 };
//     friend constexpr auto EnumNameTable(SoundEffectType) {
//       using enum SoundEffectType;
//       return std::to_array<engine::EnumName<SoundEffectType>>(
//           {{ButtonClick, "ButtonClick"}, {MissionComplete, "MissionComplete"}});
//     }
//   };
//
// Values must rise along the table, so that declaration order and the order of
// the values are the same (an ordered map keyed by the enumeration then reads
// in declaration order); names must not repeat. Both are checked at compile time
// where the names are used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  {EnumNameTable(e)};
  { EnumNameTable(e).size() } -> std::convertible_to<std::size_t>;
};

class EnumNames {
 public:
  template <NamedEnum E>
  static constexpr auto Table() {
    constexpr auto table = EnumNameTable(E{});
    static_assert(IsWellFormed(table), "EnumNameTable: values must rise and names must not repeat");
    return table;
  }

  // The value's name, or its number as text for a value the table does not list.
  template <NamedEnum E>
  static std::string Name(E value) {
    for (const auto& entry : Table<E>())
      if (entry.value == value) return std::string(entry.name);
    return fmt::format("{}", static_cast<std::underlying_type_t<E>>(value));
  }

  // The value of that name; nothing for a name the table does not list (names are case-sensitive).
  template <NamedEnum E>
  static constexpr std::optional<E> Parse(std::string_view name) {
    for (const auto& entry : Table<E>())
      if (entry.name == name) return entry.value;
    return std::nullopt;
  }

  // "A, B, C": every name, for messages that say what would have been accepted.
  template <NamedEnum E>
  static std::string List() {
    std::string out;
    for (const auto& entry : Table<E>()) {
      if (!out.empty()) out += ", ";
      out += entry.name;
    }
    return out;
  }

 private:
  template <class Table>
  static constexpr bool IsWellFormed(const Table& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].name.empty()) return false;
      if (i > 0 && !(table[i - 1].value < table[i].value)) return false;
      for (std::size_t j = 0; j < i; ++j)
        if (table[j].name == table[i].name) return false;
    }
    return true;
  }
};

}  // namespace engine
