// The screen stack of the game: which screen is on top and which was before,
// the one shared backdrop behind dialogs (the "UI Background"), the back action
// (the back key and a click on the backdrop) and the routing that says from
// which screen another may be opened and what is hidden first.
//
// Screens (UIScreen) are reached through handles registered per UIType; a
// screen that is not registered makes every route that needs it log the
// routing's message and change nothing, as an unsupported route does. Screens
// call back into PushUI / PopUI from their Display and Hide.
//
// The continue offer's video is this flow's to follow: the ad controller tells
// how the video ended (its events) and the screen stack decides: paid and
// closed, the offer closes and the song goes on; closed unpaid, missing or
// failed to load while the offer is up, the offer closes and the play loop
// ends the song.
//
// Sits on the object that holds the UI canvas, with every screen below it. A
// game-wide singleton: a second instance destroys its own object. Its creation
// must run before the screens' (UIAnimator takes the backdrop from it). Main
// thread only; the stack is not locked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"

namespace engine {
class Canvas;
class ObjectTemplate;
}  // namespace engine

namespace game {

class UIScreen;
class UIConfirm;
class UIInfo;
class UIMarketingController;
class UIPrivacyController;

class UIController : public engine::Component {
 public:
  // One value per screen; 7 is reserved and names none.
  enum class UIType : std::int32_t {
    Display = 0,  // the bottom entry of the stack: no screen yet
    Game = 1,
    Privacy = 2,
    MainMenu = 3,
    Options = 4,
    Credits = 5,
    Shop = 6,
    Mission = 8,
    Pause = 9,
    GameContinue = 10,
    GameOver = 11,
    Tutorial = 12,
    RateGame = 13,
    Confirm = 14,
    Info = 15
  };
  friend constexpr auto EnumNameTable(UIType) {
    using enum UIType;
    return std::to_array<engine::EnumName<UIType>>({{Display, "Display"},
                                                    {Game, "Game"},
                                                    {Privacy, "Privacy"},
                                                    {MainMenu, "MainMenu"},
                                                    {Options, "Options"},
                                                    {Credits, "Credits"},
                                                    {Shop, "Shop"},
                                                    {Mission, "Mission"},
                                                    {Pause, "Pause"},
                                                    {GameContinue, "GameContinue"},
                                                    {GameOver, "GameOver"},
                                                    {Tutorial, "Tutorial"},
                                                    {RateGame, "RateGame"},
                                                    {Confirm, "Confirm"},
                                                    {Info, "Info"}});
  }
  // The screen left visible at launch and opened once the age gate is done.
  enum class FirstUIType : std::int32_t { MainMenu = 0, Game = 1 };
  friend constexpr auto EnumNameTable(FirstUIType) {
    using enum FirstUIType;
    return std::to_array<engine::EnumName<FirstUIType>>({{MainMenu, "MainMenu"}, {Game, "Game"}});
  }
  enum class DeviceOrientationType : std::int32_t { Portrait = 0, Landscape = 1 };
  friend constexpr auto EnumNameTable(DeviceOrientationType) {
    using enum DeviceOrientationType;
    return std::to_array<engine::EnumName<DeviceOrientationType>>({{Portrait, "Portrait"}, {Landscape, "Landscape"}});
  }

  static constexpr const char* kDisplayNotImplemented = "The display for this UI is not implemented yet...";
  static constexpr const char* kHideNotImplemented = "The hide for this UI is not implemented yet...";
  static constexpr const char* kBackgroundNotImplemented = "The UI background previous UI is not implemented yet...";
  static constexpr const char* kUIBackgroundName = "UI Background";
  // Where hidden content and the parked backdrop wait, below the canvas: far
  // enough that a full-height screen shows nothing on any window shape; a tall
  // phone's canvas is well over the 1920 reference units high (about 2200 at 9:21).
  static constexpr float kParkedY = -10000.0f;
  // Room for the stack before it grows: each replay leaves one more Game entry.
  static constexpr std::size_t kStackCapacity = 64;

