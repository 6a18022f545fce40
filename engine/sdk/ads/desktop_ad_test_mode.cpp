/*
 * Turns the ad settings into one value that says how the desktop network answers.
 */
#include "engine/sdk/ads/desktop_ad_test_mode.h"

#include <algorithm>

#include "engine/platform/settings.h"

namespace engine {

DesktopAdTestMode DesktopAdTestMode::From(const Settings& settings) {
  DesktopAdTestMode mode;
  const std::string& fill = settings.String("adTestFill");
  // The match is exact: any text but "fill" or "fail" means no answer.
  mode.fill = fill == "fill" ? FillType::Fill : fill == "fail" ? FillType::Fail : FillType::None;
  mode.loadSeconds = std::max(0.0, settings.Number("adTestLoadSeconds"));
  mode.rewardVideoSeconds = std::max(0.0, settings.Number("rewardVideoSeconds"));
  return mode;
}

}  // namespace engine
