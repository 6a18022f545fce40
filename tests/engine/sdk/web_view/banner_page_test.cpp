// What the web view takes from a banner page: its picture, its link, or its text.
#include <gtest/gtest.h>

#include "engine/sdk/web_view/banner_page.h"

namespace {

using engine::BannerPage;

constexpr const char* kPage = "https://ads.example.com/ad?d=x&p=u";

// One page and what the parser must take from it. An empty string means nothing of that kind was
// found or it was refused; addresses are expected in their resolved, absolute form.
struct PageCase {
  const char* name;
  const char* html;
  const char* picture;
  const char* link;
  const char* text;
};

TEST(BannerPageTest, ThePagesPictureLinkOrText) {
  const PageCase cases[] = {
      {"picture and link", R"(<a href="https://shop.example.com/x"><img src="/banner.png"></a>)",
       "https://ads.example.com/banner.png", "https://shop.example.com/x", ""},
      {"upper-case tags, single quotes", "<A HREF='go'><IMG alt=x SRC='img/b.jpg'></A>",
       "https://ads.example.com/img/b.jpg", "https://ads.example.com/go", ""},
      {"no picture: the text, spaces folded", "<html><body>\n  Play  <b>Neon</b>\tRun\n</body></html>", "", "",
       "Play Neon Run"},
      {"script and style are no text", "<style>p{}</style><script>var a=1;</script><p>Hi</p>", "", "", "Hi"},
      {"a data- attribute is not the source", R"(<img data-src="a.png" src="b.png">)",
       "https://ads.example.com/b.png", "", ""},
      {"a javascript link is dropped", R"html(<a href="javascript:alert(1)">x</a>)html", "", "", "x"},
      {"an unterminated tag", "<img src=\"a.png", "", "", ""},
      {"a mail link is kept for the opener to judge", R"(<a href="mailto:x@a.example?subject=Hi">Mail</a>)", "",
       "mailto:x@a.example?subject=Hi", "Mail"},
      {"a mail address is no picture", R"(<img src="mailto:x@a.example">)", "", "", ""},
      {"an img inside a script is no picture", R"(<script>"<img src='a.png'>"</script><img src="b.png">)",
       "https://ads.example.com/b.png", "", ""},
  };
  for (const PageCase& c : cases) {
    const BannerPage page = BannerPage::Parse(c.html, kPage);
    EXPECT_EQ(page.pictureUrl, c.picture) << c.name;
    EXPECT_EQ(page.linkUrl, c.link) << c.name;
    EXPECT_EQ(page.text, c.text) << c.name;
  }
}

// Pages built to make a scanner go back over them: thousands of tags that never
// close, or scripts that never end. The answer is the same as for the short page.
TEST(BannerPageTest, HostilePagesReadLikeTheirShortForm) {
  // No tag closes until the single ">" after the last anchor. A scanner that searched for it
  // afresh from each "<a x" would read some 80,000 characters 20,000 times over, about 800 million
  // in all once the shrinking distance is counted.
  std::string openAnchors;
  for (int i = 0; i < 20'000; ++i) openAnchors += "<a x";
  openAnchors += "><img src=\"b.png\">";
  const BannerPage anchors = BannerPage::Parse(openAnchors, kPage);
  EXPECT_EQ(anchors.linkUrl, "");
  EXPECT_EQ(anchors.pictureUrl, "https://ads.example.com/b.png");

  // No closing tag exists, so a search for one from each opener would run to the end of the page
  // every time. The paragraph lies inside the first script and gives no text.
  std::string scripts;
  for (int i = 0; i < 20'000; ++i) scripts += "<script>";
  const BannerPage endless = BannerPage::Parse(scripts + "<p>text</p>", kPage);
  EXPECT_EQ(endless.text, "") << "an unclosed script runs to the end of the page";
}

TEST(BannerPageTest, TheTextIsBounded) {
  // One unbroken word leaves no spaces to fold and no tags to skip, so only the cap can shorten
  // it. The equality needs kMaxTextLength to be at most 5000; a larger cap needs a longer input
  // here.
  const std::string html(5000, 'a');
  EXPECT_EQ(BannerPage::Parse(html, kPage).text.size(), BannerPage::kMaxTextLength);
}

struct ResolveCase {
  const char* base;
  const char* reference;
  const char* resolved;
};

// A plain name replaces what follows the last slash of the base path, so "z.png" against /x/y?q=1
// gives /x/z.png. A leading slash keeps only the host, and a double slash only the scheme.
// Absolute http and mail addresses come back unchanged, while file and data ones give an empty
// string.
TEST(BannerPageTest, ReferencesAreReadAgainstThePage) {
  const ResolveCase cases[] = {
      {"https://a.example/x/y?q=1", "z.png", "https://a.example/x/z.png"},
      {"https://a.example/x/y", "/z.png", "https://a.example/z.png"},
      {"http://a.example", "z.png", "http://a.example/z.png"},
      {"https://a.example/x", "//cdn.example/z.png", "https://cdn.example/z.png"},
      {"https://a.example/x", "HTTP://b.example/", "HTTP://b.example/"},
      {"https://a.example/x", "file:///etc/passwd", ""},
      {"https://a.example/x", "mailto:help@a.example?subject=Hi", "mailto:help@a.example?subject=Hi"},
      {"https://a.example/x", "data:image/png;base64,AAAA", ""},
      {"https://a.example/x", "", ""},
  };
  for (const ResolveCase& c : cases) EXPECT_EQ(BannerPage::Resolve(c.base, c.reference), c.resolved) << c.reference;
}

}  // namespace