  static UIController* Instance;

  UIController() { _uiStack.reserve(kStackCapacity); }

  // Scene data, set before the object wakes.
  // A full-canvas UI rectangle with an image and a button.
  std::shared_ptr<const engine::ObjectTemplate> _uiBackgroundPrefab;
  DeviceOrientationType _deviceOrientationType = DeviceOrientationType::Portrait;
  bool _hideAllExceptFirstUIOnLaunch = true;
  FirstUIType _firstUI = FirstUIType::MainMenu;
  engine::Handle<UIScreen> _uiGame;
  engine::Handle<UIScreen> _uiMainMenu;
  engine::Handle<UIScreen> _uiOptions;
  engine::Handle<UIScreen> _uiCredits;
  engine::Handle<UIScreen> _uiShop;
  engine::Handle<UIScreen> _uiMission;
  engine::Handle<UIScreen> _uiPause;
  engine::Handle<UIScreen> _uiGameContinue;
  engine::Handle<UIScreen> _uiGameOver;
  engine::Handle<UIScreen> _uiTutorial;
  engine::Handle<UIScreen> _uiRateGame;
  engine::Handle<UIScreen> _uiConfirm;
  engine::Handle<UIScreen> _uiInfo;
  // Handed out to the screens that need them; nothing here calls them.
  engine::Handle<UIMarketingController> _uiMarketingController;
  engine::Handle<UIPrivacyController> _uiPrivacyController;

  // Puts a screen in the field of its own type (scene building); a Display or
  // Privacy screen is refused.
  void RegisterScreen(UIScreen& screen);
  // The screen registered for a type, or nullptr (none yet, or Display / Privacy).
  UIScreen* Screen(UIType type) const;
  // The same, as the screen's own class: nullptr when none or another class.
  template <class T>
  T* Screen(UIType type) const {
    return dynamic_cast<T*>(Screen(type));
  }

  engine::Canvas* UICanvas() const;
  engine::GameObject* UIBackgroundGO() const { return _uiBackgroundGO.Get(); }
  engine::RectTransform* UIBackgroundRectTransform() const { return _uiBackgroundRectTransform.Get(); }
  DeviceOrientationType DeviceOrientation() const { return _deviceOrientationType; }
  // Bottom first.
  const std::vector<UIType>& UIStack() const { return _uiStack; }
  UIType ActiveUI() const { return _activeUI; }
  UIType PreviousUI() const { return _previousUI; }
  UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
  bool UIHideEnabled() const { return _uiHideEnabled; }
  FirstUIType FirstUI() const { return _firstUI; }
  UIScreen* UIGame() const { return Screen(UIType::Game); }
  UIScreen* UIMainMenu() const { return Screen(UIType::MainMenu); }
  UIScreen* UIOptions() const { return Screen(UIType::Options); }
  UIScreen* UICredits() const { return Screen(UIType::Credits); }
  UIScreen* UIShop() const { return Screen(UIType::Shop); }
  UIScreen* UIMission() const { return Screen(UIType::Mission); }
  UIScreen* UIPause() const { return Screen(UIType::Pause); }
  UIScreen* UIGameContinue() const { return Screen(UIType::GameContinue); }
  UIScreen* UIGameOver() const { return Screen(UIType::GameOver); }
  UIScreen* UITutorial() const { return Screen(UIType::Tutorial); }
  UIScreen* UIRateGame() const { return Screen(UIType::RateGame); }
  ::game::UIConfirm* UIConfirm() const;
  ::game::UIInfo* UIInfo() const;

  // The stack, called by the screens' Display and Hide and by the age gate.
  // Push: the top so far becomes PreviousUI. Pop: the top so far becomes
  // PreviouslyUsedUI; PreviousUI stays. The Display entry is never popped.
  void PushUI(UIType activeUI);
  void PopUI();

