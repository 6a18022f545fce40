/*
 * Breaks styled runs into lines of positioned segments. Build cuts the runs into word, space and
 * newline tokens, measures them, and decides greedily which go on the current line; LineBuilder
 * collects those and turns them into segments when the line is finished. Both token lists are
 * static scratch buffers shared by every call, so one layout must end before the next begins.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline };

// The text is a view into the run's string, so a token is good only while the runs stay unchanged.
struct Token {
  TokenKind kind;
  std::size_t run;
  std::string_view text;
  float width = 0.0f;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Tokens end at run borders, so a word that changes style midway becomes several Word tokens in a
// row. Carriage returns are skipped, which makes "\r\n" a single newline.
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

// Writes lines into the caller's vector, reusing the lines, segments and text
// buffers already there; Done trims what the new text no longer needs.
class LineBuilder {
 public:
  LineBuilder(const std::vector<RichText::Run>& runs, const TextLayout::Settings& settings,
              const TextLayout::FontSource& fonts, std::vector<TextLayout::Line>& lines, std::vector<Token>& placed)
      : _runs(runs), _settings(settings), _fonts(fonts), _lines(lines), _placed(placed) {
    _placed.clear();
  }

  Font& FontOf(std::size_t run) const {
    const RichText::Run& r = _runs[run];
    return _fonts(TextLayout::PixelSize(r.size.value_or(_settings.fontSize), _settings.pixelsPerUnit),
                  _settings.bold || r.bold);
  }

  void Place(const Token& token) { _placed.push_back(token); }

  // Turns the placed tokens into the next line, overwriting one left from an earlier layout if
  // there is one. Neighbouring tokens of one run share a segment.
  void Finish() {
    if (_used == _lines.size()) _lines.emplace_back();
    TextLayout::Line& line = _lines[_used++];
    std::size_t segments = 0;
    std::size_t currentRun = 0;
    for (const Token& token : _placed) {
      if (segments == 0 || currentRun != token.run) {
        const RichText::Run& run = _runs[token.run];
        if (segments == line.segments.size()) line.segments.emplace_back();
        TextLayout::Segment& segment = line.segments[segments++];
        segment.text.clear();
        segment.color = run.color;
        segment.bold = _settings.bold || run.bold;
        segment.pixelSize = TextLayout::PixelSize(run.size.value_or(_settings.fontSize), _settings.pixelsPerUnit);
        currentRun = token.run;
      }
      line.segments[segments - 1].text.append(token.text);
    }
    // Old segments must go before the loop below, which would otherwise measure them as part of
    // this line.
    line.segments.resize(segments);
    float x = 0.0f;
    line.height = 0.0f;
    line.ascent = 0.0f;
    for (TextLayout::Segment& segment : line.segments) {
      Font& font = _fonts(segment.pixelSize, segment.bold);
      segment.x = x;
      // The joined text is measured as a whole, so the final width doesn't depend on the sum of
      // token widths used for wrapping.
      segment.width = static_cast<float>(font.MeasureWidth(segment.text));
      x += segment.width;
      line.height = std::max(line.height, static_cast<float>(font.LineHeight()));
      line.ascent = std::max(line.ascent, static_cast<float>(font.Ascent()));
    }
    line.width = x;
    // A blank line has no segment to take a height from, so it gets that of the label's own font.
    if (line.segments.empty()) {
      Font& font = _fonts(TextLayout::PixelSize(_settings.fontSize, _settings.pixelsPerUnit), _settings.bold);
      line.height = static_cast<float>(font.LineHeight());
      line.ascent = static_cast<float>(font.Ascent());
    }
    _placed.clear();
  }

  // Only the count is returned. Lines past it keep their old contents for reuse, so callers of the
  // reusing Build must not read beyond it.
  std::size_t Done() const { return _used; }

 private:
  const std::vector<RichText::Run>& _runs;
  const TextLayout::Settings& _settings;
  const TextLayout::FontSource& _fonts;
  std::vector<TextLayout::Line>& _lines;
  std::vector<Token>& _placed;
  std::size_t _used = 0;
};

// Main thread only, like all UI: the token lists of the last layout, kept so
// that laying out text again allocates nothing.
std::vector<Token>& TokenScratch() {
  static std::vector<Token> tokens;
  return tokens;
}
std::vector<Token>& PlacedScratch() {
  static std::vector<Token> placed;
  return placed;
}

}  // namespace

// Each token covers at least one byte, so this many entries suffice for a text of that many bytes.
void TextLayout::Reserve(std::size_t bytes) {
  TokenScratch().reserve(bytes);
  PlacedScratch().reserve(bytes);
}

int TextLayout::PixelSize(float size, float pixelsPerUnit) {
  // Rounds to the nearest pixel and never goes below 1: 12 at 1.5 pixels per unit is 18, while 0.3
  // at 1 becomes 1.
  return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

float TextLayout::Width(std::span<const Line> lines) {
  float width = 0.0f;
  for (const Line& line : lines) width = std::max(width, line.width);
  return width;
}

float TextLayout::Height(std::span<const Line> lines) {
  float height = 0.0f;
  for (const Line& line : lines) height += line.height;
  return height;
}

std::vector<TextLayout::Line> TextLayout::Build(const std::vector<RichText::Run>& runs, const Settings& settings,
                                                const FontSource& fonts) {
  std::vector<Line> lines;
  lines.resize(Build(runs, settings, fonts, lines));
  return lines;
}

std::size_t TextLayout::Build(const std::vector<RichText::Run>& runs, const Settings& settings, const FontSource& fonts,
                              std::vector<Line>& lines) {
  std::vector<Token>& tokens = TokenScratch();
  tokens.clear();
  Tokenize(runs, tokens);
  LineBuilder builder(runs, settings, fonts, lines, PlacedScratch());
  // Empty text gives no lines at all, whereas a single "\n" gives two blank ones, as the last line
  // is always finished after the loop.
  if (tokens.empty()) return builder.Done();
  for (Token& token : tokens)
    if (token.kind != TokenKind::Newline)
      token.width = static_cast<float>(builder.FontOf(token.run).MeasureWidth(token.text));

  const bool wrap = settings.wrapWidth > 0.0f;
  float lineWidth = 0.0f;
  bool lineHasWord = false;
  // Spaces waiting for the next word on this line: tokens [spacesFrom, the word).
  std::size_t spacesFrom = 0;
  float spacesWidth = 0.0f;

  // Leaves spacesFrom to the caller: the wrapping branch drops the waiting spaces and the newline
  // branch moves past them.
  auto newLine = [&] {
    builder.Finish();
    lineWidth = 0.0f;
    lineHasWord = false;
    spacesWidth = 0.0f;
  };

  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& token = tokens[i];
    if (token.kind == TokenKind::Newline) {
      // Spaces still waiting here were never placed, so trailing spaces add nothing to the line.
      newLine();
      ++i;
      spacesFrom = i;
      continue;
    }
    if (token.kind == TokenKind::Space) {
      spacesWidth += token.width;
      ++i;
      continue;
    }
    // A word, possibly in several runs with no space between: it moves as one.
    std::size_t end = i;
    float wordWidth = 0.0f;
    while (end < tokens.size() && tokens[end].kind == TokenKind::Word) wordWidth += tokens[end++].width;
    // With a wrap width of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word
    // moves down and the space is dropped. Without a word on the line there is no wrap: an
    // overlong word stays there and sticks out, instead of leaving a blank line above it.
    if (wrap && lineHasWord && lineWidth + spacesWidth + wordWidth > settings.wrapWidth) {
      newLine();
    } else {
      // Also keeps the indent, as spaces before a line's first word are placed with it.
      for (std::size_t s = spacesFrom; s < i; ++s) builder.Place(tokens[s]);
      lineWidth += spacesWidth;
    }
    spacesWidth = 0.0f;
    for (; i < end; ++i) builder.Place(tokens[i]);
    spacesFrom = i;
    lineWidth += wordWidth;
    lineHasWord = true;
  }
  builder.Finish();
  return builder.Done();
}

}  // namespace engine
