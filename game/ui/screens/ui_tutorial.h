// The tutorial: a row of pages, one shown at a time, with a dot per page
// (the current one in its selected look), previous and next buttons, and the
// animators of the page on show running. Due when a song starts (DisplayTutorial);
// while it is open the game is paused, and closing it resumes the game and goes
// back to the first page, ready for the next time.
//
// A screen of the stack with type Tutorial, shown with the backdrop. The pages
// and dots are built once on creation from the scene's containers: each child of
// the page container is a page, the first child of the index container the dot
// that is copied for the others. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "game/ui/screens/tutorial_page_index_data.h"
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
  // Pages one at a time, moved by the page buttons.
  bool _usingScrollRect = true;
  engine::Handle<engine::RectTransform> _tutorialPageContainer;
  engine::Handle<engine::RectTransform> _tutorialPageIndexContainer;
  engine::Handle<engine::GameObject> _previousTutorialPageButtonGameObject;
  engine::Handle<engine::GameObject> _nextTutorialPageButtonGameObject;
  TutorialPageIndexData _tutorialPageIndexData;
  TutorialPageIndexData _selectedTutorialPageIndexData;

  // The name of the copied dot for page `number` (counted from 1).
  static std::string DotName(int number);

  int CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }
  int MaxTutorialPages() const { return _maxTutorialPages; }
  const std::vector<engine::Handle<engine::Image>>& Dots() const { return _tutorialPageIndexArray; }

  // Called by the game screen as a song starts, just after it counted the song:
  // opens the tutorial when both switches allow it and it is always shown or
  // this is the run's first song.
  void DisplayTutorial();

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // The pages and dots from the containers (on creation).
  void SetupTutorial();
  // Page buttons; the buttons are hidden where a move has nowhere to go.
  void FirstTutorialPage();
  void PreviousTutorialPage();
  void NextTutorialPage();
  void StartAnimationsCurrentTutorialPage();
  void StopAllTutorialPageAnimations();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowPage();
  void ShowDots();
  void ShowPageButtons();

  int _maxTutorialPages = 1;
  int _currentTutorialPageIndex = 0;
  std::vector<engine::Handle<engine::GameObject>> _tutorialPageList;
  std::vector<engine::Handle<engine::Image>> _tutorialPageIndexArray;
};

}  // namespace game
