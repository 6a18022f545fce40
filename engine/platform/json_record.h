// Plain records to and from JSON text, driven by the record's Fields() list
// (see json_field.h). Writing puts the members in that order, one per line
// when pretty-printed. Reading starts from the record's defaults: a member the
// text does not have keeps its default, a member the record does not declare is
// ignored (or, with ReadOptions::rejectUnknownMembers, is an error: data files
// written by hand fail on a misspelt name instead of silently keeping a
// default), and a member of the wrong type fails the whole read with a message
// naming it ("member 'Score': expected an integer, found string").
//
// Member kinds: bool, integers (range-checked), enumerations (as their number),
// float and double (any JSON number; a value that is not a finite number is
// written as null and null leaves the member's default), std::string, std::vector of a
// kind, std::array of a kind, nested records, and:
//  - Color as {"r", "g", "b", "a"} (reads also "#RRGGBB" or "#RRGGBBAA" text),
//    Vector2 as {"x", "y"}, Vector3 as {"x", "y", "z"}; a channel or coordinate
//    the text leaves out keeps its default;
//  - std::map keyed by an enumeration that has names (enum_names.h), as an
//    object whose keys are the names, in declaration order; a key that is not
//    one of the names fails the read; the map read replaces the default;
//  - any type with a JsonCodec specialisation (asset references, for one).
// A std::array keeps its length whatever the text holds: surplus entries are
// dropped, missing ones keep their defaults.
//
// Visit walks a record's members of one kind with their paths in the same
// form as the read errors, for checks that need more than the text (resolving
// names against what is loaded).
//
// Texts are UTF-8; invalid bytes in strings are written as U+FFFD rather than
// failing. Pure functions of their arguments; any thread.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/outcome.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/json_field.h"

namespace engine {

template <class T>
concept JsonRecordType = requires { T::Fields(); };

// How a type outside the kinds above goes to and from JSON. A specialisation has
//   static void Write(nlohmann::ordered_json& out, const T& value);
//   static bool Read(const nlohmann::ordered_json& in, T& value, const std::string& where, std::string& error);
// where `where` is the member's path (empty for the text as a whole) and Read
// sets `error` (see JsonRecord::MemberError) and returns false on failure.
template <class T>
struct JsonCodec;

template <class T>
concept JsonCodecType = requires(nlohmann::ordered_json& out, const nlohmann::ordered_json& in, T& value,
                                 const std::string& where, std::string& error) {
  JsonCodec<T>::Write(out, value);
  { JsonCodec<T>::Read(in, value, where, error) } -> std::same_as<bool>;
};

// Outside JsonRecord so that its member initialisers are complete where
// JsonRecord's functions take it as a defaulted argument.
struct JsonReadOptions {
  // A member name the record does not declare fails the read (data assets).
  bool rejectUnknownMembers = false;
};

class JsonRecord {
 public:
  using Json = nlohmann::ordered_json;

  // Spaces per nesting level in ToText.
  static constexpr int kIndent = 4;

  using ReadOptions = JsonReadOptions;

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
  static Outcome<void> ReadInto(const Json& json, R& record, ReadOptions options = {}) {
    Context context{options, {}};
    if (!Read(json, record, "", context)) return Outcome<void>::Failure(std::move(context.error));
    return Outcome<void>::Success();
  }

  template <JsonRecordType R>
  static Outcome<R> FromJson(const Json& json, ReadOptions options = {}) {
    R record{};
    if (auto read = ReadInto(json, record, options); !read) return Outcome<R>::Failure(read.Error());
    return Outcome<R>::Success(std::move(record));
  }

  // Fails with "not JSON: ..." for a text that does not parse.
  template <JsonRecordType R>
  static Outcome<R> FromText(std::string_view text, ReadOptions options = {}) {
    auto json = Parse(text);
    if (!json) return Outcome<R>::Failure(json.Error());
    return FromJson<R>(json.Value(), options);
  }

