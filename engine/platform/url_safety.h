// Which addresses the game may hand to the desktop's URL opener. Addresses
// come from settings, from the ad server (cross-promotion redirects) and from
// texts the game puts together (the feedback e-mail), so they are outside input:
// only web pages and e-mail links pass, and only when they are well-formed
// (RFC 3986 characters, a host for web pages), so nothing can smuggle a
// file:, javascript: or custom-scheme action, a second argument or a forged
// log line through the opener. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class UrlSafety {
 public:
  // Longer texts are refused: no link of ours comes near, and a huge argument is
  // a sign of something else.
  static constexpr std::size_t kMaxLength = 8192;
  // At most this many characters of a refused text go into a log message.
  static constexpr std::size_t kMaxLoggedLength = 160;

  // The address to hand to the opener, or why it is refused. Allowed schemes are
  // http, https and mailto, in any letter case; the text is passed on as given,
  // except that the spaces of a mailto link become %20 (the feedback link carries
  // a plain subject and body, which e-mail programs read either way). A space
  // anywhere in a web address makes it malformed.
  static Outcome<std::string> Check(std::string_view url);

  // What a link that came from a server may be, on top of Check.
  struct ServerLinkRules {
    // Hosts a web link must be on (any letter case, no user name before the
    // host); empty: any host.
    std::vector<std::string> webHosts;
    // Whether a mailto link is taken at all.
    bool allowMail = true;
  };
  // Check, then: a mailto link carries nothing but `subject` and `body` (no
  // attach, cc, bcc, to or other headers that would make the mail program send
  // or attach more than the player sees); a web link is https on one of the
  // named hosts when hosts are named.
  static Outcome<std::string> CheckServerLink(std::string_view url, const ServerLinkRules& rules);

  // The text made safe to put in one log line: control and non-ASCII bytes (and
  // the backslash, so an escape cannot be faked) become \xNN, and a long text is
  // cut with "..." after kMaxLoggedLength characters.
  static std::string Printable(std::string_view text);
};

}  // namespace engine
