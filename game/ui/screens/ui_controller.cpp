/*
 * Keeps a stack of open screens and decides, from the entry on top, which screen may open next,
 * what closes before it and what the back action does. A route such as DisplayUIPause checks
 * _activeUI and hands a short list of Show and Close steps to RunRoute, which calls the screens;
 * their Display and Hide call PushUI and PopUI, and only there does the stack change. The routes,
 * the back action, the save notices and the away pause all read the _activeUI left by those calls.
 * Awake must run first, because it creates the backdrop and pushes the Display entry that the
 * first route starts from.
 */
#include "game/ui/screens/ui_controller.h"

#include <algorithm>

#include "engine/assets/object_template.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ads/ad_controller.h"
#include "game/debug/debug.h"
#include "game/gameplay/world_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_animator.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_info.h"
#include "game/ui/screens/ui_pause.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

UIController* UIController::Instance = nullptr;

namespace {

using UIType = UIController::UIType;

bool OneOf(UIType type, std::initializer_list<UIType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Screens that must be answered: neither the back key nor the backdrop closes them.
bool MustBeAnswered(UIType type) {
  // The callers BackKeyAllowed and UIBackground apply this test, not UIHide itself. A direct
  // UIHide call therefore still closes Pause, GameContinue or Tutorial, and EndContinuedSong
  // relies on that.
  return OneOf(type, {UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame});
}

// The screens that bring the backdrop with them and keep it for a dialog closed
// over them. The continue offer is not one: a dialog never opens over it.
bool KeepsBackdropFor(UIType dialog, UIType below) {
  // Tested before the list because Confirm and Info are in it too. Info over GameOver gives true,
  // Info over MainMenu gives false, and Info over another Info also gives false, so the backdrop
  // goes away.
  if (below == dialog) return false;
  return OneOf(below,
               {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Confirm, UIType::Info});
}

}  // namespace

// The order matters: a second instance leaves before it can create another backdrop or touch the
// stack, the canvas is looked up before CreateBackground needs it as a parent, and the pushed
// Display entry becomes the bottom that PopUI refuses to remove.
void UIController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  _uiCanvas = gameObject().GetComponentInChildren<engine::Canvas>();
  if (engine::Canvas* canvas = _uiCanvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
  CreateBackground();
  PushUI(UIType::Display);
  RegisterDumpFields();
}

void UIController::CreateBackground() {
  engine::Canvas* canvas = _uiCanvas.Get();
  // Without a template or canvas both backdrop handles stay empty. The methods that move or
  // disable the backdrop test their handle for null, so the screens keep working without it.
  if (!_uiBackgroundPrefab || canvas == nullptr) {
    Debug::LogError("UIController: no canvas or no backdrop template; dialogs show without a backdrop");
    return;
  }
  engine::GameObject& backdrop = _uiBackgroundPrefab->Instantiate(&canvas->transform());
  backdrop.SetName(kUIBackgroundName);
  _uiBackgroundGO = backdrop;
  MakeRoomForBackground();
  _uiBackgroundRectTransform = backdrop.rectTransform();
  // Behind every screen, and parked until a dialog takes it: the first screen
  // is not dimmed, and a click beside its buttons does not close it.
  backdrop.transform().SetAsFirstSibling();
  if (engine::RectTransform* rect = backdrop.rectTransform()) rect->SetAnchoredPosition({0, kParkedY});
  if (auto* button = backdrop.GetComponent<engine::Button>()) {
    button->SetInteractable(false);
    button->OnClick().AddListener(engine::Handle<engine::Object>(this), [this] { UIBackground(); });
  }
}

void UIController::Start() {
  // Hiding comes before the save notice below: HideAllUI reaches every UIAnimator it finds, so it
  // would also reach that of a dialog already opened.
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
  FollowContinueVideo();
  const SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr || !(save->Hacked() || save->ReadOnly())) return;
  if (::game::UIInfo* info = UIInfo()) {
    // Hacked is asked first, so when both conditions hold the player gets this notice and not the
    // one about another running copy.
    if (save->Hacked()) {
      info->Hacked();
    } else {
      info->AnotherCopyRunning();
    }
  } else {
    Debug::Log(kDisplayNotImplemented);
  }
}