  // Refuses a text nested deeper than JsonDepth::kMaxDepth before parsing it.
  static Outcome<Json> Parse(std::string_view text) {
    if (auto depth = JsonDepth::Check(text); !depth)
      return Outcome<Json>::Failure(fmt::format("not JSON: {}", depth.Error()));
    try {
      return Outcome<Json>::Success(Json::parse(text));
    } catch (const Json::exception& e) {
      return Outcome<Json>::Failure(fmt::format("not JSON: {}", e.what()));
    }
  }

  // Calls visitor(member, path) for every member, at any depth (inside nested
  // records, vectors, arrays and enum-keyed maps), whose type satisfies
  // IsKind<T>::value, in declaration order; the visitor returns false to stop
  // the walk, and Visit then returns false. Paths read "Sounds.ButtonClick.Clip",
  // "Rows[2].Icon".
  template <template <class> class IsKind, JsonRecordType R, class Visitor>
  static bool Visit(R& record, Visitor&& visitor) {
    return VisitValue<IsKind>(record, std::string(), visitor);
  }

  // "member 'Rows[2].Icon': <message>", or the message alone for the whole text.
  static std::string MemberError(const std::string& where, std::string_view message) {
    return where.empty() ? std::string(message) : fmt::format("member '{}': {}", where, message);
  }

 private:
  friend class JsonTextWriter;  // writes the same text without the tree

  struct Context {
    ReadOptions options;
    std::string error;
  };

  template <class T> struct IsStdVector : std::false_type {};
  template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
  template <class T> struct IsStdArray : std::false_type {};
  template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
  template <class T> struct IsEnumMap : std::false_type {};
  template <NamedEnum K, class V, class C, class A> struct IsEnumMap<std::map<K, V, C, A>> : std::true_type {};

  static std::string Where(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : fmt::format("{}.{}", where, name);
  }

  // `where` is empty for the text as a whole.
  static bool Mismatch(const Json& in, const std::string& where, std::string_view expected, Context& context) {
    context.error = MemberError(where, fmt::format("expected {}, found {}", expected, in.type_name()));
    return false;
  }

  static bool Fail(const std::string& where, std::string_view message, Context& context) {
    context.error = MemberError(where, message);
    return false;
  }

  // A float goes out as the shortest decimal that reads back as the same float
  // ("0.1", not "0.10000000149011612").
  static double ShortestDecimal(float value) {
    char buffer[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // An older libc++ (Emscripten's) has no floating-point to_chars: the fewest
    // significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
      std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
      if (std::strtof(buffer, nullptr) == value) break;
    }
#else
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    *end = '\0';
#endif
    return std::strtod(buffer, nullptr);
  }

  static Json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    return ShortestDecimal(value);
  }

