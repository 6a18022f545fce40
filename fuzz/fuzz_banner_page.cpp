// The banner page reader on any page: a picture, a link or a text, each
// bounded, and the link as the opener would judge it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/url_safety.h"
#include "engine/sdk/web_view/banner_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const engine::BannerPage page = engine::BannerPage::Parse(html, "https://ads.example.com/ad?d=x&p=u");
  if (page.text.size() > engine::BannerPage::kMaxTextLength) __builtin_trap();
  if (!page.linkUrl.empty()) (void)engine::UrlSafety::CheckServerLink(page.linkUrl, {});
  return 0;
}
