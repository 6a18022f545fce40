// The tutorial, so far as the game screen opens it: whether it is due when a
// song starts (DisplayTutorial), and its display and hide, which stop and
// restart game time. Its pages, page buttons and index dots join with the
// tutorial screen itself.
//
// A screen of the stack with type Tutorial, shown with the backdrop. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/enum_names.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UITutorial : public UIScreen {
 public:
  enum class DisplayType : std::int32_t { FirstLaunch = 0, Always = 1 };
  friend constexpr auto EnumNameTable(DisplayType) {
    using enum DisplayType;
    return std::to_array<engine::EnumName<DisplayType>>({{FirstLaunch, "FirstLaunch"}, {Always, "Always"}});
  }

  UITutorial() : UIScreen(UIType::Tutorial) {}

  // Scene data.
  bool _tutorialEnabled = true;
  DisplayType _displayType = DisplayType::FirstLaunch;

  // Called by the game screen as a song starts, just after it counted the song:
  // opens the tutorial when both switches allow it and it is always shown or
  // this is the run's first song.
  void DisplayTutorial();

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;
};

}  // namespace game
