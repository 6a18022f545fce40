// What the main thread spends on a server's answer at its largest: a banner
// page of 255 KB built to make a scanner go back over it, and a cross-promotion
// list at the size cap, read into its record (depth check included).
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/platform/json_record.h"
#include "engine/sdk/web_view/banner_page.h"
#include "engine/sdk/web_view/web_view.h"
#include "game/ads/cross_promotion_data.h"
#include "game/ads/ui_marketing_controller.h"

namespace {

std::string HostilePage(const char* piece) {
  std::string page;
  while (page.size() + 8 < engine::WebView::kMaxPageBytes - 1024) page += piece;
  return page + "><img src=\"b.png\">";
}

void BannerPageParse(benchmark::State& state, const char* piece) {
  const std::string page = HostilePage(piece);
  for (auto _ : state) benchmark::DoNotOptimize(engine::BannerPage::Parse(page, "https://ads.example/ad"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK_CAPTURE(BannerPageParse, UnclosedAnchors, "<a x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BannerPageParse, UnclosedScripts, "<script>")->Unit(benchmark::kMillisecond);

void CrossPromotionListAtTheCap(benchmark::State& state) {
  std::string list;
  for (int pid = 1; list.size() < game::UIMarketingController::kMaxListBytes - 200; ++pid) {
    if (!list.empty()) list += ",";
    list += fmt::format(R"({{"Pid": {}, "ImageURL": "https://ads.example/icons/{}.png", "RedirectURL": )"
                        R"("https://play.google.com/store/apps/details?id=com.example.g{}"}})",
                        pid, pid, pid);
  }
  const std::string answer = "{\"CrossPromotionGameDataList\": [" + list + "]}";
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonRecord::FromText<game::CrossPromotionData>(answer));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(CrossPromotionListAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
