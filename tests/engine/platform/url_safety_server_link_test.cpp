// Links that came from a server: a mail link carries only a subject and a
// body, and where hosts are named a web link must be https on one of them.
#include <gtest/gtest.h>

#include "engine/platform/url_safety.h"

namespace {

using engine::UrlSafety;

// Field names are compared without regard to case and after percent decoding: %61 is the letter a,
// so "%61ttach" counts as "attach". One field outside the two allowed refuses the whole link, even
// beside a good subject, and so does a fragment.
TEST(UrlSafetyServerLinkTest, AMailLinkCarriesOnlyASubjectAndABody) {
  struct Case {
    const char* url;
    bool taken;
  } const cases[] = {
      {"mailto:help@studio.example", true},
      {"mailto:help@studio.example?subject=Hi&body=Hello%20there", true},
      {"MAILTO:help@studio.example?SUBJECT=Hi", true},
      {"mailto:help@studio.example?attach=/etc/passwd", false},
      {"mailto:help@studio.example?subject=Hi&attachment=file:///home", false},
      {"mailto:help@studio.example?cc=all@example.com", false},
      {"mailto:help@studio.example?bcc=all@example.com&body=x", false},
      {"mailto:help@studio.example?to=other@example.com", false},
      {"mailto:help@studio.example?%61ttach=/etc/passwd", false},
      {"mailto:help@studio.example?subject=Hi#attach", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    const auto checked = UrlSafety::CheckServerLink(c.url, {});
    EXPECT_EQ(checked.Ok(), c.taken) << c.url << ": " << checked.Error();
  }
  // The same address passed above, so the switch alone refuses it.
  EXPECT_FALSE(UrlSafety::CheckServerLink("mailto:help@studio.example", {.allowMail = false}).Ok());
}

TEST(UrlSafetyServerLinkTest, NamedHostsTakeOnlyHttpsLinksOnThem) {
  // Only the part of the link that is really the host counts, compared whole and without regard to
  // case. A listed name followed by more labels, placed before an @ as user information, or put in
  // the path or query does not match. The explicit port 443 is accepted.
  const UrlSafety::ServerLinkRules stores{.webHosts = {"play.google.com", "apps.apple.com"}, .allowMail = false};
  struct Case {
    const char* url;
    bool taken;
  } const cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"https://PLAY.google.com:443/store", true},
      {"https://apps.apple.com/app/id1?mt=8", true},
      {"http://play.google.com/store", false},
      {"https://play.google.com.evil.example/store", false},
      {"https://play.google.com@evil.example/store", false},
      {"https://evil.example/play.google.com", false},
      {"https://evil.example?x=//play.google.com", false},
  };
  for (const Case& c : cases) {
    const auto checked = UrlSafety::CheckServerLink(c.url, stores);
    EXPECT_EQ(checked.Ok(), c.taken) << c.url << ": " << checked.Error();
  }
  // Plain http passes here, though it is refused as soon as hosts are named.
  EXPECT_TRUE(UrlSafety::CheckServerLink("http://any.example/page", {}).Ok()) << "no hosts named: any web page";
}

}  // namespace