  // Routing, bound to buttons or called by the screens and the age gate. From a
  // screen a route does not support, each logs kDisplayNotImplemented and
  // changes nothing (the click, where the route plays one, has played).
  void DisplayUIGame();
  void DisplayUIMainMenu();
  void DisplayUIOptions();
  void DisplayUICredits();
  void DisplayUIShop();
  void DisplayUIMission();
  void DisplayUIPause();
  void DisplayUIGameContinue();
  void DisplayUIGameOver();
  void DisplayUITutorial();
  void DisplayUIRateGame();
  void DisplayUIConfirm();
  void DisplayUIInfo();

  // The back action: closes or opens what the screen on top calls for. Does
  // nothing while UIHideEnabled is false. Also the close path of every dialog.
  void UIHide();
  // The backdrop's click: UIHide, except over the screens that must be answered.
  void UIBackground();
  void EnableUIHide() { _uiHideEnabled = true; }
  void DisableUIHide() { _uiHideEnabled = false; }
  // Moves the backdrop under PreviousUI's screen object, behind its content.
  void SetUIBackgroundToPreviousUI();
  // Switches the backdrop's button off for good (the unclosable dialog).
  void RemoveUIBackgroundButtonListeners();

  // Launch and layout.
  void HideAllUI();
  void HideAllUIExceptFirstUI();
  void HideAllUIExceptFirstUIOnLaunch();
  void SetFirstUI(FirstUIType firstUI) { _firstUI = firstUI; }
  void SetDeviceOrientation(DeviceOrientationType deviceOrientationType);
  void SetCanvasScalerReferenceResolution(int width, int height);

 protected:
  // The click of the routes that play one and of the back action; a test listens here.
  virtual void PlayButtonClick();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Losing the focus (minimised, another window in front) pauses a song.
  void OnApplicationPause(bool paused) override;

 private:
  // Follows the ad controller's reward-video events for the continue offer.
  void FollowContinueVideo();
  // The continue is lost: the screens make way for the game-over screen.
  void EndContinuedSong();
  // A paid continue: the offer closes and the song goes on.
  void ContinueRewardedSong();
  // Opens the pause screen, as the pause button would, over a song in play
  // while the application is away; a song still in its start animation is
  // paused once its play begins (Update asks again every frame).
  void PauseSongWhileAway();
  // One step of a route: a screen's Display or Hide with its backdrop flag.
  struct RouteStep {
    UIType screen;
    bool display;
    bool background;
  };
  static constexpr RouteStep Show(UIType screen, bool displayUIBackground) {
    return {screen, true, displayUIBackground};
  }
  static constexpr RouteStep Close(UIType screen, bool hideUIBackground) { return {screen, false, hideUIBackground}; }
  // Runs the steps in order, or, when a screen they need is not registered,
  // logs `missing` and runs none.
  void RunRoute(std::initializer_list<RouteStep> steps, const char* missing = kDisplayNotImplemented);
  engine::Handle<UIScreen>* FieldOf(UIType type);
  void MakeRoomForBackground();
  void CreateBackground();
  void RegisterDumpFields();
  // The back key (Escape), a pad's B, or its Start over a song went down this frame.
  bool BackPressed() const;
  bool BackKeyAllowed() const;
  // Tells the player when saving starts failing and when it works again, once
  // each, on the next screen that is neither play nor another dialog.
  void TellSaveTrouble();
  void HideDialogOnBack(UIType dialog);
  // The screen's animator places its content at once (launch).
  void DisplayAtOnce(UIType type);

  engine::Handle<engine::Canvas> _uiCanvas;
  engine::Handle<engine::GameObject> _uiBackgroundGO;
  engine::Handle<engine::RectTransform> _uiBackgroundRectTransform;
  std::vector<UIType> _uiStack;
  UIType _activeUI = UIType::Display;
  UIType _previousUI = UIType::Display;
  UIType _previouslyUsedUI = UIType::Display;
  bool _uiHideEnabled = true;
  // What the player was last told of saving: that it fails.
  bool _saveFailureTold = false;
};

}  // namespace game
