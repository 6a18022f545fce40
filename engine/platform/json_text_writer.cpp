#include "engine/platform/json_text_writer.h"

namespace engine {

bool JsonTextWriter::IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  auto follows = [&](std::size_t at, unsigned char low, unsigned char high) {
    return at < size && bytes[at] >= low && bytes[at] <= high;
  };
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      i += 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (!follows(i + 1, 0x80, 0xBF)) return false;
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      // E0 would be overlong below A0; ED above 9F would be a surrogate.
      const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
      if (!follows(i + 1, low, high) || !follows(i + 2, 0x80, 0xBF)) return false;
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      // F0 would be overlong below 90; F4 above 8F beyond U+10FFFF.
      const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
      if (!follows(i + 1, low, high) || !follows(i + 2, 0x80, 0xBF) || !follows(i + 3, 0x80, 0xBF)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

void JsonTextWriter::Indent(int depth) {
  if (_indent < 0) return;
  _out.push_back('\n');
  _out.append(static_cast<std::size_t>(depth) * static_cast<std::size_t>(_indent), ' ');
}

void JsonTextWriter::Open(bool& first, int depth) {
  if (!first) _out.push_back(',');
  first = false;
  Indent(depth);
}

void JsonTextWriter::Close(char mark, int depth) {
  Indent(depth);
  _out.push_back(mark);
}

void JsonTextWriter::Integer(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  _out.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonTextWriter::Integer(std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  _out.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonTextWriter::Double(double value) {
  if (!std::isfinite(value)) {
    _out.append("null");
    return;
  }
  // The library's own shortest form (its exponent and ".0" rules), so the digits are ToText's.
  std::array<char, 64> digits{};
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  _out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonTextWriter::String(std::string_view text) {
  if (!IsValidUtf8(text)) {
    _valid = false;
    return;
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  _out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '\b':
        _out.append("\\b");
        break;
      case '\t':
        _out.append("\\t");
        break;
      case '\n':
        _out.append("\\n");
        break;
      case '\f':
        _out.append("\\f");
        break;
      case '\r':
        _out.append("\\r");
        break;
      case '"':
        _out.append("\\\"");
        break;
      case '\\':
        _out.append("\\\\");
        break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x1F) {
          const char escaped[] = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
          _out.append(escaped, sizeof escaped);
        } else {
          _out.push_back(c);
        }
      }
    }
  }
  _out.push_back('"');
}

}  // namespace engine
