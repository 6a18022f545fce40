#include "engine/ui/rich_text.h"

#include "engine/math/hex.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int boldDepth = 0;
};

enum class TagKind { None, OpenColor, CloseColor, OpenBold, CloseBold, OpenSize, CloseSize };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  float size = 0.0f;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<float> ParseSize(std::string_view text) {
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f)) return std::nullopt;
  return value;
}

Tag Classify(std::string_view body) {
  Tag tag;
  if (!body.empty() && body[0] == '#') {
    if (auto color = RichText::ParseHexColor(body.substr(1))) tag = {TagKind::OpenColor, *color};
    return tag;
  }
  std::string lower = Lower(body);
  if (lower.rfind("color=#", 0) == 0) {
    if (auto color = RichText::ParseHexColor(body.substr(7))) tag = {TagKind::OpenColor, *color};
  } else if (lower == "/color") {
    tag.kind = TagKind::CloseColor;
  } else if (lower == "b") {
    tag.kind = TagKind::OpenBold;
  } else if (lower == "/b") {
    tag.kind = TagKind::CloseBold;
  } else if (lower.rfind("size=", 0) == 0) {
    if (auto size = ParseSize(body.substr(5))) tag = {TagKind::OpenSize, {}, *size};
  } else if (lower == "/size") {
    tag.kind = TagKind::CloseSize;
  }
  return tag;
}

void Apply(const Tag& tag, Style& style) {
  switch (tag.kind) {
    case TagKind::OpenColor: style.colors.push_back(tag.color); break;
    case TagKind::CloseColor: if (!style.colors.empty()) style.colors.pop_back(); break;
    case TagKind::OpenBold: ++style.boldDepth; break;
    case TagKind::CloseBold: if (style.boldDepth > 0) --style.boldDepth; break;
    case TagKind::OpenSize: style.sizes.push_back(tag.size); break;
    case TagKind::CloseSize: if (!style.sizes.empty()) style.sizes.pop_back(); break;
    case TagKind::None: break;
  }
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
  // Tags take only the long forms, so "<#FF0>" stays text.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  return Hex::ParseColor(hex);
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
  std::vector<Run> runs;
  Style style;
  std::string pending;

  auto flush = [&] {
    if (pending.empty()) return;
    Run run{std::move(pending), style.colors.empty() ? std::nullopt : std::optional<Color>(style.colors.back()),
            style.boldDepth > 0, style.sizes.empty() ? std::nullopt : std::optional<float>(style.sizes.back())};
    pending.clear();
    if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold &&
        runs.back().size == run.size)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        Tag tag = Classify(text.substr(i + 1, close - i - 1));
        if (tag.kind != TagKind::None) {
          flush();
          Apply(tag, style);
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i++];
  }
  flush();
  return runs;
}

}  // namespace engine
