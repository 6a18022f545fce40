/*
 * Decides whether an address may be opened by running it through refusals, each with its own
 * reason, and returns the text to use on success. Check tests length, control characters and
 * scheme first, then the characters, and for web addresses the part that holds the host.
 * CheckServerLink starts from Check's result and adds the caller's rules, so its helpers can rely
 * on a well-formed address. The address is never decoded: escapes are tested for form and stay as
 * they are.
 */
#include "engine/platform/url_safety.h"

#include <fmt/format.h>

#include "engine/math/hex.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Takes an unsigned char because a byte from 0x80 up would be negative in a signed char and pass
// for a control character.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// RFC 3986: unreserved, gen-delims and sub-delims; '%' is checked apart.
bool IsUrlCharacter(char c) {
  if (IsAsciiLetter(c) || IsAsciiDigit(c)) return true;
  constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
  return kOthers.find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values, hence the unsigned parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

Outcome<std::string> Refused(std::string reason) { return Outcome<std::string>::Failure(std::move(reason)); }

// The scheme in lower case, or empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url[0])) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    char c = url[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(url.substr(0, colon));
}

// Every character is a URL character and every '%' starts an escape.
Outcome<std::string> CheckCharacters(const std::string& url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    char c = url[i];
    if (c == '%') {
      // The length test comes first so that neither digit is read past the end: in "a%4" the '%'
      // is at 1 and 1 + 2 reaches the size 3, so it is refused. The two digits of a good escape
      // are passed over as ordinary characters in the next rounds.
      if (i + 2 >= url.size() || !Hex::IsDigit(url[i + 1]) || !Hex::IsDigit(url[i + 2])) {
        return Refused(fmt::format("a '%' at position {} does not start a %XX escape", i));
      }
      continue;
    }
    if (c == ' ') return Refused(fmt::format("it contains a space at position {}", i));
    if (static_cast<unsigned char>(c) >= 0x80) return Refused("it contains a character outside ASCII");
    // The character can be put in the message as it is: Check has already refused control
    // characters, and bytes outside ASCII have left above.
    if (!IsUrlCharacter(c)) return Refused(fmt::format("the character '{}' is not allowed in an address", c));
  }
  return Outcome<std::string>::Success(url);
}

bool IsHostCharacter(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "//" userinfo@ host :port, with a host of name characters or a bracketed IPv6 literal.
Outcome<std::string> CheckWebAuthority(const std::string& url, std::size_t schemeEnd) {
  std::string_view rest = std::string_view(url).substr(schemeEnd + 1);
  if (rest.substr(0, 2) != "//") return Refused("a web address needs '//' and a host after the scheme");
  // The authority ends at the first '/', '?' or '#'. When there is none, npos - 2 is still larger
  // than any remaining length and substr takes everything to the end.
  std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  // The last '@' ends the user part, so in "a@b@c" the host is "c".
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  // An IPv6 literal has colons of its own, so the port is looked for only after the ']'.
  // "[::1]:80" gives the host "[::1]" and the port "80"; "[]" is refused because `close` is 1. The
  // digits and colons are checked as characters, not as a valid IPv6 address.
  if (!host.empty() && host.front() == '[') {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return Refused("the IPv6 host is not closed by ']'");
    for (char c : host.substr(1, close - 1))
      if (!Hex::IsDigit(c) && c != ':' && c != '.') return Refused("the IPv6 host holds a character it cannot");
    std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return Refused("text follows the IPv6 host");
    port = after.empty() ? after : after.substr(1);
    host = host.substr(0, close + 1);
  } else {
    std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return Refused("the web address has no host");
    // '%' is not a host character, so an escape that passed CheckCharacters is still refused
    // inside a host.
    for (char c : host)
      if (!IsHostCharacter(c)) return Refused(fmt::format("the host holds the character '{}'", c));
  }
  // An empty port passes, both when no colon is there and for "host:", because all_of is true for
  // an empty range.
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsAsciiDigit)) {
    return Refused("the port is not a number");
  }
  return Outcome<std::string>::Success(url);
}