void UIController::FollowContinueVideo() {
  AdController* ads = AdController::Instance;
  if (ads == nullptr) return;
  using VideoType = AdController::RewardBasedVideoAdType;
  const engine::Handle<engine::Object> owner(this);
  // The callbacks look the controller up through this handle when the event arrives, so one that
  // comes after the controller is gone finds nullptr and does nothing.
  const engine::Handle<UIController> self(this);
  ads->OnRewardBasedVideoClosed().AddListener(owner, [self](VideoType type, bool rewarded) {
    UIController* live = self.Get();
    if (live == nullptr || type != VideoType::GameContinue) return;
    // The offer held the game paused behind the video, whatever its answer.
    if (rewarded)
      live->ContinueRewardedSong();
    else
      live->EndContinuedSong();
  });
  // A video can fail to load while no offer is on screen. The ActiveUI test keeps such a failure
  // from ending a song that is still being played.
  ads->OnRewardBasedVideoFailed().AddListener(owner, [self](VideoType type) {
    UIController* live = self.Get();
    if (live != nullptr && type == VideoType::GameContinue && live->ActiveUI() == UIType::GameContinue)
      live->EndContinuedSong();
  });
}

// The play loop ends the song, so that its state says the song is over, and
// opens the game-over screen itself.
void UIController::EndContinuedSong() {
  // The offer has to close first. With Game, GameContinue on top of the stack, hiding pops back to
  // Game, and Game is the only screen from which DisplayUIGameOver opens.
  UIHide();
  if (WorldController::Instance != nullptr) {
    WorldController::Instance->UIGameContinueFailed();
  } else {
    DisplayUIGameOver();
  }
}

void UIController::ContinueRewardedSong() {
  // A reward that arrives when the offer is no longer on top is ignored; otherwise UIHide would
  // act on whatever screen is there, for example open the pause screen over a running song.
  if (ActiveUI() != UIType::GameContinue) return;
  UIHide();
  if (auto* offer = Screen<::game::UIGameContinue>(UIType::GameContinue)) offer->GameContinue();
}

void UIController::Update() {
  // Only a song in play needs every frame; the menus' slow animations rest the window.
  engine::Engine::Current().SetResting(_activeUI != UIType::Game);
  if (BackPressed() && BackKeyAllowed()) UIHide();
  if (engine::Engine::Current().ApplicationPaused()) PauseSongWhileAway();
  TellSaveTrouble();
}

void UIController::TellSaveTrouble() {
  const SaveGameController* save = SaveGameController::Instance;
  // Compares the present state with what was last told, so a message is due only on a change. If
  // saving fails during a song, the flags differ each frame but Game is not a listed screen; at
  // GameOver the failure is told and the flags agree again. A failure that ends before a listed
  // screen appears is not mentioned at all.
  if (save == nullptr || save->SaveFailing() == _saveFailureTold) return;
  // Not in the middle of a song, and not over another message: it waits for the next calm screen.
  if (!OneOf(_activeUI, {UIType::Display, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                         UIType::Mission, UIType::GameOver}))
    return;
  ::game::UIInfo* info = UIInfo();
  if (info == nullptr) return;
  // Set only once the Info screen is known to exist. While it is not registered, the difference
  // remains and the next frame tries again.
  _saveFailureTold = save->SaveFailing();
  if (_saveFailureTold) {
    info->SaveFailed();
  } else {
    info->SavedAgain();
  }
}

void UIController::OnApplicationPause(bool paused) {
  if (paused) PauseSongWhileAway();
}

void UIController::PauseSongWhileAway() {
  if (_activeUI != UIType::Game || WorldController::Instance == nullptr || !WorldController::Instance->IsPlaying())
    return;
  // Runs the route directly instead of calling DisplayUIPause, so no button click sounds. Once
  // Pause is on top, the _activeUI test above stops the calls of the following frames.
  const auto* pause = Screen<game::UIPause>(UIType::Pause);
  if (pause == nullptr || !pause->PauseEnabled()) return;
  RunRoute({Show(UIType::Pause, true)});
}

void UIController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

