/*
 * Builds, searches, prints and compares a tree of values. Arrays and objects both keep their
 * children in _items; an object also has _keys, where the key at position i names the item at
 * position i, so the two must grow together. Find descends one path part at a time, while
 * WriteJson and the comparison recurse through the children.
 */
#include "engine/core/dump_value.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

void WriteJsonString(std::string_view text, std::string& out) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20)
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        else
          out += c;
    }
  }
  out += '"';
}

// The whole text must be a number that fits: "12" gives 12, but "1a", "-1" and an empty text fail.
bool ParseIndex(std::string_view text, std::size_t& index) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Meant for arrays, since no key is added to match the item. A later Append may move the items, so
// don't keep the returned reference.
DumpValue& DumpValue::Append(DumpValue item) {
  _items.push_back(std::move(item));
  return _items.back();
}

// A replaced member keeps its old position, so the output order stays that of first setting.
DumpValue& DumpValue::Set(std::string_view key, DumpValue value) {
  for (std::size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i] == key) return _items[i] = std::move(value);
  _keys.emplace_back(key);
  _items.push_back(std::move(value));
  return _items.back();
}

const DumpValue* DumpValue::Member(std::string_view key) const {
  if (_kind != KindType::Object) return nullptr;
  for (std::size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i] == key) return &_items[i];
  return nullptr;
}

const DumpValue* DumpValue::Find(std::string_view path) const {
  const DumpValue* at = this;
  while (at) {
    std::size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    std::size_t index = 0;
    // An index past the end gives nullptr. On an object, a part such as "0" is looked up as an
    // ordinary key.
    if (at->_kind == KindType::Array && ParseIndex(part, index))
      at = index < at->_items.size() ? &at->_items[index] : nullptr;
    else
      at = at->Member(part);
    // This must come before the prefix is removed: npos + 1 wraps to 0, and the same part would be
    // read again. For "songs.0", the first pass drops six characters and leaves "0".
    if (dot == std::string_view::npos) return at;
    path.remove_prefix(dot + 1);
  }
  return nullptr;
}

std::string DumpValue::ToJson() const {
  std::string out;
  WriteJson(out);
  return out;
}

void DumpValue::WriteJson(std::string& out) const {
  switch (_kind) {
    case KindType::Null:
      out += "null";
      return;
    case KindType::Bool:
      out += _bool ? "true" : "false";
      return;
    case KindType::Number:
      if (std::isfinite(_number))
        out += fmt::format("{}", _number);
      else
        out += "null";
      return;
    case KindType::String:
      WriteJsonString(_string, out);
      return;
    case KindType::Array:
      out += '[';
      for (std::size_t i = 0; i < _items.size(); ++i) {
        if (i) out += ',';
        _items[i].WriteJson(out);
      }
      out += ']';
      return;
    case KindType::Object:
      out += '{';
      for (std::size_t i = 0; i < _items.size(); ++i) {
        if (i) out += ',';
        WriteJsonString(_keys[i], out);
        out += ':';
        _items[i].WriteJson(out);
      }
      out += '}';
      return;
  }
}

bool DumpValue::operator==(const DumpValue& other) const {
  if (_kind != other._kind) return false;
  switch (_kind) {
    case KindType::Null:
      return true;
    case KindType::Bool:
      return _bool == other._bool;
    case KindType::Number:
      // NaN is unequal to itself, so two values holding it differ.
      return _number == other._number;
    case KindType::String:
      return _string == other._string;
    case KindType::Array:
      return _items == other._items;
    case KindType::Object:
      // Key order counts: records with the same members set in a different order are unequal.
      return _keys == other._keys && _items == other._items;
  }
  return false;
}

}  // namespace engine