std::string EscapeSpaces(std::string_view url) {
  std::string escaped;
  escaped.reserve(url.size());
  for (char c : url) {
    if (c == ' ') {
      escaped += "%20";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

// The cheap tests on the raw text come first, so the later steps work on a bounded text without
// control characters. The result is the candidate itself, and callers must use it rather than
// their input, as the two differ for a mailto link with spaces.
Outcome<std::string> UrlSafety::Check(std::string_view url) {
  if (url.empty()) return Refused("the address is empty");
  if (url.size() > kMaxLength) return Refused(fmt::format("the address is longer than {} characters", kMaxLength));
  for (unsigned char c : url)
    if (IsControl(c)) return Refused("it contains a control character (a line break, a tab, ...)");
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) return Refused("it does not start with a scheme such as https:");
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    // The scheme can be quoted unescaped, since SchemeOf returns only letters, digits, '+', '-'
    // and '.'.
    return Refused(fmt::format("the scheme '{}' is not allowed (only http, https and mailto)", scheme));
  }
  const bool mail = scheme == "mailto";
  // Spaces must be escaped before CheckCharacters, which refuses them. The length limit was
  // applied before this, so the escaped link may be longer than kMaxLength.
  const std::string candidate = mail ? EscapeSpaces(url) : std::string(url);
  auto characters = CheckCharacters(candidate);
  if (!characters) return characters;
  if (mail) {
    // "mailto:" alone is 7 characters, the 6 of the scheme and the colon.
    if (candidate.size() == scheme.size() + 1) return Refused("the mailto link has nothing after 'mailto:'");
    return characters;
  }
  return CheckWebAuthority(candidate, scheme.size());
}

namespace {

// Every header of a mailto link's query is subject or body.
Outcome<std::string> CheckMailHeaders(const std::string& url) {
  // Splits the query at '&' and compares the name before each '=' in lower case.
  // "?Subject=Hi&body=x" passes, "?cc=a" does not. Names are not decoded, so one written with
  // escapes matches neither word and is refused, as is the empty name in "?&body=x".
  const std::size_t query = url.find('?');
  if (url.find('#') != std::string::npos) return Refused("the mailto link has a fragment");
  if (query == std::string::npos) return Outcome<std::string>::Success(url);
  std::string_view rest = std::string_view(url).substr(query + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    const std::string name = Lower(pair.substr(0, pair.find('=')));
    if (name != "subject" && name != "body") {
      return Refused(fmt::format("the mailto link carries the header '{}' (only subject and body are taken)",
                                 UrlSafety::Printable(name)));
    }
    // The last pair has no '&' after it. After a trailing '&' the rest becomes empty and the loop
    // ends without another pair.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return Outcome<std::string>::Success(url);
}

// The host of a checked web address, in lower case; empty when a user name
// comes before it (such a link reads as one host and goes to another).
std::string WebHostOf(const std::string& url, std::size_t schemeEnd) {
  // Relies on Check having found "://": for https the authority starts at 5 + 3 = 8.
  std::string_view authority = std::string_view(url).substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return {};
  // Brackets stay part of an IPv6 host, so an allowed host must be written with them. The port is
  // left out in both forms: "Example.com:8443" gives "example.com".
  if (!authority.empty() && authority.front() == '[') return Lower(authority.substr(0, authority.find(']') + 1));
  return Lower(authority.substr(0, authority.find(':')));
}

}  // namespace

// Works on Check's output, not on `url`, so what is tested here is exactly what is returned.
Outcome<std::string> UrlSafety::CheckServerLink(std::string_view url, const ServerLinkRules& rules) {
  auto checked = Check(url);
  if (!checked) return checked;
  const std::string scheme = SchemeOf(checked.Value());
  if (scheme == "mailto") {
    if (!rules.allowMail) return Refused("a mailto link is not taken here");
    return CheckMailHeaders(checked.Value());
  }
  // Without named hosts the https rule does not apply either, and a plain http link passes.
  if (rules.webHosts.empty()) return checked;
  if (scheme != "https") return Refused("the link is not https");
  const std::string host = WebHostOf(checked.Value(), scheme.size());
  // Check has made sure there is a host, so an empty one can only mean a user name.
  if (host.empty()) return Refused("the link names a user before its host");
  for (const std::string& allowed : rules.webHosts)
    if (!allowed.empty() && host == Lower(allowed)) return checked;
  return Refused(fmt::format("the host '{}' is not one of the allowed hosts", Printable(host)));
}

// The limit counts bytes of the input. Each may become four characters, a line break for example
// "\x0a", so the result can reach 4 * 160 + 3 = 643 characters.
std::string UrlSafety::Printable(std::string_view text) {
  std::string printable;
  std::size_t shown = std::min(text.size(), kMaxLoggedLength);
  for (std::size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsControl(c) || c >= 0x80 || c == '\\') {
      printable += fmt::format("\\x{:02x}", c);
    } else {
      printable += static_cast<char>(c);
    }
  }
  if (text.size() > shown) printable += "...";
  return printable;
}

}  // namespace engine