bool UIController::BackPressed() const {
  using engine::GamepadButton;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) return true;
  if (engine::Gamepad::GetButtonDown(GamepadButton::B)) return true;
  // A pad's Start pauses a song, as its back button would; elsewhere it presses the focused button.
  return _activeUI == UIType::Game && engine::Gamepad::GetButtonDown(GamepadButton::Start);
}

bool UIController::BackKeyAllowed() const {
  // While an advertisement is showing, a back press must not also close or open a screen behind
  // it.
  if (AdController::Instance != nullptr &&
      (AdController::Instance->CustomAdDisplaying() || AdController::Instance->FullWindowAdShowing()))
    return false;
  if (engine::Application::PlatformFlavour() == engine::Application::PlatformFlavourType::IPhone) return false;
  // With a hacked save the back key is off on every screen, including its use for pausing a song.
  // The backdrop's click does not pass through here; RemoveUIBackgroundButtonListeners is what
  // switches that off.
  if (SaveGameController::Instance != nullptr && SaveGameController::Instance->Hacked()) return false;
  return !MustBeAnswered(_activeUI);
}

// --- screens ---

engine::Handle<UIScreen>* UIController::FieldOf(UIType type) {
  // There is no default case, so a compiler that checks enum switches can point out a new UIType
  // that has no field. Values without a field end in nullptr, which Screen reports as not
  // registered and RunRoute treats as a missing screen.
  switch (type) {
    case UIType::Game:
      return &_uiGame;
    case UIType::MainMenu:
      return &_uiMainMenu;
    case UIType::Options:
      return &_uiOptions;
    case UIType::Credits:
      return &_uiCredits;
    case UIType::Shop:
      return &_uiShop;
    case UIType::Mission:
      return &_uiMission;
    case UIType::Pause:
      return &_uiPause;
    case UIType::GameContinue:
      return &_uiGameContinue;
    case UIType::GameOver:
      return &_uiGameOver;
    case UIType::Tutorial:
      return &_uiTutorial;
    case UIType::RateGame:
      return &_uiRateGame;
    case UIType::Confirm:
      return &_uiConfirm;
    case UIType::Info:
      return &_uiInfo;
    case UIType::Display:
    case UIType::Privacy:
      break;
  }
  return nullptr;
}

// The backdrop moves under the screen below each dialog, also during a song
// (the continue offer, the game over); each screen keeps a place for it.
void UIController::MakeRoomForBackground() {
  // Walks the enum's name table, so a new screen type is covered once it is listed there; types
  // without a registered screen are skipped. A screen with four children gets room for five, and
  // taking the backdrop in then need not grow its child list. Runs once, from CreateBackground, so
  // it covers the screens registered by then.
  for (const auto& entry : engine::EnumNames::Table<UIType>())
    if (UIScreen* screen = Screen(entry.value))
      screen->transform().ReserveChildren(screen->transform().ChildCount() + 1);
}

void UIController::RegisterScreen(UIScreen& screen) {
  // The screen names its own slot. Registering a second screen of the same type replaces the
  // first.
  if (engine::Handle<UIScreen>* field = FieldOf(screen.ScreenType())) *field = screen;
}

UIScreen* UIController::Screen(UIType type) const {
  // The cast lets const and non-const callers share one switch. Nothing is written through the
  // pointer here, and that must stay so.
  const engine::Handle<UIScreen>* field = const_cast<UIController*>(this)->FieldOf(type);
  return field != nullptr ? field->Get() : nullptr;
}

::game::UIConfirm* UIController::UIConfirm() const { return Screen<::game::UIConfirm>(UIType::Confirm); }
::game::UIInfo* UIController::UIInfo() const { return Screen<::game::UIInfo>(UIType::Info); }

engine::Canvas* UIController::UICanvas() const { return _uiCanvas.Get(); }

// --- the stack ---

void UIController::PushUI(UIType activeUI) {
  // The previous screen is the top at the moment of the push, not the screen the player last saw.
  // Going from MainMenu to Options closes first: the pop leaves Display on top, so the push
  // records Display here, while _previouslyUsedUI holds MainMenu.
  _previousUI = _activeUI;
  _uiStack.push_back(activeUI);
  _activeUI = activeUI;
}

