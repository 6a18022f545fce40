// Placeholder hosts stand for "not configured": the web client refuses them
// at once, before any name lookup, and real hosts are left alone.
#include "engine/net/placeholder_host.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/web_client.h"

namespace engine {
namespace {

TEST(PlaceholderHostTest, KnowsThePlaceholdersAndNothingElse) {
  struct Case {
    const char* url;
    const char* host;
    bool placeholder;
  };
  // The expected host is lower case, without user, port or trailing dot. A placeholder matches as
  // a whole name or after a dot, at the end of the host: ads.example-studio.com counts, while
  // myexample-studio.com and example-studio.com.evil.org do not. A bracketed IPv6 address and text
  // that is no URL give an empty host, which is no placeholder.
  const Case cases[] = {
      {"https://ads.example-studio.com/ad?d=x", "ads.example-studio.com", true},
      {"https://example-studio.com", "example-studio.com", true},
      {"HTTPS://Games.Example-Studio.COM./privacy", "games.example-studio.com", true},
      {"http://user@example.com:8080/x", "example.com", true},
      {"https://shop.example.org/", "shop.example.org", true},
      {"https://example.net#top", "example.net", true},
      {"http://ads.studio.test/ad", "ads.studio.test", true},
      {"http://nowhere.invalid", "nowhere.invalid", true},
      {"http://server.example/", "server.example", true},
      {"https://myexample-studio.com/", "myexample-studio.com", false},
      {"https://example-studio.com.evil.org/", "example-studio.com.evil.org", false},
      {"https://play.google.com/store/apps/details?id=x", "play.google.com", false},
      {"http://127.0.0.1:8080/ad", "127.0.0.1", false},
      {"http://[::1]:8080/ad", "", false},
      {"http://localhost/crosspromotion", "localhost", false},
      {"not a url", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceholderHost::HostOf(c.url), c.host) << c.url;
    EXPECT_EQ(PlaceholderHost::InUrl(c.url), c.placeholder) << c.url;
  }
}

TEST(PlaceholderHostTest, TheWebClientRefusesThemWithoutALookup) {
  WebClient client;
  auto request = client.Get("https://ads.example-studio.com/crosspromotion?pid=0");
  EXPECT_TRUE(request->IsDone()) << "refused at once, before any Poll";
  EXPECT_TRUE(request->IsNetworkError());
  // CouldNotResolve would mean that a name lookup had been tried and had failed.
  EXPECT_NE(request->NetworkError(), WebRequest::NetworkErrorType::CouldNotResolve);
  // The text names the host alone, without scheme, path or query.
  EXPECT_EQ(request->Error(), "ads.example-studio.com is a placeholder host: no server is configured");
  // A refused request does not count as active, even though no Poll has run since Get.
  EXPECT_EQ(client.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
