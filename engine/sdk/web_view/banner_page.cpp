#include "engine/sdk/web_view/banner_page.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Each byte is replaced by one byte, so an index into the copy is also valid in the original.
  // The unsigned char parameter keeps bytes above 127 within what tolower accepts.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsNameCharacter(char c) { return !IsSpace(c) && c != '=' && c != '>' && c != '/'; }

// One pass over the page, each byte looked at a bounded number of times
// whatever the page holds: tags are read where they stand, never searched for
// again from each other tag.
class PageScanner {
 public:
  PageScanner(std::string_view html, std::string_view lower) : _html(html), _lower(lower) {}

  void Run() {
    std::size_t at = 0;
    while (at < _html.size()) {
      if (_html[at] != '<') {
        AddText(_html[at]);
        ++at;
        continue;
      }
      const std::size_t end = _lower.find('>', at + 1);
      if (end == std::string_view::npos) return;  // an unterminated tag ends the page
      at = Tag(at + 1, end);
    }
  }

  std::optional<std::string> picture;
  std::optional<std::string> link;
  std::string text;

 private:
  // The tag between `from` (after "<") and `end` (its ">"); returns where reading goes on.
  std::size_t Tag(std::size_t from, std::size_t end) {
    std::size_t nameEnd = from;
    while (nameEnd < end && std::isalnum(static_cast<unsigned char>(_lower[nameEnd]))) ++nameEnd;
    const std::string_view name = _lower.substr(from, nameEnd - from);
    if (name == "img" && !picture) picture = Attribute(nameEnd, end, "src");
    if (name == "a" && !link) link = Attribute(nameEnd, end, "href");
    if (name == "script" || name == "style") {
      // Their content is no text: reading goes on at their closing tag.
      const std::size_t close = _lower.find(name == "script" ? "</script" : "</style", end + 1);
      return close == std::string_view::npos ? _html.size() : close;
    }
    return end + 1;
  }

  // The value of `wanted` among the attributes between `from` and `end`, quoted or not.
  std::optional<std::string> Attribute(std::size_t from, std::size_t end, std::string_view wanted) const {
    std::size_t at = from;
    while (at < end) {
      while (at < end && (IsSpace(_html[at]) || _html[at] == '/')) ++at;
      const std::size_t nameStart = at;
      while (at < end && IsNameCharacter(_html[at])) ++at;
      const std::string_view attribute = _lower.substr(nameStart, at - nameStart);
      if (at >= end || _html[at] != '=') {
        if (at == nameStart) ++at;  // a stray "=" or the like: step over it
        continue;
      }
      ++at;  // "="
      std::size_t valueStart = at, valueEnd = at;
      if (at < end && (_html[at] == '"' || _html[at] == '\'')) {
        const std::size_t close = _html.find(_html[at], at + 1);
        if (close == std::string_view::npos || close > end) return std::nullopt;
        valueStart = at + 1;
        valueEnd = close;
        at = close + 1;
      } else {
        while (at < end && !IsSpace(_html[at])) ++at;
        valueEnd = at;
      }
      if (attribute == wanted) return std::string(_html.substr(valueStart, valueEnd - valueStart));
    }
    return std::nullopt;
  }

  // Runs of white space become one space; the text is bounded.
  void AddText(char c) {
    if (text.size() >= BannerPage::kMaxTextLength) return;
    if (IsSpace(c)) {
      _space = !text.empty();
      return;
    }
    if (_space) text += ' ';
    _space = false;
    if (text.size() < BannerPage::kMaxTextLength) text += c;
  }

  std::string_view _html;
  std::string_view _lower;
  bool _space = false;
};

}  // namespace

std::string BannerPage::Resolve(std::string_view base, std::string_view reference) {
  const std::string lower = Lower(reference);
  if (lower.starts_with("http://") || lower.starts_with("https://")) return std::string(reference);
  // A mail link as it stands; what it may carry is checked when it is opened.
  if (lower.starts_with("mailto:")) return std::string(reference);
  const std::size_t schemeEnd = base.find("://");
  if (schemeEnd == std::string_view::npos || reference.empty()) return {};
  // Any other scheme (javascript:, data:, file:) is no address to follow.
  const std::size_t colon = reference.find(':');
  const std::size_t slash = reference.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) return {};
  if (reference.starts_with("//")) return std::string(base.substr(0, schemeEnd + 1)) + std::string(reference);
  const std::size_t pathStart = base.find('/', schemeEnd + 3);
  const std::string origin(base.substr(0, pathStart));
  if (reference.starts_with("/")) return origin + std::string(reference);
  std::string_view path = pathStart == std::string_view::npos ? std::string_view("/") : base.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  return origin + std::string(path.substr(0, path.rfind('/') + 1)) + std::string(reference);
}

BannerPage BannerPage::Parse(std::string_view html, std::string_view pageUrl) {
  BannerPage page;
  const std::string lower = Lower(html);
  PageScanner scanner(html, lower);
  scanner.Run();
  if (scanner.picture) page.pictureUrl = Resolve(pageUrl, *scanner.picture);
  // A picture is fetched: only a web address is one.
  if (Lower(page.pictureUrl).starts_with("mailto:")) page.pictureUrl.clear();
  if (scanner.link) page.linkUrl = Resolve(pageUrl, *scanner.link);
  if (page.pictureUrl.empty()) page.text = std::move(scanner.text);
  return page;
}

}  // namespace engine
