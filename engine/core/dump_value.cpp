/*
 * Builds, searches, compares and prints a tree of values. Lists and records share items_, and a
 * record also keeps keys_, where keys_[i] names items_[i]; Set grows both together so that the
 * indexes stay matched. WriteJson and operator== recurse through items_, while Find walks down one
 * path part at a time.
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

// The whole part must be a number: "12" gives 12, while "12x", "-1" and an empty part fail.
bool ParseIndex(std::string_view text, std::size_t& index) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The returned reference lasts only until the list grows again, as that may move the items.
DumpValue& DumpValue::Append(DumpValue item) {
  items_.push_back(std::move(item));
  return items_.back();
}

DumpValue& DumpValue::Set(std::string_view key, DumpValue value) {
  // A replaced member keeps its original place in the order.
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return items_[i] = std::move(value);
  keys_.emplace_back(key);
  items_.push_back(std::move(value));
  return items_.back();
}

const DumpValue* DumpValue::Member(std::string_view key) const {
  if (kind_ != KindType::Object) return nullptr;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &items_[i];
  return nullptr;
}

// For "songs.0" the first pass finds the dot at 5, steps into member "songs" and drops 6
// characters; the second parses "0" as an index and, with no dot left, returns that item.
const DumpValue* DumpValue::Find(std::string_view path) const {
  const DumpValue* at = this;
  while (at) {
    std::size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    std::size_t index = 0;
    // An index past the end gives nullptr, as does a part that is not a number on a list, since
    // Member accepts records only.
    if (at->kind_ == KindType::Array && ParseIndex(part, index))
      at = index < at->items_.size() ? &at->items_[index] : nullptr;
    else
      at = at->Member(part);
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
  switch (kind_) {
    case KindType::Null:
      out += "null";
      return;
    case KindType::Bool:
      out += bool_ ? "true" : "false";
      return;
    case KindType::Number:
      // JSON has no way to write infinity or NaN.
      if (std::isfinite(number_))
        out += fmt::format("{}", number_);
      else
        out += "null";
      return;
    case KindType::String:
      WriteJsonString(string_, out);
      return;
    case KindType::Array:
      out += '[';
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i) out += ',';
        items_[i].WriteJson(out);
      }
      out += ']';
      return;
    case KindType::Object:
      out += '{';
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i) out += ',';
        WriteJsonString(keys_[i], out);
        out += ':';
        items_[i].WriteJson(out);
      }
      out += '}';
      return;
  }
}

bool DumpValue::operator==(const DumpValue& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case KindType::Null:
      return true;
    case KindType::Bool:
      return bool_ == other.bool_;
    case KindType::Number:
      // NaN differs from itself, so a value holding one is not equal even to its own copy.
      return number_ == other.number_;
    case KindType::String:
      return string_ == other.string_;
    case KindType::Array:
      return items_ == other.items_;
    case KindType::Object:
      // Order counts: records with the same members set in a different order are unequal.
      return keys_ == other.keys_ && items_ == other.items_;
  }
  return false;
}

}  // namespace engine
