/*
 * Scans a page's HTML for a picture address, a link address and, failing a picture, plain text.
 * This is a light text search, not an HTML parser. Parse makes one lower-case copy of the page,
 * finds names in that copy and takes values from the original at the same positions. Addresses
 * then go through Resolve, whose empty result means there is nothing to follow.
 */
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

// The value of `attribute` in the first `<tag ...>` of the page, quoted or not;
// `lower` is the page in lower case, where the names are looked for.
std::optional<std::string> FirstAttribute(std::string_view html, std::string_view lower, std::string_view tag,
                                          std::string_view attribute) {
  const std::string opening = "<" + std::string(tag);
  // A matching tag that lacks the attribute does not end the search; the next tag is tried.
  for (std::size_t at = lower.find(opening); at != std::string::npos; at = lower.find(opening, at + 1)) {
    const std::size_t after = at + opening.size();
    if (after < lower.size() && std::isalpha(static_cast<unsigned char>(lower[after]))) continue;  // <abbr>, <image>
    const std::size_t end = lower.find('>', after);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view inside = lower.substr(after, end - after);
    const std::string key = std::string(attribute) + "=";
    for (std::size_t k = inside.find(key); k != std::string::npos; k = inside.find(key, k + 1)) {
      if (k > 0 && !std::isspace(static_cast<unsigned char>(inside[k - 1]))) continue;  // data-src=
      std::size_t valueAt = after + k + key.size();
      // valueAt is at most `end`, the place of the '>', so this read stays in range even when
      // nothing follows the equals sign.
      const char quote = html[valueAt];
      if (quote == '"' || quote == '\'') {
        const std::size_t close = html.find(quote, valueAt + 1);
        // The closing quote must come before the tag's first '>'; otherwise the whole search gives
        // no value.
        if (close == std::string_view::npos || close > end) return std::nullopt;
        return std::string(html.substr(valueAt + 1, close - valueAt - 1));
      }
      std::size_t stop = valueAt;
      while (stop < end && !std::isspace(static_cast<unsigned char>(html[stop]))) ++stop;
      return std::string(html.substr(valueAt, stop - valueAt));
    }
  }
  return std::nullopt;
}

// The text between tags, runs of white space made one space, script and style left out.
std::string PlainText(std::string_view html, std::string_view lower) {
  std::string text;
  bool inTag = false;
  bool space = false;
  for (std::size_t i = 0; i < html.size() && text.size() < BannerPage::kMaxTextLength; ++i) {
    if (!inTag && html[i] == '<') {
      for (const char* skipped : {"<script", "<style"}) {
        if (lower.compare(i, std::string_view(skipped).size(), skipped) != 0) continue;
        // `skipped + 1` drops the '<', turning "<script" into a search for "</script". The scan
        // resumes at that closing tag, which is then passed over like any other; without one, the
        // rest of the page is skipped.
        const std::size_t close = lower.find(std::string("</") + (skipped + 1), i);
        i = close == std::string::npos ? html.size() : close;
        break;
      }
      inTag = true;
      continue;
    }
    if (inTag) {
      inTag = html[i] != '>';
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(html[i]);
    if (std::isspace(c)) {
      // The space is held back until another visible character comes, so "  Hi \n there " gives
      // "Hi there" with no blank at either end.
      space = !text.empty();
      continue;
    }
    if (space) text += ' ';
    space = false;
    text += static_cast<char>(c);
  }
  return text;
}

}  // namespace

std::string BannerPage::Resolve(std::string_view base, std::string_view reference) {
  const std::string lower = Lower(reference);
  if (lower.starts_with("http://") || lower.starts_with("https://")) return std::string(reference);
  const std::size_t schemeEnd = base.find("://");
  if (schemeEnd == std::string_view::npos || reference.empty()) return {};
  // Any other scheme (javascript:, data:, file:) is no address to follow.
  const std::size_t colon = reference.find(':');
  // A colon counts as a scheme only before the first slash: "data:x/y" is refused, while "a/b:c"
  // is read as a relative path.
  const std::size_t slash = reference.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) return {};
  if (reference.starts_with("//")) return std::string(base.substr(0, schemeEnd + 1)) + std::string(reference);
  const std::size_t pathStart = base.find('/', schemeEnd + 3);
  const std::string origin(base.substr(0, pathStart));
  if (reference.starts_with("/")) return origin + std::string(reference);
  std::string_view path = pathStart == std::string_view::npos ? std::string_view("/") : base.substr(pathStart);
  // The query and fragment go first, so a slash inside them is not taken for the last path
  // separator. With the path "/ads/top.html?x=1", "pic.png" becomes "/ads/pic.png".
  path = path.substr(0, path.find_first_of("?#"));
  return origin + std::string(path.substr(0, path.rfind('/') + 1)) + std::string(reference);
}

BannerPage BannerPage::Parse(std::string_view html, std::string_view pageUrl) {
  BannerPage page;
  const std::string lower = Lower(html);
  if (auto src = FirstAttribute(html, lower, "img", "src")) page.pictureUrl = Resolve(pageUrl, *src);
  if (auto href = FirstAttribute(html, lower, "a", "href")) page.linkUrl = Resolve(pageUrl, *href);
  // A picture address that Resolve refused counts as no picture, so the page's text is used then
  // too.
  if (page.pictureUrl.empty()) page.text = PlainText(html, lower);
  return page;
}

}  // namespace engine
