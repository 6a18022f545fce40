// The rate-game dialog: a five-star slider; a good rating (three stars or
// more) opens the store's review page, a poorer one a feedback e-mail, and
// either answer retires the dialog for good, while "not now" holds it back for
// a day. It is offered at game over and from the menu, never to players under
// thirteen, and only from the fifth song of a run of the app (CanDisplay).
//
// A screen of the stack with type RateGame, shown with the backdrop. The
// controls are scene data; Awake wires the slider. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIRateGame : public UIScreen {
 public:
  // Songs started in this run that the dialog waits for.
  static constexpr int kSongsBeforeAsking = 4;
  // "Not now" holds the dialog back this long.
  static constexpr double kNextShowMinutes = 1440.0;
  static constexpr const char* kLitColor = "#009688FF";
  static constexpr const char* kUnlitColor = "#DBDBDBFF";
  static constexpr const char* kFeedbackBody = "Please tell us your issue: ";

  UIRateGame() : UIScreen(UIType::RateGame) {}

  // Scene data.
  engine::Handle<engine::GameObject> _androidGameObject;
  engine::Handle<engine::Image> _androidIconImage;
  engine::Handle<engine::Label> _androidTitleText;
  std::array<engine::Handle<engine::Image>, 5> _androidStarImages;
  engine::Handle<engine::Slider> _androidStarSlider;
  engine::Handle<engine::Button> _androidSubmitButton;
  engine::Handle<engine::Button> _androidSubmitButtonTextButton;

  // The stars a slider value lights: none up to 0.001, then one to five by the
  // bands 0.16, 0.4, 0.63 and 0.85 (each band's top included).
  static int StarsFor(float sliderValue);
  // The address Yes opens for `stars` on this platform; empty where there is none.
  static std::string AnswerAddress(int stars);

  int StarsLit() const;
  bool StarEnabled(int index) const { return _starEnabled[static_cast<std::size_t>(index)]; }
  bool SubmitUsable() const;

  // False when the player answered already, is younger than thirteen, or asked
  // for it later and that moment has not come; otherwise true from the fifth
  // song of the run on.
  bool CanDisplay() const;

  // Nothing at all while CanDisplay is false.
  void Display(bool displayUIBackground) override;
  // Back to no stars, the slider at 0 and the submit buttons unusable.
  void Hide(bool hideUIBackground) override;
  // Submit: the review page or the feedback e-mail; never asked again.
  void Yes();
  // Not now: asked again a day later.
  void No();
  // The slider moved: light the stars and the submit buttons to match.
  void AndroidSliderValueChangeCheck();

 protected:
  void Awake() override;

 private:
  void ShowStars(int stars);
  void CloseAnswered();

  engine::Handle<engine::Label> _androidSubmitText;
  std::array<bool, 5> _starEnabled{};
};

}  // namespace game
