// The cross-promotion answer on any body: a list of games or an error, and
// each game's page as the opener would judge it against the stores.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/json_record.h"
#include "engine/platform/url_safety.h"
#include "game/ads/cross_promotion_data.h"
#include "game/ads/ui_marketing_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto answer = engine::JsonRecord::FromText<game::CrossPromotionData>(body);
  if (!answer) return 0;
  const engine::UrlSafety::ServerLinkRules stores{.webHosts = {"play.google.com", "apps.apple.com"},
                                                  .allowMail = false};
  for (const game::CrossPromotionGameData& game : answer.Value().CrossPromotionGameDataList) {
    (void)engine::UrlSafety::CheckServerLink(game.RedirectURL, stores);
    (void)game::UIMarketingController::RedirectUrlForPlatform(game.RedirectURL, true);
  }
  return 0;
}
