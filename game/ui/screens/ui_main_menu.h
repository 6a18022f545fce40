// The main menu: where every song starts and ends. Each display clears the play
// field once a song has been played in this run, counts the display in the save
// record (the first one ever sends "GameFirstPlay"), shows the cross-promotion
// (the first time only once its game has loaded) and refreshes the badge that
// says a mission reward waits to be claimed.
//
// A full screen of the stack with type MainMenu; its play button is bound to
// UIController::DisplayUIGame and its shop, missions and options buttons to the
// routes of those screens. Main thread only.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIMainMenu : public UIScreen {
 public:
  // Game seconds between two looks at whether the cross-promotion has loaded.
  static constexpr double kMarketingPollSeconds = 0.1;

  UIMainMenu() : UIScreen(UIType::MainMenu) {}

  // Scene data.
  bool _missionEnabled = false;
  engine::Handle<engine::GameObject> _unclaimedMissionNotificationContainerGameObject;

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Shows the badge (pulsing, when it has a scale animator) while a reward waits.
  void IsMissionUnclaimed();
  // Waits for the cross-promotion's game to load, then shows it.
  engine::Routine DisplayMarketing();

 private:
  bool _firstTimeMainMenuDisplayed = true;
  engine::RoutineHandle _marketingRoutine;
};

}  // namespace game
