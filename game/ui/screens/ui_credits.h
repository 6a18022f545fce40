// The credits screen: who made the game, the third-party data it is built from
// with their licences, and links to the studio's other games and its page on
// the social network.
//
// A screen of the stack with type Credits, opened from the main menu; its close
// control is the back action. Main thread only.
#pragma once

#include "game/ui/screens/ui_screen.h"

namespace game {

class UICredits : public UIScreen {
 public:
  UICredits() : UIScreen(UIType::Credits) {}

  // The studio's developer page in the store of this platform (Android and the
  // editor: the Android store; iOS: the iOS store; elsewhere nothing).
  void VelmoraGames();
  // The studio's page on the social network, on every platform.
  void VelmoraGamesFacebook();
  // Nothing: the version message is the information dialog's.
  void VersionInfo() {}
};

}  // namespace game
