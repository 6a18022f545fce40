/*
 * Drives the UI controller and checks what it does to its stack of screens, to the one backdrop
 * the dialogs share, and to the messages that open on their own. The table tests rebuild the
 * screens for each row, put a starting stack in place, trigger one route or back action, and then
 * compare the Display and Hide calls, the stack from bottom to top, the log and the clicks. A
 * dialog takes the backdrop as its child; on closing, it hands it to the screen below or parks it
 * at kParkedY. The later tests make the save go wrong, through an edited file, a full disk or a
 * data folder held by another owner, and look for the message that follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"
#include "game/services/save/save_file_writer.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using Controller = game::UIController;
using Route = void (Controller::*)();
// Both texts are counted in the log, so they must stay the same as the controller's wording: a
// reworded message there would read here as a route that never logged.
constexpr const char* kDisplayMessage = "The display for this UI is not implemented yet...";
constexpr const char* kHideMessage = "The hide for this UI is not implemented yet...";

// The tables leave out the Display entry that sits at the bottom of the stack, and this puts it
// back for the comparison: {Game, Pause} becomes {Display, Game, Pause}, and an empty list becomes
// {Display}.
std::vector<UIType> WithDisplay(const std::vector<UIType>& above) {
  std::vector<UIType> stack{UIType::Display};
  stack.insert(stack.end(), above.begin(), above.end());
  return stack;
}

// One route tried from one starting stack. A row may also expect nothing to move and nothing to be
// logged: the main menu asked for under an information has no calls, the same stack before and
// after, and logs false. Leaving a screen takes one entry off, so {Game, Game, GameOver} going to
// the main menu ends as {Game, MainMenu}, with the older Game entry still there.
struct RouteCase {
  const char* name;
  Route route;
  std::vector<UIType> from;        // above the Display entry
  // Each entry is the screen's name, the method and its bool argument. The order matters: the old
  // screen is hidden before the new one is displayed. In Display, true goes to the screens that
  // open over another one, such as Pause over Game.
  std::vector<std::string> calls;  // what the screens were asked, in order
  std::vector<UIType> after;       // above the Display entry; unchanged when the route logs
  bool logs = false;               // the route does not start from here
  // Rows are filled by position, so a row that expects no click has to spell out logs as well,
  // which is why the tutorial, rate and confirm rows end in two bools.
  bool clicks = true;
};

// Each route from the screens it starts from, and from one it does not.
const RouteCase kRoutes[] = {
    {"game from nothing", &Controller::DisplayUIGame, {}, {"Game Display(false)"}, {UIType::Game}},
    {"game from the main menu",
     &Controller::DisplayUIGame,
     {UIType::MainMenu},
     {"MainMenu Hide(false)", "Game Display(false)"},
     {UIType::Game}},
    {"game from the continue offer",
     &Controller::DisplayUIGame,
     {UIType::Game, UIType::GameContinue},
     {"GameContinue Hide(true)", "Game Display(false)"},
     {UIType::Game, UIType::Game}},
    {"game again from the game-over screen",
     &Controller::DisplayUIGame,
     {UIType::Game, UIType::GameOver},
     {"GameOver Hide(true)", "Game Display(false)"},
     {UIType::Game, UIType::Game}},
    {"game from the pause screen", &Controller::DisplayUIGame, {UIType::Game, UIType::Pause}, {}, {}, true},
    {"main menu from nothing", &Controller::DisplayUIMainMenu, {}, {"MainMenu Display(false)"}, {UIType::MainMenu}},
    {"main menu from the options",
     &Controller::DisplayUIMainMenu,
     {UIType::Options},
     {"Options Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"main menu from the pause screen",
     &Controller::DisplayUIMainMenu,
     {UIType::Game, UIType::Pause},
     {"Pause Hide(true)", "Game Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"main menu from the game-over screen",
     &Controller::DisplayUIMainMenu,
     {UIType::Game, UIType::Game, UIType::GameOver},
     {"GameOver Hide(true)", "Game Hide(false)", "MainMenu Display(false)"},
     {UIType::Game, UIType::MainMenu}},
    {"main menu under an information", &Controller::DisplayUIMainMenu, {UIType::Info}, {}, {UIType::Info}},
    {"main menu from the credits", &Controller::DisplayUIMainMenu, {UIType::Credits}, {}, {}, true},
    {"options from the main menu",
     &Controller::DisplayUIOptions,
     {UIType::MainMenu},
     {"MainMenu Hide(false)", "Options Display(false)"},
     {UIType::Options}},
    {"options during play", &Controller::DisplayUIOptions, {UIType::Game}, {}, {}, true},
    {"credits from the main menu",
     &Controller::DisplayUICredits,
     {UIType::MainMenu},
     {"MainMenu Hide(false)", "Credits Display(false)"},
     {UIType::Credits}},
    {"shop from the main menu",
     &Controller::DisplayUIShop,
     {UIType::MainMenu},
     {"MainMenu Hide(false)", "Shop Display(false)"},
     {UIType::Shop}},
    {"shop from the options", &Controller::DisplayUIShop, {UIType::Options}, {}, {}, true},
    {"missions from the main menu",
     &Controller::DisplayUIMission,
     {UIType::MainMenu},
     {"MainMenu Hide(false)", "Mission Display(false)"},
     {UIType::Mission}},
    {"pause during play",
     &Controller::DisplayUIPause,
     {UIType::Game},
     {"Pause Display(true)"},
     {UIType::Game, UIType::Pause}},
    {"pause on the main menu", &Controller::DisplayUIPause, {UIType::MainMenu}, {}, {}, true},
    {"continue offer during play",
     &Controller::DisplayUIGameContinue,
     {UIType::Game},
     {"GameContinue Display(true)"},
     {UIType::Game, UIType::GameContinue}},
    {"game over during play",
     &Controller::DisplayUIGameOver,
     {UIType::Game},
     {"GameOver Display(true)"},
     {UIType::Game, UIType::GameOver}},
    {"game over while paused", &Controller::DisplayUIGameOver, {UIType::Game, UIType::Pause}, {}, {}, true},
    {"tutorial during play",
     &Controller::DisplayUITutorial,
     {UIType::Game},
     {"Tutorial Display(true)"},
     {UIType::Game, UIType::Tutorial},
     false,
     false},
    {"tutorial on the main menu", &Controller::DisplayUITutorial, {UIType::MainMenu}, {}, {}, true, false},
    {"rate game over the main menu",
     &Controller::DisplayUIRateGame,
     {UIType::MainMenu},
     {"RateGame Display(true)"},
     {UIType::MainMenu, UIType::RateGame},
     false,
     false},
    {"rate game over the credits",
     &Controller::DisplayUIRateGame,
     {UIType::Credits},
     {"RateGame Display(true)"},
     {UIType::Credits, UIType::RateGame},
     false,
     false},
    {"rate game over the game-over screen",
     &Controller::DisplayUIRateGame,
     {UIType::Game, UIType::GameOver},
     {"RateGame Display(true)"},
     {UIType::Game, UIType::GameOver, UIType::RateGame},
     false,
     false},
    {"rate game during play", &Controller::DisplayUIRateGame, {UIType::Game}, {}, {}, true, false},
    {"confirm over the shop",
     &Controller::DisplayUIConfirm,
     {UIType::Shop},
     {},
     {UIType::Shop, UIType::Confirm},
     false,
     false},
    {"confirm over the pause screen",
     &Controller::DisplayUIConfirm,
     {UIType::Game, UIType::Pause},
     {},
     {},
     true,
     false},
    {"information before any screen", &Controller::DisplayUIInfo, {}, {}, {UIType::Info}},
    {"information over the missions",
     &Controller::DisplayUIInfo,
     {UIType::Mission},
     {},
     {UIType::Mission, UIType::Info}},
    {"information over a confirm",
     &Controller::DisplayUIInfo,
     {UIType::MainMenu, UIType::Confirm},
     {},
     {UIType::MainMenu, UIType::Confirm}},
    {"information over the continue offer",
     &Controller::DisplayUIInfo,
     {UIType::Game, UIType::GameContinue},
     {},
     {},
     true},
};

// Runs the whole table in one test. A row that logs must leave both the screens and the stack
// alone, so a refused route cannot stop halfway with the old screen already hidden.
TEST_F(ScreenTest, EachRouteRunsItsStepsOnlyFromTheScreensItStartsFrom) {
  for (const RouteCase& c : kRoutes) {
    SCOPED_TRACE(c.name);
    // Each row starts from freshly built screens, since the row before has left its own stack
    // behind.
    Rebuild();
    Stack(c.from);
    // Taken after the stack is in place and subtracted below, so lines logged by earlier rows or
    // by the setup do not count.
    const int loggedBefore = Logged(kDisplayMessage);
    // Zeroed after the setup so that only the route's own click is left to count.
    _controller->clicks = 0;

    // Through a reference: GCC's undefined-behaviour checker misreads a
    // member-pointer call made straight on a member of the fixture.
    Controller& controller = *_controller;
    (controller.*c.route)();

    EXPECT_EQ(_calls, c.calls);
    // For a row that logs, after is never read: the stack has to equal from. Pause asked for on
    // the main menu therefore expects {Display, MainMenu}.
    EXPECT_EQ(StackNow(), WithDisplay(c.logs ? c.from : c.after));
    EXPECT_EQ(_controller->ActiveUI(), StackNow().back());
    EXPECT_EQ(Logged(kDisplayMessage) - loggedBefore, c.logs ? 1 : 0);
    // Clicks do not follow logs: pause on the main menu is refused and logged and still clicks
    // once, while the tutorial route clicks neither when it opens nor when it is refused.
    EXPECT_EQ(_controller->clicks, c.clicks ? 1 : 0) << "the click plays before the route is checked";
  }
}

// The shop may be opened from the main menu, so the only thing wrong here is that no shop screen
// was built. The route has to find that out before it hides the main menu, or the player would be
// left with nothing on top.
TEST_F(ScreenTest, ARouteToAScreenNotBuiltYetLogsAndMovesNothing) {
  Build({UIType::MainMenu, UIType::Game});
  Step();
  _controller->DisplayUIMainMenu();
  // Opening the main menu recorded calls of its own; without this the check for an empty list
  // would fail on them.
  _calls.clear();

  _controller->DisplayUIShop();

  EXPECT_TRUE(_calls.empty()) << "the main menu stays when the shop is missing";
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(Logged(kDisplayMessage), 1);
}

// Tells two look-alike getters apart. After Options is popped off {MainMenu, Options},
// PreviouslyUsedUI is Options, the screen that just left the top, while PreviousUI still says
// MainMenu even though that is now the active screen.
TEST_F(ScreenTest, PushAndPopKeepTheScreenBeforeAndTheScreenLastOnTop) {
  Build();
  Step();
  Stack({UIType::MainMenu, UIType::Options});
  EXPECT_EQ(_controller->PreviousUI(), UIType::MainMenu);
  _controller->PopUI();
  EXPECT_EQ(_controller->ActiveUI(), UIType::MainMenu);
  EXPECT_EQ(_controller->PreviouslyUsedUI(), UIType::Options);
  EXPECT_EQ(_controller->PreviousUI(), UIType::MainMenu) << "a pop leaves the screen before as it was";
  // MainMenu goes with this pop, and the next one finds only Display left and must do nothing.
  _controller->PopUI();
  _controller->PopUI();
  EXPECT_EQ(StackNow(), Of({UIType::Display})) << "the bottom entry is never popped";
}

// Play from the game-over screen pops GameOver and pushes a new Game on the old one. The stack
// above Display goes from {Game} to {Game, Game} after the first replay and to {Game, Game, Game}
// after the second, so code that reads the stack must not expect a single Game entry.
TEST_F(ScreenTest, TwoSongsReplayedFromTheGameOverScreenLeaveThreeGameEntries) {
  Build();
  Step();
  _controller->DisplayUIGame();
  for (int song = 0; song < 2; ++song) {
    _controller->DisplayUIGameOver();
    _controller->DisplayUIGame();
  }
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::Game, UIType::Game}));
}

// One back action from one starting stack. It has no flag for a refusal: a row that expects one
// repeats from in after and names the message in logs.
struct BackCase {
  const char* name;
  std::vector<UIType> from;
  std::vector<std::string> calls;
  std::vector<UIType> after;
  // Null means the log is not looked at for this row, not that it must be empty.
  const char* logs = nullptr;
  // The rows that only log a message still expect this one click, so the click does not depend on
  // anything being closed.
  int clicks = 1;
};

// The argument of Hide tells whether the backdrop goes away with the dialog. The rate dialog shows
// both: over the main menu it gets Hide(true), over the game-over screen Hide(false), because that
// screen goes on using the backdrop.
const BackCase kBacks[] = {
    {"play opens the pause screen", {UIType::Game}, {"Pause Display(true)"}, {UIType::Game, UIType::Pause}},
    {"the options go back to the main menu",
     {UIType::Options},
     {"Options Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"the credits go back to the main menu",
     {UIType::Credits},
     {"Credits Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"the shop goes back to the main menu",
     {UIType::Shop},
     {"Shop Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"the missions go back to the main menu",
     {UIType::Mission},
     {"Mission Hide(false)", "MainMenu Display(false)"},
     {UIType::MainMenu}},
    {"the pause screen resumes", {UIType::Game, UIType::Pause}, {"Pause Hide(true)"}, {UIType::Game}},
    {"the continue offer closes", {UIType::Game, UIType::GameContinue}, {"GameContinue Hide(true)"}, {UIType::Game}},
    {"the game-over screen plays again",
     {UIType::Game, UIType::GameOver},
     {"GameOver Hide(true)", "Game Display(false)"},
     {UIType::Game, UIType::Game},
     nullptr,
     2},  // the back action's and the play route's own
    {"the tutorial closes", {UIType::Game, UIType::Tutorial}, {"Tutorial Hide(true)"}, {UIType::Game}},
    {"the rate dialog over the main menu takes the backdrop",
     {UIType::MainMenu, UIType::RateGame},
     {"RateGame Hide(true)"},
     {UIType::MainMenu}},
    {"the rate dialog over the game-over screen leaves it the backdrop",
     {UIType::Game, UIType::GameOver, UIType::RateGame},
     {"RateGame Hide(false)"},
     {UIType::Game, UIType::GameOver}},
    {"nothing to close", {}, {}, {}, kHideMessage},
    {"the age gate is not closed here", {UIType::Privacy}, {}, {UIType::Privacy}, kHideMessage},
};

// Calls UIHide directly, without the back key or the backdrop. That is why Pause, GameContinue,
// GameOver, Tutorial and RateGame react here, though a test further down shows the same screens
// ignoring both of those inputs.
TEST_F(ScreenTest, TheBackActionClosesOrOpensWhatTheScreenOnTopCallsFor) {
  for (const BackCase& c : kBacks) {
    SCOPED_TRACE(c.name);
    Rebuild();
    Stack(c.from);
    // The null check comes first because a row without a message has no text to count.
    const int loggedBefore = c.logs != nullptr ? Logged(c.logs) : 0;

    _controller->UIHide();

    EXPECT_EQ(_calls, c.calls);
    EXPECT_EQ(StackNow(), WithDisplay(c.after));
    if (c.logs != nullptr) {
      EXPECT_EQ(Logged(c.logs) - loggedBefore, 1);
    }
    EXPECT_EQ(_controller->clicks, c.clicks);
  }
}

// The back key works as a toggle here: the first press puts the exit question over the main menu,
// the second closes it without quitting.
TEST_F(ScreenTest, BackOnTheMainMenuAsksToExitAndBackAgainClosesTheQuestion) {
  Build();
  Step();
  _controller->DisplayUIMainMenu();

  PressBack();
  ASSERT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu, UIType::Confirm}));
  EXPECT_EQ(_confirm->Confirm(), game::UIConfirm::ConfirmType::QuitApplication);
  EXPECT_EQ(_confirm->TitleText(), "Exit Game");
  // The backdrop is not copied for each dialog; it is moved under the one that opens, so its
  // parent tells who holds it.
  EXPECT_EQ(&Backdrop().Parent()->gameObject(), &_confirm->gameObject());

  PressBack();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu}));
  EXPECT_FALSE(BackdropButton().Interactable()) << "closed with true: the backdrop is parked";
  EXPECT_EQ(Backdrop().AnchoredPosition().y, Controller::kParkedY);
}

// Opens each screen through its own route, then presses the back key and clicks the backdrop.
// Since UIHide itself would close or replace these screens, the refusal has to come before it, on
// the way from the two inputs.
TEST_F(ScreenTest, ScreensThatMustBeAnsweredIgnoreTheBackKeyAndTheBackdrop) {
  const std::pair<UIType, Route> answered[] = {{UIType::Pause, &Controller::DisplayUIPause},
                                               {UIType::GameContinue, &Controller::DisplayUIGameContinue},
                                               {UIType::GameOver, &Controller::DisplayUIGameOver},
                                               {UIType::Tutorial, &Controller::DisplayUITutorial},
                                               {UIType::RateGame, &Controller::DisplayUIRateGame}};
  for (const auto& [top, open] : answered) {
    SCOPED_TRACE(engine::EnumNames::Name(top));
    Rebuild();
    _controller->DisplayUIGame();
    // The rate dialog's route refuses to start during play, so the game-over screen has to be on
    // top first.
    if (top == UIType::RateGame) _controller->DisplayUIGameOver();
    Controller& controller = *_controller;
    (controller.*open)();
    // Stops the test if the route did not open its screen; otherwise a stack that never changed
    // would pass the checks below for the wrong reason.
    ASSERT_EQ(_controller->ActiveUI(), top);
    const std::vector<UIType> before = StackNow();
    _calls.clear();
    // The routes above have clicked already; from here on a single click would mean that an input
    // got through to the back action.
    _controller->clicks = 0;

    PressBack();
    BackdropButton().OnClick().Invoke();

    EXPECT_EQ(StackNow(), before);
    EXPECT_TRUE(_calls.empty());
    EXPECT_EQ(_controller->clicks, 0);
  }
}

// Same steps on both platforms: on Android the back key puts Pause over Game, on iOS the stack
// keeps Game on top.
TEST_F(ScreenTest, TheBackKeyOpensThePauseScreenButNotOnIOS) {
  for (auto platform :
       {engine::Application::PlatformFlavourType::Android, engine::Application::PlatformFlavourType::IPhone}) {
    const bool ios = platform == engine::Application::PlatformFlavourType::IPhone;
    SCOPED_TRACE(ios ? "iOS" : "Android");
    // Each platform gets its own engine, and the flavour is set before the screens are built, so
    // nothing built for Android is still around in the iOS pass.
    NewEngine();
    engine::Application::SetPlatformFlavour(platform);
    Build();
    Step();
    _controller->DisplayUIGame();
    PressBack();
    EXPECT_EQ(_controller->ActiveUI(), ios ? UIType::Game : UIType::Pause);
  }
  // The last pass leaves the flavour on iPhone; this sets it back so that later code does not run
  // as iOS.
  engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Android);
}

// Uses the information dialog because both inputs would normally close it, so a stack that stays
// put can only come from the switch.
TEST_F(ScreenTest, WithTheBackActionOffNeitherKeyNorBackdropDoesAnythingOrClicks) {
  Build();
  Step();
  _controller->DisplayUIMainMenu();
  _controller->DisplayUIInfo();
  _controller->DisableUIHide();
  _controller->clicks = 0;

  PressBack();
  BackdropButton().OnClick().Invoke();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu, UIType::Info}));
  EXPECT_EQ(_controller->clicks, 0);

  // The same backdrop click that did nothing above now closes the dialog, which shows that the
  // switch held it back and that it can be undone.
  _controller->EnableUIHide();
  BackdropButton().OnClick().Invoke();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu})) << "a backdrop click closes the dialog again";
}

// One dialog opened over one screen, with the owner of the backdrop expected after the dialog
// closes.
struct HandBackCase {
  const char* name;
  UIType below;
  UIType dialog;
  bool kept;  // the screen below keeps the backdrop when the dialog closes
};

// Each of the three dialogs appears twice, once over a screen that keeps the backdrop and once
// over one that does not.
const HandBackCase kHandBacks[] = {
    {"confirm over the main menu", UIType::MainMenu, UIType::Confirm, false},
    {"confirm over the game-over screen", UIType::GameOver, UIType::Confirm, true},
    {"information over the main menu", UIType::MainMenu, UIType::Info, false},
    {"information over the game-over screen", UIType::GameOver, UIType::Info, true},
    {"rate dialog over the credits", UIType::Credits, UIType::RateGame, false},
    {"rate dialog over the game-over screen", UIType::GameOver, UIType::RateGame, true},
};

// Opens everything through the routes instead of setting the stack, so the backdrop really travels
// from the screen below to the dialog before it is handed back.
TEST_F(ScreenTest, ADialogHandsTheBackdropBackOnlyToAScreenThatBroughtIt) {
  for (const HandBackCase& c : kHandBacks) {
    SCOPED_TRACE(c.name);
    Rebuild();
    _controller->DisplayUIMainMenu();
    // The credits open only from the main menu, and the game-over screen only from play, so each
    // is reached by the steps a player would take.
    if (c.below == UIType::Credits) _controller->DisplayUICredits();
    if (c.below == UIType::GameOver) {
      _controller->DisplayUIGame();
      _controller->DisplayUIGameOver();
    }
    if (c.dialog == UIType::Confirm) _controller->DisplayUIConfirm();
    if (c.dialog == UIType::Info) _controller->DisplayUIInfo();
    if (c.dialog == UIType::RateGame) _controller->DisplayUIRateGame();
    ASSERT_EQ(_controller->ActiveUI(), c.dialog);
    // Checks the starting point: if the dialog had never taken the backdrop, finding it under the
    // screen below would prove nothing about handing it back.
    ASSERT_EQ(Backdrop().Parent(), &ScreenOf(c.dialog).transform());

    _controller->UIHide();

    EXPECT_EQ(_controller->ActiveUI(), c.below);
    if (c.kept) {
      EXPECT_EQ(Backdrop().Parent(), &ScreenOf(c.below).transform());
      EXPECT_EQ(Backdrop().GetSiblingIndex(), 0) << "behind the screen's content";
      EXPECT_TRUE(BackdropButton().Interactable());
      // Zero is the place where the backdrop shows; kParkedY is where it waits out of use.
      EXPECT_EQ(Backdrop().AnchoredPosition().y, 0.0f);
    } else {
      // Parking changes the position and switches off the button but leaves the parent alone, so
      // the backdrop stays a child of the closed dialog until another screen takes it.
      EXPECT_EQ(Backdrop().Parent(), &ScreenOf(c.dialog).transform()) << "parked where it was";
      EXPECT_FALSE(BackdropButton().Interactable());
      EXPECT_EQ(Backdrop().AnchoredPosition().y, Controller::kParkedY);
    }
  }
}

// The screens a dialog closed by the back action hands the backdrop to; under
// any other it takes the backdrop away.
struct KeepCase {
  UIType dialog;
  // Types not listed here are expected to lose the backdrop; the test works that out from their
  // absence.
  std::vector<UIType> keepers;
};

// Each dialog lists the other two dialogs but not itself, so a confirm closed over another confirm
// parks the backdrop.
const KeepCase kKeepers[] = {
    {UIType::RateGame, {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::Confirm, UIType::Info}},
    {UIType::Confirm, {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Info}},
    {UIType::Info, {UIType::Pause, UIType::GameOver, UIType::Tutorial, UIType::RateGame, UIType::Confirm}},
};

// Written out by hand: a new screen type is tested below only once it is added here.
const UIType kEveryType[] = {UIType::Display,  UIType::Game,         UIType::Privacy,  UIType::MainMenu,
                             UIType::Options,  UIType::Credits,      UIType::Shop,     UIType::Mission,
                             UIType::Pause,    UIType::GameContinue, UIType::GameOver, UIType::Tutorial,
                             UIType::RateGame, UIType::Confirm,      UIType::Info};

// Tries the 3 dialogs over all 15 types listed, 45 pairs, each on fresh screens. The stack is set
// directly, so pairs that no route leads to, such as an information over the age gate, are covered
// too.
TEST_F(ScreenTest, EachDialogKeepsTheBackdropForExactlyTheScreensThatBringItWith) {
  for (const KeepCase& c : kKeepers) {
    for (UIType below : kEveryType) {
      const bool kept = std::find(c.keepers.begin(), c.keepers.end(), below) != c.keepers.end();
      SCOPED_TRACE(engine::EnumNames::Name(c.dialog) + " over " + engine::EnumNames::Name(below));
      Rebuild();
      // Read before the stack is set, because a dialog that does not hand the backdrop on must
      // leave it under this same parent.
      engine::Transform* parkedIn = Backdrop().Parent();
      Stack({below, c.dialog});

      _controller->UIHide();

      EXPECT_EQ(StackNow(), WithDisplay({below}));
      if (kept) {
        EXPECT_EQ(Backdrop().Parent(), &ScreenOf(below).transform());
        EXPECT_EQ(Backdrop().GetSiblingIndex(), 0) << "behind the screen's content";
      } else {
        EXPECT_EQ(Backdrop().Parent(), parkedIn);
        EXPECT_EQ(Backdrop().AnchoredPosition().y, Controller::kParkedY);
        EXPECT_FALSE(BackdropButton().Interactable());
      }
      // Each type has to be handled by name, either as a keeper or not; one that fell through to
      // the message would fail here even with the backdrop in the right place.
      EXPECT_EQ(Logged("The UI background previous UI is not implemented yet..."), 0);
    }
  }
}

// Saves a good file, changes one number in it by hand and builds the screens again on the same
// folder. The message must then sit directly on Display, with its button, the backdrop and the
// back key all unable to close it.
TEST_F(ScreenTest, ATamperedSaveOpensTheHackedMessageThatNothingCloses) {
  Build();
  Step();
  game::SaveGameController::Instance->SaveGame();
  // The save has to be on disk before it is read back, or the edit would work on an old file or on
  // none.
  game::SaveGameController::Instance->WaitUntilSaved();
  const auto saved = engine::TextFile::Read(_folder / "GameData.dat");
  ASSERT_TRUE(saved.Ok());
  std::string edited = saved.Value();
  const auto coins = edited.find("\"Coin\": ");
  ASSERT_NE(coins, std::string::npos);
  // The searched text is 8 characters long, so the digit lands right before the number: 0 becomes
  // 90. The file keeps its form and only the value changes.
  edited.insert(coins + 8, "9");
  ASSERT_TRUE(engine::TextFile::Write(_folder / "GameData.dat", edited).Ok());

  Rebuild();

  ASSERT_TRUE(game::SaveGameController::Instance->Hacked());
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Info}));
  EXPECT_EQ(engine::DumpRegistry::Current().Read("dialog")->ToJson(),
            R"({"title":"Hacked","text":"Change save file back to original data!"})");
  EXPECT_FALSE(_info->_okButton->Interactable());
  // Here the button component itself is off, unlike a parked backdrop, whose button is only not
  // interactable.
  EXPECT_FALSE(BackdropButton().Enabled());
  PressBack();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Info})) << "the back key is ignored while hacked";
}

// The counterpart to the edited save: the same start must open no dialog, leave the main menu's
// content at height 0 and keep the pause screen's parked.
TEST_F(ScreenTest, AnUntouchedSaveOpensNothingAndLeavesTheFirstScreenShown) {
  Build();
  Step();
  EXPECT_EQ(StackNow(), Of({UIType::Display}));
  EXPECT_EQ(ScreenOf(UIType::MainMenu).Animator()->Content()->AnchoredPosition().y, 0.0f);
  EXPECT_EQ(ScreenOf(UIType::Pause).Animator()->Content()->AnchoredPosition().y, Controller::kParkedY);
  EXPECT_EQ(engine::DumpRegistry::Current().Read("dialog")->ToJson(), "null");
  // Until a dialog takes it, the backdrop neither dims the first screen nor
  // turns a click beside its buttons into the back action.
  EXPECT_EQ(Backdrop().AnchoredPosition().y, Controller::kParkedY);
  EXPECT_FALSE(BackdropButton().Interactable());
}

// The dump lists the stack from bottom to top, so its last entry has to agree with the single
// screen reported beside it.
TEST_F(ScreenTest, TheDumpShowsTheStackItsTopAndTheOpenDialog) {
  Build();
  Step();
  _controller->DisplayUIMainMenu();
  // Opens the confirm dialog by itself, without a call to its route, and gives it its title and
  // text.
  _confirm->ResetGame();
  auto& dump = engine::DumpRegistry::Current();
  EXPECT_EQ(dump.Read("screens")->ToJson(), R"(["Display","MainMenu","Confirm"])");
  EXPECT_EQ(dump.Read("screen")->ToJson(), R"("Confirm")");
  EXPECT_EQ(dump.Read("dialog")->Member("title")->AsString(), "Reset Game");
  // Only the opening is compared, which leaves what follows the tag's first characters free to
  // change.
  EXPECT_TRUE(dump.Read("dialog")->Member("text")->AsString().starts_with("Are you sure you want to <#"));
}

// Only a song in play needs every frame: every other screen on top rests the window.
TEST_F(ScreenTest, OnlyTheGameScreenOnTopKeepsTheWindowAtItsFullFrameRate) {
  // Built once for all the cases on purpose: the game case comes after resting ones and before two
  // more, so the window must both leave its rest and go back to it.
  Build();
  const struct {
    std::vector<UIType> stack;
    bool resting;
  } cases[] = {{{UIType::MainMenu}, true},
               {{UIType::MainMenu, UIType::Options}, true},
               {{UIType::MainMenu, UIType::Shop}, true},
               {{UIType::Game}, false},
               {{UIType::Game, UIType::Pause}, true},
               {{UIType::Game, UIType::GameOver}, true}};
  for (const auto& c : cases) {
    Stack(c.stack);
    // Resting is read after a frame has run with the new stack, not straight after the stack
    // changes.
    Step();
    EXPECT_EQ(engine::Engine::Current().Resting(), c.resting) << static_cast<int>(c.stack.back());
  }
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The disk of the save: full while `full` holds, as a real one says it.
std::atomic<bool> diskFull{false};

// Puts a function of its own between the save writer and the disk, so a test can fill the disk and
// free it again with one flag while the rest of the save code runs as usual.
class SaveTroubleScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The flag lives outside the fixture and would otherwise still say full after a test that
    // ended that way.
    diskFull = false;
    // Reads the flag at each write, so a change takes effect from the next attempt on. With room
    // on the disk the call goes through to the real replacement, and a file really is written.
    game::SaveFileWriter::SetReplaceFunction([](const std::filesystem::path& path, std::string_view text) {
      if (diskFull) return engine::Outcome<void>::Failure("cannot replace: No space left on device");
      return engine::SafeFile::Replace(path, text);
    });
  }
  // The function is set on the class and would outlast this fixture, so it is taken out here,
  // after the base teardown, which may still rely on it.
  void TearDown() override {
    ScreenTest::TearDown();
    game::SaveFileWriter::SetReplaceFunction({});
  }
  // Gives an empty string when no dialog is open: the dump is then JSON null, which has no title
  // member. The tests use that to say that nothing was shown.
  std::string DialogTitle() const {
    const auto dialog = engine::DumpRegistry::Current().Read("dialog");
    const auto* title = dialog->Member("title");
    return title == nullptr ? std::string() : title->AsString();
  }
  // Frames of real play wait for nothing, but here each waits for the save's
  // writer, so what the disk answers is there by the next frame.
  void StepWithTheDisk(double seconds) {
    // Turns seconds into frames at 60 a second; the added half rounds to the nearest whole frame
    // instead of cutting off, so 1.5 s gives 90.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      Step();
      engine::Engine::Current().Service<engine::BackgroundFileWriter>().Flush();
    }
  }
  // Returns once the failed attempt is over but runs no frame, so the caller has to step before a
  // message can open. The disk stays full afterwards, and later retries fail as well.
  void FailASave() {
    diskFull = true;
    game::SaveGameController::Instance->SaveGame();
    game::SaveGameController::Instance->WaitUntilSaved();
  }
};

// Follows one failure from start to end: the first failed save opens a message, further failures
// stay silent, and the first save that works again opens a second message.
TEST_F(SaveTroubleScreenTest, ASaveThatCannotBeWrittenIsToldOnceAndSoIsTheSaveThatLandsAgain) {
  Build();
  Step();
  FailASave();
  Step();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Info}));
  EXPECT_EQ(DialogTitle(), "Not Saved");
  EXPECT_EQ(_info->ContentText(),
            "Your progress could not be saved. Free some space on the device; the game keeps trying.");
  EXPECT_TRUE(_info->_okButton->Interactable()) << "the player may play on";
  PressBack();
  EXPECT_EQ(StackNow(), Of({UIType::Display}));

  // Failing again tells nothing new.
  game::SaveGameController::Instance->SaveGame();
  // Long enough for the first retry to come and fail while the disk is still full; the closed
  // message must not come back.
  StepWithTheDisk(game::SaveGameController::kFirstRetrySeconds + 0.5);
  EXPECT_EQ(StackNow(), Of({UIType::Display}));

  // Room on the disk: the retry lands by itself and the player hears of it.
  diskFull = false;
  // Allows the next retry up to twice the first wait, with half a second to spare.
  StepWithTheDisk(game::SaveGameController::kFirstRetrySeconds * 2 + 0.5);
  // Checked first, so that a retry that has not landed yet is not mistaken for a message that
  // failed to open.
  ASSERT_FALSE(game::SaveGameController::Instance->SaveFailing());
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Info}));
  EXPECT_EQ(DialogTitle(), "Saved");
  EXPECT_EQ(_info->ContentText(), "Your progress is saved again.");
}

// The save fails while Game is on top, and the message has to be held back, not dropped: it opens
// on the first frame after the game-over screen covers the game.
TEST_F(SaveTroubleScreenTest, TheMessageWaitsUntilTheSongIsOver) {
  Build();
  Step();
  _controller->DisplayUIGame();
  Step();
  ASSERT_EQ(_controller->ActiveUI(), UIType::Game);
  FailASave();
  // Several frames, because the message would otherwise open on the very next one, as it does in
  // the test before.
  Step(5);
  EXPECT_EQ(DialogTitle(), "") << "not in the middle of play";
  _controller->DisplayUIGameOver();
  Step();
  EXPECT_EQ(DialogTitle(), "Not Saved");
}

// Takes the folder's lock before the screens are built, so the game starts up as the second copy
// and its save is read only.
TEST_F(ScreenTest, ASecondCopyOfTheGameSaysSoAtStartAndCanBeClosed) {
  // Kept in a local until the test ends, so the folder still has its owner when the save
  // controller starts.
  auto owner = engine::DataFolderLock::Acquire(_folder.Path());
  ASSERT_TRUE(owner.Ok() && owner.Value().Owned());
  Build();
  Step();
  ASSERT_TRUE(game::SaveGameController::Instance->ReadOnly());
  EXPECT_EQ(
      engine::DumpRegistry::Current().Read("dialog")->ToJson(),
      R"({"title":"Already Running","text":"The game is open in another window. Nothing you do here will be saved."})");
  // Unlike the message for an edited save, this one only informs, and the back key closes it.
  PressBack();
  EXPECT_EQ(StackNow(), Of({UIType::Display}));
}

}  // namespace
}  // namespace screentest
