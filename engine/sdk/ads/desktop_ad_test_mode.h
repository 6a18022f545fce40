// How the desktop ad network answers, from the settings adTestFill,
// adTestLoadSeconds and rewardVideoSeconds (see settings.h). Read at each load
// and each showing, so a run's settings decide.
#pragma once

#include <cstdint>

namespace engine {

class Settings;

struct DesktopAdTestMode {
  enum class FillType : std::uint8_t { Fill = 0, Fail = 1, None = 2 };

  FillType fill = FillType::None;
  double loadSeconds = 1.0;
  double rewardVideoSeconds = 5.0;

  // Negative times are taken as 0.
  static DesktopAdTestMode From(const Settings& settings);
};

}  // namespace engine
