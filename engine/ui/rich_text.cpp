/*
 * Turns tagged text into runs that share one colour, weight and size. The parser cuts the text at
 * angle brackets, Classify decides whether a piece is a tag, and Apply changes the current style,
 * which the next piece of text takes. Colours and sizes nest on stacks and bold is a counter, so
 * each kind closes independently of the others. A style left open lasts to the end of the text.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/format/decimal_parser.h"
#include "engine/math/hex.h"

namespace engine {

namespace {

// Nesting deeper than this keeps counting, so closing tags still pair up, but
// styles past it take the deepest one kept.
constexpr int kDeepest = 16;

// Depth may exceed the array, but reads and writes stay inside it. After 18 pushes the top is
// values[15], and it takes three pops before values[14] shows again. Popping an empty stack does
// nothing, so a stray closing tag is harmless to the depth.
template <class T>
struct StyleStack {
  T values[kDeepest];
  int depth = 0;
  void Push(T value) {
    if (depth < kDeepest) values[depth] = value;
    ++depth;
  }
  void Pop() {
    if (depth > 0) --depth;
  }
  std::optional<T> Top() const {
    return depth > 0 ? std::optional<T>(values[std::min(depth, kDeepest) - 1]) : std::nullopt;
  }
};

struct Style {
  StyleStack<Color> colors;
  StyleStack<float> sizes;
  int boldDepth = 0;
};

enum class TagKind { None, OpenColor, CloseColor, OpenBold, CloseBold, OpenSize, CloseSize };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  float size = 0.0f;
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix must already be in lower case to match.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    if (LowerAscii(text[i]) != lowerPrefix[i]) return false;
  return true;
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithNoCase(text, lower);
}

std::optional<float> ParseSize(std::string_view text) {
  float value = 0.0f;
  auto [end, error] = engine::DecimalParser::FromChars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12px" is refused. Writing the test as a negated
  // comparison also refuses NaN, along with zero and negative sizes.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f)) return std::nullopt;
  return value;
}

// An unknown name or a value that does not parse leaves the kind at None, which makes the caller
// show the tag as text.
Tag Classify(std::string_view body) {
  Tag tag;
  if (!body.empty() && body[0] == '#') {
    if (auto color = RichText::ParseHexColor(body.substr(1))) tag = {TagKind::OpenColor, *color};
    return tag;
  }
  if (StartsWithNoCase(body, "color=#")) {
    if (auto color = RichText::ParseHexColor(body.substr(7))) tag = {TagKind::OpenColor, *color};
  } else if (EqualsNoCase(body, "/color")) {
    tag.kind = TagKind::CloseColor;
  } else if (EqualsNoCase(body, "b")) {
    tag.kind = TagKind::OpenBold;
  } else if (EqualsNoCase(body, "/b")) {
    tag.kind = TagKind::CloseBold;
  } else if (StartsWithNoCase(body, "size=")) {
    if (auto size = ParseSize(body.substr(5))) tag = {TagKind::OpenSize, {}, *size};
  } else if (EqualsNoCase(body, "/size")) {
    tag.kind = TagKind::CloseSize;
  }
  return tag;
}

void Apply(const Tag& tag, Style& style) {
  switch (tag.kind) {
    case TagKind::OpenColor:
      style.colors.Push(tag.color);
      break;
    case TagKind::CloseColor:
      style.colors.Pop();
      break;
    case TagKind::OpenBold: ++style.boldDepth; break;
    case TagKind::CloseBold: if (style.boldDepth > 0) --style.boldDepth; break;
    case TagKind::OpenSize:
      style.sizes.Push(tag.size);
      break;
    case TagKind::CloseSize:
      style.sizes.Pop();
      break;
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
  Parse(text, runs);
  return runs;
}

// Overwrites the caller's runs from the front, so their strings can reuse the storage they hold;
// `used` counts the runs filled so far.
void RichText::Parse(std::string_view text, std::vector<Run>& runs) {
  std::size_t used = 0;
  Style style;
  // Text in the current style joins the last run when that has the same style.
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    std::optional<Color> color = style.colors.Top();
    bool bold = style.boldDepth > 0;
    std::optional<float> size = style.sizes.Top();
    if (used > 0) {
      Run& last = runs[used - 1];
      // Tags that cancel out leave no split: "a<b></b>b" becomes the single run "ab".
      if (last.color == color && last.bold == bold && last.size == size) {
        last.text.append(piece);
        return;
      }
    }
    if (used == runs.size()) runs.emplace_back();
    Run& run = runs[used++];
    run.text.assign(piece);
    run.color = color;
    run.bold = bold;
    run.size = size;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, open - i));
    std::size_t close = text.find('>', open + 1);
    Tag tag = close == std::string_view::npos ? Tag{} : Classify(text.substr(open + 1, close - open - 1));
    if (tag.kind == TagKind::None) {
      append(text.substr(open, 1));  // not a tag: shown as written
      // Only the bracket is consumed, so a real tag right after it is still found: in "<<b>x" the
      // first bracket is shown and x is bold.
      i = open + 1;
      continue;
    }
    Apply(tag, style);
    i = close + 1;
  }
  // Drops runs left over from a longer earlier text; empty input leaves none.
  runs.resize(used);
}

}  // namespace engine
