#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::size_t run;
  std::string_view text;
  float width = 0.0f;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void Tokenize(const std::vector<RichText::Run>& runs, std::vector<Token>& tokens) {
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].text;
    std::size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '\r') {
        ++i;
      } else if (c == '\n') {
        tokens.push_back({TokenKind::Newline, r, text.substr(i, 1)});
        ++i;
      } else {
        bool space = IsSpace(c);
        std::size_t j = i;
        while (j < text.size() && text[j] != '\n' && text[j] != '\r' && IsSpace(text[j]) == space) ++j;
        tokens.push_back({space ? TokenKind::Space : TokenKind::Word, r, text.substr(i, j - i)});
        i = j;
      }
    }
  }
}

class LineBuilder {
 public:
  LineBuilder(const std::vector<RichText::Run>& runs, const TextLayout::Settings& settings,
              const TextLayout::FontSource& fonts, std::vector<TextLayout::Line>& lines)
      : runs_(runs), settings_(settings), fonts_(fonts), lines_(lines) {}

  Font& FontOf(std::size_t run) const {
    const RichText::Run& r = runs_[run];
    return fonts_(TextLayout::PixelSize(r.size.value_or(settings_.fontSize), settings_.pixelsPerUnit),
                  settings_.bold || r.bold);
  }

  void Place(const Token& token) { placed_.push_back(token); }

  void Finish() {
    TextLayout::Line line;
    for (const Token& token : placed_) {
      if (line.segments.empty() || currentRun_ != token.run) {
        const RichText::Run& run = runs_[token.run];
        TextLayout::Segment segment;
        segment.color = run.color;
        segment.bold = settings_.bold || run.bold;
        segment.pixelSize = TextLayout::PixelSize(run.size.value_or(settings_.fontSize), settings_.pixelsPerUnit);
        line.segments.push_back(std::move(segment));
        currentRun_ = token.run;
      }
      line.segments.back().text += token.text;
    }
    float x = 0.0f;
    for (TextLayout::Segment& segment : line.segments) {
      Font& font = fonts_(segment.pixelSize, segment.bold);
      segment.x = x;
      segment.width = static_cast<float>(font.MeasureWidth(segment.text));
      x += segment.width;
      line.height = std::max(line.height, static_cast<float>(font.LineHeight()));
      line.ascent = std::max(line.ascent, static_cast<float>(font.Ascent()));
    }
    line.width = x;
    if (line.segments.empty()) {
      Font& font = fonts_(TextLayout::PixelSize(settings_.fontSize, settings_.pixelsPerUnit), settings_.bold);
      line.height = static_cast<float>(font.LineHeight());
      line.ascent = static_cast<float>(font.Ascent());
    }
    lines_.push_back(std::move(line));
    placed_.clear();
  }

 private:
  const std::vector<RichText::Run>& runs_;
  const TextLayout::Settings& settings_;
  const TextLayout::FontSource& fonts_;
  std::vector<TextLayout::Line>& lines_;
  std::vector<Token> placed_;
  std::size_t currentRun_ = 0;
};

}  // namespace

int TextLayout::PixelSize(float size, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

float TextLayout::Width(const std::vector<Line>& lines) {
  float width = 0.0f;
  for (const Line& line : lines) width = std::max(width, line.width);
  return width;
}

float TextLayout::Height(const std::vector<Line>& lines) {
  float height = 0.0f;
  for (const Line& line : lines) height += line.height;
  return height;
}

std::vector<TextLayout::Line> TextLayout::Build(const std::vector<RichText::Run>& runs, const Settings& settings,
                                                const FontSource& fonts) {
  std::vector<Line> lines;
  std::vector<Token> tokens;
  Tokenize(runs, tokens);
  if (tokens.empty()) return lines;
  LineBuilder builder(runs, settings, fonts, lines);
  for (Token& token : tokens)
    if (token.kind != TokenKind::Newline) token.width = static_cast<float>(builder.FontOf(token.run).MeasureWidth(token.text));

  const bool wrap = settings.wrapWidth > 0.0f;
  float lineWidth = 0.0f;
  bool lineHasWord = false;
  std::vector<const Token*> spaces;  // spaces waiting for the next word on this line
  float spacesWidth = 0.0f;

  auto newLine = [&] {
    builder.Finish();
    lineWidth = 0.0f;
    lineHasWord = false;
    spaces.clear();
    spacesWidth = 0.0f;
  };

  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& token = tokens[i];
    if (token.kind == TokenKind::Newline) {
      newLine();
      ++i;
      continue;
    }
    if (token.kind == TokenKind::Space) {
      spaces.push_back(&token);
      spacesWidth += token.width;
      ++i;
      continue;
    }
    // A word, possibly in several runs with no space between: it moves as one.
    std::size_t end = i;
    float wordWidth = 0.0f;
    while (end < tokens.size() && tokens[end].kind == TokenKind::Word) wordWidth += tokens[end++].width;
    if (wrap && lineHasWord && lineWidth + spacesWidth + wordWidth > settings.wrapWidth) {
      newLine();
    } else {
      for (const Token* space : spaces) builder.Place(*space);
      lineWidth += spacesWidth;
    }
    spaces.clear();
    spacesWidth = 0.0f;
    for (; i < end; ++i) builder.Place(tokens[i]);
    lineWidth += wordWidth;
    lineHasWord = true;
  }
  builder.Finish();
  return lines;
}

}  // namespace engine