// Removes whatever is on top without asking which screen is closing, so screens must be hidden
// from the top down.
void UIController::PopUI() {
  // The Display entry stays: a pop without its push is the caller's fault, and
  // an empty stack would leave no top to answer with.
  if (_uiStack.size() <= 1) {
    Debug::LogError("UIController: a screen was hidden that is not on the stack");
    return;
  }
  _previouslyUsedUI = _activeUI;
  _uiStack.pop_back();
  _activeUI = _uiStack.back();
}

// --- routing ---

void UIController::RunRoute(std::initializer_list<RouteStep> steps, const char* missing) {
  // All screens are looked up before any step runs. Otherwise leaving a song for an unregistered
  // MainMenu would close Pause and Game and then have nothing to open.
  for (const RouteStep& step : steps) {
    if (Screen(step.screen) == nullptr) {
      Debug::Log(missing);
      return;
    }
  }
  for (const RouteStep& step : steps) {
    UIScreen* screen = Screen(step.screen);
    if (step.display) {
      screen->Display(step.background);
    } else {
      screen->Hide(step.background);
    }
  }
}

void UIController::PlayButtonClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void UIController::DisplayUIGame() {
  PlayButtonClick();
  switch (_activeUI) {
    // Nothing needs closing when the first screen opens after launch; DisplayUIMainMenu has the
    // same case.
    case UIType::Display:
      return RunRoute({Show(UIType::Game, false)});
    case UIType::MainMenu:
      return RunRoute({Close(UIType::MainMenu, false), Show(UIType::Game, false)});
    case UIType::GameContinue:
      return RunRoute({Close(UIType::GameContinue, true), Show(UIType::Game, false)});
    case UIType::GameOver:
      // The old Game entry is not closed: Display, Game, GameOver becomes Display, Game and then
      // Display, Game, Game.
      return RunRoute({Close(UIType::GameOver, true), Show(UIType::Game, false)});
    default:
      return Debug::Log(kDisplayNotImplemented);
  }
}

void UIController::DisplayUIMainMenu() {
  PlayButtonClick();
  switch (_activeUI) {
    case UIType::Display:
      return RunRoute({Show(UIType::MainMenu, false)});
    case UIType::Options:
      return RunRoute({Close(UIType::Options, false), Show(UIType::MainMenu, false)});
    case UIType::Pause:
      // The closes follow the stack from the top, as PopUI requires: Display, Game, Pause shrinks
      // to Display, Game, then to Display, and MainMenu is pushed on that.
      return RunRoute({Close(UIType::Pause, true), Close(UIType::Game, false), Show(UIType::MainMenu, false)});
    case UIType::GameOver:
      return RunRoute({Close(UIType::GameOver, true), Close(UIType::Game, false), Show(UIType::MainMenu, false)});
    // A request made while an info dialog is up is dropped without the log message, and the dialog
    // stays.
    case UIType::Info:
      return;
    default:
      return Debug::Log(kDisplayNotImplemented);
  }
}

void UIController::DisplayUIOptions() {
  PlayButtonClick();
  if (_activeUI != UIType::MainMenu) return Debug::Log(kDisplayNotImplemented);
  // The menu is closed, not covered, so the back action cannot simply pop to it; UIHide has to
  // show MainMenu again for this screen and for Credits, Shop and Mission.
  RunRoute({Close(UIType::MainMenu, false), Show(UIType::Options, false)});
}

void UIController::DisplayUICredits() {
  PlayButtonClick();
  if (_activeUI != UIType::MainMenu) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Close(UIType::MainMenu, false), Show(UIType::Credits, false)});
}

void UIController::DisplayUIShop() {
  PlayButtonClick();
  if (_activeUI != UIType::MainMenu) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Close(UIType::MainMenu, false), Show(UIType::Shop, false)});
}

void UIController::DisplayUIMission() {
  PlayButtonClick();
  if (_activeUI != UIType::MainMenu) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Close(UIType::MainMenu, false), Show(UIType::Mission, false)});
}

void UIController::DisplayUIPause() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return Debug::Log(kDisplayNotImplemented);
  // Game has no Close step and stays on the stack beneath, so closing Pause alone returns to it.
  // The continue offer, the game over and the tutorial open over Game in the same way.
  RunRoute({Show(UIType::Pause, true)});
}

