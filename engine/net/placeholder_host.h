// Addresses that stand for "not configured yet": the studio's placeholder
// domain of the default settings (example-studio.com) and the names reserved
// for examples and tests (example.com, .org, .net and the .example, .invalid
// and .test domains). Nothing is ever sent to them, nor looked up: a build
// whose settings still name one has no server of that kind. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlaceholderHost {
 public:
  // The host of an http(s) URL, lower case, without user, port, path or query;
  // empty when the text has no "//" authority.
  static std::string HostOf(std::string_view url);
  // Whether the URL's host is one of the placeholders or below one.
  static bool InUrl(std::string_view url);
};

}  // namespace engine
