// The pause screen: stops game time while it is open and starts it again when
// it closes; it names the song being played ("Now Playing:\n" and its title).
// The play loop allows or forbids pausing on every change of its state
// (SetPause); while pausing is forbidden, Display does nothing at all.
//
// A screen of the stack with type Pause, shown with the backdrop; its resume
// button is bound to UIController::UIHide and its menu button to
// UIController::DisplayUIMainMenu. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIPause : public UIScreen {
 public:
  static constexpr const char* kNowPlaying = "Now Playing:\n";

  UIPause() : UIScreen(UIType::Pause) {}

  // Scene data: the label, and one title per song indexed by its shop item number.
  engine::Handle<engine::Label> _nowPlayingText;
  std::vector<std::string> _songTitles;

  bool PauseEnabled() const { return _pauseEnabled; }
  void SetPause(bool state) { _pauseEnabled = state; }
  // A song without a title is logged and leaves the label as it was.
  void SetNowPlaying(int songNumber);

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

 private:
  bool _pauseEnabled = true;
};

}  // namespace game