void UIController::DisplayUIGameContinue() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Show(UIType::GameContinue, true)});
}

void UIController::DisplayUIGameOver() {
  PlayButtonClick();
  if (_activeUI != UIType::Game) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Show(UIType::GameOver, true)});
}

void UIController::DisplayUITutorial() {
  if (_activeUI != UIType::Game) return Debug::Log(kDisplayNotImplemented);
  RunRoute({Show(UIType::Tutorial, true)});
}

void UIController::DisplayUIRateGame() {
  if (!OneOf(_activeUI, {UIType::MainMenu, UIType::Credits, UIType::GameOver}))
    return Debug::Log(kDisplayNotImplemented);
  // Of the screens allowed here only GameOver brings the backdrop. HideDialogOnBack therefore
  // leaves it in place over GameOver and removes it over MainMenu or Credits.
  RunRoute({Show(UIType::RateGame, true)});
}

void UIController::DisplayUIConfirm() {
  if (!OneOf(_activeUI, {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                         UIType::Mission, UIType::GameOver}))
    return Debug::Log(kDisplayNotImplemented);
  RunRoute({Show(UIType::Confirm, true)});
}

void UIController::DisplayUIInfo() {
  PlayButtonClick();
  // An open question keeps its place: the request is dropped here without the log message that
  // other unsupported screens get.
  if (_activeUI == UIType::Confirm) return;
  if (!OneOf(_activeUI, {UIType::Display, UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits,
                         UIType::Shop, UIType::Mission, UIType::GameOver}))
    return Debug::Log(kDisplayNotImplemented);
  RunRoute({Show(UIType::Info, true)});
}

// --- back action and backdrop ---

void UIController::UIHide() {
  // Tested before the click, so a disabled back action is also silent.
  if (!_uiHideEnabled) return;
  PlayButtonClick();
  switch (_activeUI) {
    case UIType::Game:
      // Back during a song opens the pause screen instead of closing anything.
      return RunRoute({Show(UIType::Pause, true)}, kHideNotImplemented);
    case UIType::MainMenu:
      if (::game::UIConfirm* confirm = UIConfirm()) return confirm->QuitApplication();
      return Debug::Log(kHideNotImplemented);
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
      // _activeUI is copied into the step when the list is built, so the change PopUI makes to it
      // while the route runs does not matter.
      return RunRoute({Close(_activeUI, false), Show(UIType::MainMenu, false)}, kHideNotImplemented);
    case UIType::Pause:
    case UIType::GameContinue:
    case UIType::Tutorial:
      return RunRoute({Close(_activeUI, true)}, kHideNotImplemented);
    case UIType::GameOver:
      // Leaving the game-over screen this way starts a new game. Only a direct UIHide call gets
      // here, since MustBeAnswered stops both the back key and the backdrop.
      return DisplayUIGame();
    case UIType::RateGame:
    case UIType::Confirm:
    case UIType::Info:
      return HideDialogOnBack(_activeUI);
    case UIType::Display:
    case UIType::Privacy:
      break;
  }
  Debug::Log(kHideNotImplemented);
}

// A dialog over another screen that brings the backdrop hands it back; over a
// full screen it takes the backdrop away.
void UIController::HideDialogOnBack(UIType dialog) {
  // _previousUI is the screen that was on top when the dialog was pushed. Info over Pause gives
  // false and the backdrop stays for Pause; Confirm over Options gives true and it is hidden with
  // the dialog.
  const bool hideUIBackground = !KeepsBackdropFor(dialog, _previousUI);
  RunRoute({Close(dialog, hideUIBackground)}, kHideNotImplemented);
}

void UIController::UIBackground() {
  if (MustBeAnswered(_activeUI)) return;
  UIHide();
}

