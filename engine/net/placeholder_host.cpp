/*
 * Cuts the host out of a URL and compares it with a fixed list of domains, matching a listed
 * domain itself and the names below it. A URL that yields no host matches nothing.
 */
#include "engine/net/placeholder_host.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Domains whose every name is a placeholder.
constexpr std::array<std::string_view, 7> kPlaceholderDomains = {
    "example-studio.com", "example.com", "example.org", "example.net", "example", "invalid", "test"};

bool IsOrIsBelow(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  // The dot keeps look-alikes out: myexample.com ends with example.com, but the character before
  // it, at index 13 - 11 - 1 = 1, is y.
  return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

std::string PlaceholderHost::HostOf(std::string_view url) {
  const std::size_t scheme = url.find("//");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 2);
  // The path goes first, so that an @ in it is not taken for the end of the user part:
  // //a@b:80/x@y gives b.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') return {};  // an IPv6 literal is never a placeholder
  rest = rest.substr(0, rest.find(':'));
  while (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
  std::string host;
  for (char c : rest) host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

bool PlaceholderHost::InUrl(std::string_view url) {
  const std::string host = HostOf(url);
  if (host.empty()) return false;
  for (std::string_view domain : kPlaceholderDomains)
    if (IsOrIsBelow(host, domain)) return true;
  return false;
}

}  // namespace engine
