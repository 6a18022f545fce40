// What the desktop web view takes from a banner page: the picture it names
// (the first <img src>), the link it leads to (the first <a href>), both made
// absolute against the page's own address, and otherwise its text without
// tags. One linear pass over the page, whatever it holds. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct BannerPage {
  static constexpr std::size_t kMaxTextLength = 200;

  std::string pictureUrl;
  std::string linkUrl;
  std::string text;

  static BannerPage Parse(std::string_view html, std::string_view pageUrl);
  // `reference` read against `base`: absolute http(s) and mailto addresses as they are,
  // "//host/..." with the base's scheme, "/path" on the base's host, anything
  // else beside the base's last path segment. Empty for other schemes.
  static std::string Resolve(std::string_view base, std::string_view reference);
};

}  // namespace engine