void UIController::SetUIBackgroundToPreviousUI() {
  // Display is only a stack entry without a screen object, so there is nothing to move the
  // backdrop under.
  if (_previousUI == UIType::Display) return;
  engine::RectTransform* backdrop = _uiBackgroundRectTransform.Get();
  if (UIScreen* below = Screen(_previousUI)) {
    if (backdrop == nullptr) return;
    backdrop->SetParent(&below->transform(), true);
    backdrop->SetAsFirstSibling();
    return;
  }
  // Reached when the screen below has no registered object, as with Privacy. The backdrop is then
  // taken out of its present parent.
  Debug::Log(kBackgroundNotImplemented);
  if (backdrop == nullptr) return;
  backdrop->SetParent(nullptr, true);
  backdrop->SetAsFirstSibling();
}

// Only the click is switched off. _uiHideEnabled is left alone, and the back key keeps its own
// tests in BackKeyAllowed.
void UIController::RemoveUIBackgroundButtonListeners() {
  if (engine::GameObject* backdrop = _uiBackgroundGO.Get())
    if (auto* button = backdrop->GetComponent<engine::Button>()) button->SetEnabled(false);
}

// --- launch and layout ---

void UIController::HideAllUI() {
  // Works on the animators directly, with no route and no Close step, and so includes animators
  // that belong to no registered screen.
  std::vector<UIAnimator*> animators;
  engine::GameObject::FindObjectsOfType(animators);
  for (UIAnimator* animator : animators) animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI() {
  HideAllUI();
  DisplayAtOnce(_firstUI == FirstUIType::Game ? UIType::Game : UIType::MainMenu);
}

// Goes to the animator instead of running a Show step. A type without a registered screen, or a
// screen without an animator, is passed over silently.
void UIController::DisplayAtOnce(UIType type) {
  if (UIScreen* screen = Screen(type))
    if (UIAnimator* animator = screen->Animator()) animator->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch() {
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
}

void UIController::SetDeviceOrientation(DeviceOrientationType deviceOrientationType) {
  _deviceOrientationType = deviceOrientationType;
  if (deviceOrientationType == DeviceOrientationType::Portrait) {
    SetCanvasScalerReferenceResolution(480, 320);
  } else {
    SetCanvasScalerReferenceResolution(320, 480);
  }
}

void UIController::SetCanvasScalerReferenceResolution(int width, int height) {
  auto* scaler = gameObject().GetComponentInChildren<engine::CanvasScaler>();
  // Without a scaler the resolution stays as it was, although SetDeviceOrientation has already
  // stored the new orientation.
  if (scaler == nullptr) return;
  scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The casts are needed because brace initialisation does not allow an int variable to narrow to
  // float.
  scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
  scaler->SetMatchWidthOrHeight(0.5f);
}

// --- dump fields ---

void UIController::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // The registered functions read the members when they are called, so a dump shows the stack of
  // that moment and not the one at registration. The entries come out bottom first.
  dump.Add(*this, "screens", [this] {
    engine::DumpValue stack = engine::DumpValue::Array();
    for (UIType type : _uiStack) stack.Append(engine::DumpValue(engine::EnumNames::Name(type)));
    return stack;
  });
  dump.Add(*this, "screen", [this] { return engine::DumpValue(engine::EnumNames::Name(_activeUI)); });
  dump.Add(*this, "dialog", [this] {
    // The dialog nearest the top of the stack: what the player reads now.
    for (auto entry = _uiStack.rbegin(); entry != _uiStack.rend(); ++entry) {
      const ::game::UIConfirm* confirm = *entry == UIType::Confirm ? UIConfirm() : nullptr;
      const ::game::UIInfo* info = *entry == UIType::Info ? UIInfo() : nullptr;
      // Skips entries that are not dialogs, and dialogs whose screen is not registered; the search
      // then goes on further down. With Display, GameOver, Info it stops at the first entry it
      // looks at.
      if (confirm == nullptr && info == nullptr) continue;
      engine::DumpValue dialog = engine::DumpValue::Object();
      // An entry has one type, so exactly one of the two pointers is set here, and info can be
      // used whenever confirm is null.
      dialog.Set("title", confirm != nullptr ? confirm->TitleText() : info->TitleText());
      dialog.Set("text", confirm != nullptr ? confirm->ContentText() : info->ContentText());
      return dialog;
    }
    // An empty value tells the reader of the dump that no dialog is open.
    return engine::DumpValue();
  });
}

}  // namespace game