  // Named float components of a small value type (a colour's channels, a vector's coordinates).
  template <class T, std::size_t N>
  struct Components {
    std::array<std::pair<const char*, float T::*>, N> list;
  };
  static constexpr Components<Color, 4> kColorComponents{{{{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b},
                                                           {"a", &Color::a}}}};
  static constexpr Components<Vector2, 2> kVector2Components{{{{"x", &Vector2::x}, {"y", &Vector2::y}}}};
  static constexpr Components<Vector3, 3> kVector3Components{
      {{{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}}};

  template <class T>
  static constexpr bool kIsMathValue =
      std::is_same_v<T, Color> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>;

  template <class T>
  static constexpr const auto& ComponentsOf() {
    if constexpr (std::is_same_v<T, Color>) {
      return kColorComponents;
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return kVector2Components;
    } else {
      return kVector3Components;
    }
  }

  template <class T>
  static void WriteComponents(Json& out, const T& value) {
    out = Json::object();
    for (const auto& [name, member] : ComponentsOf<T>().list) out[name] = FloatJson(value.*member);
  }

  template <class T>
  static bool ReadComponents(const Json& in, T& value, const std::string& where, Context& context) {
    const auto& components = ComponentsOf<T>().list;
    if (context.options.rejectUnknownMembers) {
      for (const auto& item : in.items()) {
        bool known = std::any_of(components.begin(), components.end(),
                                 [&](const auto& c) { return item.key() == c.first; });
        if (!known) return Fail(Where(where, item.key()), "no such member", context);
      }
    }
    for (const auto& [name, member] : components) {
      auto found = in.find(name);
      if (found != in.end() && !Read(*found, value.*member, Where(where, name), context)) return false;
    }
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // "#RRGGBB" or "#RRGGBBAA"; an alpha the text leaves out is opaque.
  static bool ReadHexColor(std::string_view text, Color& color) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
      int high = HexDigit(text[i]);
      int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return false;
      channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }

  template <class T>
  static void Write(Json& out, const T& value) {
    if constexpr (JsonCodecType<T>) {
      JsonCodec<T>::Write(out, value);
    } else if constexpr (JsonRecordType<T>) {
      out = Json::object();
      std::apply([&](const auto&... field) { (Write(out[std::string(field.name)], value.*(field.member)), ...); },
                 T::Fields());
    } else if constexpr (kIsMathValue<T>) {
      WriteComponents(out, value);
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
    } else if constexpr (IsEnumMap<T>::value) {
      out = Json::object();
      for (const auto& [key, item] : value) Write(out[EnumNames::Name(key)], item);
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
  static bool ReadInteger(const Json& in, T& value, const std::string& where, Context& context) {
    if (!in.is_number_integer()) return Mismatch(in, where, "an integer", context);
    bool fits;
    if (in.is_number_unsigned()) {
      fits = in.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else {
      const std::int64_t n = in.get<std::int64_t>();
      fits = std::cmp_greater_equal(n, std::numeric_limits<T>::min()) &&
             std::cmp_less_equal(n, std::numeric_limits<T>::max());
    }
    if (!fits) return Fail(where, fmt::format("{} is out of range", in.dump()), context);
    value = in.get<T>();
    return true;
  }

  template <class T>
  static bool Read(const Json& in, T& value, const std::string& where, Context& context) {
    if constexpr (JsonCodecType<T>) {
      return JsonCodec<T>::Read(in, value, where, context.error);
    } else if constexpr (JsonRecordType<T>) {
      if (!in.is_object()) return Mismatch(in, where, "an object", context);
      if (context.options.rejectUnknownMembers && !AllMembersDeclared<T>(in, where, context)) return false;
      return std::apply(
          [&](const auto&... field) {
            return (ReadMember(in, value.*(field.member), field.name, where, context) && ...);
          },
          T::Fields());
    } else if constexpr (std::is_same_v<T, Color>) {
      if (in.is_string()) {
        if (ReadHexColor(in.get_ref<const std::string&>(), value)) return true;
        return Fail(where, fmt::format("{} is not a colour; write \"#RRGGBB\" or \"#RRGGBBAA\"", in.dump()),
                    context);
      }
      if (!in.is_object()) return Mismatch(in, where, "an object or \"#RRGGBBAA\" text", context);
      return ReadComponents(in, value, where, context);
    } else if constexpr (kIsMathValue<T>) {
      if (!in.is_object()) return Mismatch(in, where, "an object", context);
      return ReadComponents(in, value, where, context);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!in.is_boolean()) return Mismatch(in, where, "true or false", context);
      value = in.get<bool>();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!in.is_string()) return Mismatch(in, where, "a string", context);
      value = in.get<std::string>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> number{};
      if (!ReadInteger(in, number, where, context)) return false;
      value = static_cast<T>(number);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(in, value, where, context);
    } else if constexpr (std::is_floating_point_v<T>) {
      // What a non-finite number was written as; the member's default serves better than NaN.
      if (in.is_null()) return true;
      if (!in.is_number()) return Mismatch(in, where, "a number", context);
      const double number = in.get<double>();
      if (std::is_same_v<T, float> && std::abs(number) > std::numeric_limits<float>::max())
        return Fail(where, fmt::format("{} is out of range", in.dump()), context);
      value = static_cast<T>(number);
      return true;
    } else if constexpr (IsEnumMap<T>::value) {
      return ReadEnumMap(in, value, where, context);
    } else if constexpr (IsStdVector<T>::value) {
      if (!in.is_array()) return Mismatch(in, where, "an array", context);
      T items;
      items.reserve(in.size());
      for (std::size_t i = 0; i < in.size(); ++i) {
        typename T::value_type item{};
        if (!Read(in[i], item, fmt::format("{}[{}]", where, i), context)) return false;
        items.push_back(std::move(item));
      }
      value = std::move(items);
      return true;
    } else if constexpr (IsStdArray<T>::value) {
      if (!in.is_array()) return Mismatch(in, where, "an array", context);
      const std::size_t count = std::min(in.size(), value.size());
      for (std::size_t i = 0; i < count; ++i) {
        if (!Read(in[i], value[i], fmt::format("{}[{}]", where, i), context)) return false;
      }
      return true;
    } else {
      static_assert(sizeof(T) == 0, "JsonRecord: unsupported member type");
    }
  }

  template <class Map>
  static bool ReadEnumMap(const Json& in, Map& value, const std::string& where, Context& context) {
    using Key = typename Map::key_type;
    if (!in.is_object()) return Mismatch(in, where, "an object", context);
    Map items;
    for (const auto& item : in.items()) {
      std::optional<Key> key = EnumNames::Parse<Key>(item.key());
      if (!key) {
        return Fail(where, fmt::format("'{}' is not one of its names ({})", item.key(), EnumNames::List<Key>()),
                    context);
      }
      typename Map::mapped_type entry{};
      if (!Read(item.value(), entry, Where(where, item.key()), context)) return false;
      items.insert_or_assign(*key, std::move(entry));
    }
    value = std::move(items);
    return true;
  }

  template <JsonRecordType T>
  static bool AllMembersDeclared(const Json& in, const std::string& where, Context& context) {
    for (const auto& item : in.items()) {
      const bool declared = std::apply(
          [&](const auto&... field) { return ((field.name == item.key()) || ...); }, T::Fields());
      if (!declared) return Fail(Where(where, item.key()), "no such member", context);
    }
    return true;
  }

  template <class M>
  static bool ReadMember(const Json& object, M& member, std::string_view name, const std::string& where,
                         Context& context) {
    auto found = object.find(std::string(name));
    if (found == object.end()) return true;  // missing: the default stays
    return Read(*found, member, Where(where, name), context);
  }

  template <template <class> class IsKind, class T, class Visitor>
  static bool VisitValue(T& value, const std::string& where, Visitor& visitor) {
    if constexpr (IsKind<std::remove_const_t<T>>::value) {
      return visitor(value, where);
    } else if constexpr (JsonRecordType<std::remove_const_t<T>>) {
      return std::apply(
          [&](const auto&... field) {
            return (VisitValue<IsKind>(value.*(field.member), Where(where, field.name), visitor) && ...);
          },
          std::remove_const_t<T>::Fields());
    } else if constexpr (IsEnumMap<std::remove_const_t<T>>::value) {
      for (auto& [key, item] : value)
        if (!VisitValue<IsKind>(item, Where(where, EnumNames::Name(key)), visitor)) return false;
      return true;
    } else if constexpr (IsStdVector<std::remove_const_t<T>>::value || IsStdArray<std::remove_const_t<T>>::value) {
      for (std::size_t i = 0; i < value.size(); ++i)
        if (!VisitValue<IsKind>(value[i], fmt::format("{}[{}]", where, i), visitor)) return false;
      return true;
    } else {
      return true;
    }
  }
};

}  // namespace engine
