#include "game/scenes/menu_screen_prefabs.h"

#include <string>
#include <utility>

#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/shape_sprites.h"
#include "engine/tween/easing.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progression/shop_item_asset.h"
#include "game/scenes/cross_promotion_prefab.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"
#include "game/services/audio_controller.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "game/ui/screens/flashy_continue_animation.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_game.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_game_over.h"
#include "game/ui/screens/ui_main_menu.h"
#include "game/ui/screens/ui_pause.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// The reward buttons sit above the play field's bottom line, which shows through the menu.
constexpr float kRewardButtonY = 380;

// Distances on the 1080 x 1920 canvas; at 540 x 960 every one is halved and the
// smallest text (40) still reads as 20 pixels.
constexpr float kBigButtonHeight = 190;

// A route of the screen controller, looked up when the button is pressed.
template <void (UIController::*Route)()>
void Routed(UIController&) {
  if (UIController::Instance != nullptr) (UIController::Instance->*Route)();
}

// The game over opens the rate dialog by itself without a sound; a press of
// its button is a press like any other.
void RateFromGameOver(UIController& controller) {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Routed<&UIController::DisplayUIRateGame>(controller);
}

void Confirmed(void (UIConfirm::*question)()) {
  if (UIController::Instance == nullptr) return;
  if (UIConfirm* confirm = UIController::Instance->UIConfirm()) (confirm->*question)();
}

using ScreenParts = UiBuilder::ScreenParts;

void RegisterWith(UIController& controller, UIScreen& screen) { controller.RegisterScreen(screen); }

// --- the main menu ---

// The name breathes: a slow swell and back, on real time like the screens' own moves.
void AddTitleBreath(RectTransform& title) {
  auto& breath = title.gameObject().AddComponent<UIRectTransformScaleAnimator>();
  breath._animationScale = {1.05f, 1.05f};
  breath._ease = Ease::InOutSine;
  breath._duration = 1.2f;
  breath._nextAnimationDelay = 0.6f;
  breath._animateOnStart = true;
  breath._animateOnPause = true;
}

void BuildHeadline(RectTransform& content) {
  constexpr Vector2 kHeadlineBox{980, 300};
  RectTransform& title =
      UiBuilder::Box("Title", content, {0.5f, 1}, kHeadlineBox, {0, -(GameScene::kTopBarHeight + 150)});
  // Swells about its middle, not its top edge.
  title.SetPivot({0.5f, 0.5f});
  title.SetAnchoredPosition({0, -(GameScene::kTopBarHeight + 150 + kHeadlineBox.y / 2)});
  AddTitleBreath(title);
  UiBuilder::Text(UiBuilder::Box("Chroma", title, {0.5f, 1}, {980, 160}), "CHROMA",
                  Style().Headline.Colored(Style().LeftAccent));
  UiBuilder::Text(UiBuilder::Box("Catch", title, {0.5f, 0}, {980, 160}), "CATCH",
                  Style().Headline.Colored(Style().RightAccent));
  // On a dark pill: the tagline sits over the city's lit windows.
  RectTransform& tagline =
      UiBuilder::Box("Tagline", content, {0.5f, 1}, {720, 70}, {0, -(GameScene::kTopBarHeight + 470)});
  UiBuilder::Rounded(tagline, Style().TaglineBackingColor, 35);
  UiBuilder::Text(UiBuilder::Stretch("Text", tagline), "Catch every colour on its side", Style().Small);
}

// The little mark on the missions button while a reward waits to be claimed.
GameObject& BuildMissionBadge(RectTransform& missions) {
  RectTransform& badge = UiBuilder::Box("Unclaimed Mission Badge", missions, {1, 1}, {76, 76}, {18, 18});
  UiBuilder::Picture(badge, ShapeSprites::Disc(128), Style().CoinColor, true);
  UiBuilder::Text(UiBuilder::Stretch("Mark", badge), "!", Style().Body.Colored(Style().PanelColor).Weighted(true));
  auto& pulse = badge.gameObject().AddComponent<UIRectTransformScaleAnimator>();
  pulse._animationScale = {1.18f, 1.18f};
  badge.gameObject().SetActive(false);
  return badge.gameObject();
}

// The reward-video buttons live on the menu, where no song is played; the game
// screen shows and hides them.
void BuildRewardButtons(RectTransform& content, UIGame& game) {
  RectTransform& coins =
      UiBuilder::Box(MenuScreenPrefabs::kFreeCoinsButton, content, {0.5f, 0}, {560, 130}, {0, kRewardButtonY});
  UiBuilder::MakeButton(coins, "     Free Coins", Style().SecondaryColor, Style().Body.Size, game,
                        [](UIGame&) { Confirmed(&UIConfirm::RewardBasedVideoAdCurrency); });
  UiBuilder::Picture(UiBuilder::Box("Coin Icon", coins, {0, 0.5f}, {84, 84}, {40, 0}), ShapeSprites::Coin(128),
                     Color::White(), true);
  game._rewardBasedVideoAdCurrencyButtonGameObject = coins.gameObject();
  RectTransform& noAds =
      UiBuilder::Box(MenuScreenPrefabs::kNoAdsButton, content, {0.5f, 0}, {560, 130}, {0, kRewardButtonY});
  UiBuilder::MakeButton(noAds, "No Ads for 1 Hour", Style().SecondaryColor, Style().Body.Size, game,
                        [](UIGame&) { Confirmed(&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled); });
  game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = noAds.gameObject();
}

}  // namespace

UIMainMenu& MenuScreenPrefabs::BuildMainMenu(RectTransform& canvas, UIController& controller, UIGame& game) {
  const ScreenParts parts = UiBuilder::ScreenContent("UI Main Menu", canvas);
  RectTransform& content = parts.content;
  BuildHeadline(content);
  UiBuilder::MakeButton(UiBuilder::Box(kPlayButton, content, {0.5f, 0.5f}, {680, kBigButtonHeight}, {0, 40}), "PLAY",
                        Style().PrimaryColor, 84, controller, &Routed<&UIController::DisplayUIGame>);
  constexpr float kRowWidth = 300;
  // "Missions" at the buttons' usual size fills its button edge to edge.
  const float kRowTextSize = Style().Body.Size;
  constexpr float kRowY = -200;
  UiBuilder::MakeButton(UiBuilder::Box(kShopButton, content, {0.5f, 0.5f}, {kRowWidth, ScreenStyle::kButtonHeight},
                                       {-(kRowWidth + ScreenStyle::kButtonGap), kRowY}),
                        "Songs", Style().SecondaryColor, kRowTextSize, controller,
                        &Routed<&UIController::DisplayUIShop>);
  RectTransform& missions =
      UiBuilder::Box(kMissionsButton, content, {0.5f, 0.5f}, {kRowWidth, ScreenStyle::kButtonHeight}, {0, kRowY});
  UiBuilder::MakeButton(missions, "Missions", Style().SecondaryColor, kRowTextSize, controller,
                        &Routed<&UIController::DisplayUIMission>);
  UiBuilder::MakeButton(UiBuilder::Box(kOptionsButton, content, {0.5f, 0.5f}, {kRowWidth, ScreenStyle::kButtonHeight},
                                       {kRowWidth + ScreenStyle::kButtonGap, kRowY}),
                        "Options", Style().SecondaryColor, kRowTextSize, controller,
                        &Routed<&UIController::DisplayUIOptions>);
  UiBuilder::MakeButton(UiBuilder::Box(kCreditsButton, content, {0.5f, 0}, {300, 90}, {0, 80}), "Credits",
                        Style().CreditsPillColor, Style().Small.Size, controller,
                        &Routed<&UIController::DisplayUICredits>);
  BuildRewardButtons(content, game);
  CrossPromotionPrefab::Build(content, controller);
  auto& menu = parts.screen.AddComponent<UIMainMenu>();
  menu._missionEnabled = true;
  menu._unclaimedMissionNotificationContainerGameObject = BuildMissionBadge(missions);
  RegisterWith(controller, menu);
  return menu;
}

// --- the game overlay ---

namespace {

// The pause button sits in the middle of the top bar, between coins and score.
void BuildPauseButton(RectTransform& content, UIController& controller) {
  constexpr float kSize = 128;
  RectTransform& pause = UiBuilder::Box(MenuScreenPrefabs::kPauseButton, content, {0.5f, 1}, {kSize, kSize},
                                        {0, -(GameScene::kTopBarHeight - kSize) / 2});
  UiBuilder::MakeButton(pause, "", Style().SecondaryColor, Style().ButtonTextSize, controller,
                        &Routed<&UIController::DisplayUIPause>);
  for (float x : {-18.0f, 18.0f})
    UiBuilder::Rounded(UiBuilder::Box("Bar", pause, {0.5f, 0.5f}, {22, 60}, {x, 0}), Style().TitleColor, 6);
}

// Kept free along the bottom edge during a song for the banner (50 of a phone's
// 640 density-independent pixels of height are about 150 canvas units; the
// strip may sit on the banner's rim).
constexpr float kBannerRoom = 120.0f;

// The mission line above the banner's room, under the paddles' reach: its text,
// the counters either side of the bar and the label of a completed mission.
// The strip spans the canvas's width, which a tall phone narrows below the
// 1080 reference units: its text and bar stretch with it, the counters keep to its ends.
void BuildMissionStrip(RectTransform& content, UIGame& game) {
  RectTransform& strip = UiBuilder::Area("Mission Strip", content, {0, 0}, {1, 0});
  strip.SetPivot({0.5f, 0});
  strip.SetSizeDelta({0, 150});
  strip.SetAnchoredPosition({0, kBannerRoom});
  UiBuilder::Rounded(strip, Style().StripColor, 24);
  RectTransform& text = UiBuilder::Area("Mission Text", strip, {0, 1}, {1, 1});
  text.SetPivot({0.5f, 1});
  text.SetSizeDelta({-80, 70});
  text.SetAnchoredPosition({0, -10});
  game._missionContentText = UiBuilder::Text(text, "", Style().Small);
  // Between the two counters, 140 units in from each end.
  RectTransform& bar = UiBuilder::Area("Mission Progress", strip, {0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetSizeDelta({-280, 26});
  bar.SetAnchoredPosition({0, 32});
  game._progressImage = UiBuilder::FillBar(bar, Style().RightAccent, 16);
  game._missionCurrentCounterText =
      UiBuilder::Text(UiBuilder::Box("Mission Counter", strip, {0, 0}, {120, 90}, {10, 0}), "",
                      Style().Small.Colored(Style().TitleColor).Weighted(true));
  game._missionMaxCounterText = UiBuilder::Text(UiBuilder::Box("Mission Target", strip, {1, 0}, {120, 90}, {-10, 0}),
                                                "", Style().Small.Colored(Style().TitleColor).Weighted(true));
  RectTransform& complete =
      UiBuilder::Box("Mission Complete Text", content, {0.5f, 0}, {800, 90}, {0, kBannerRoom + 150});
  game._missionCompleteText =
      UiBuilder::Text(complete, "Mission Complete!", Style().Body.Colored(Style().CoinColor).Weighted(true));
  complete.gameObject().SetActive(false);
}

}  // namespace

UIGame& MenuScreenPrefabs::BuildGame(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = UiBuilder::ScreenContent("UI Game", canvas);
  auto& game = parts.screen.AddComponent<UIGame>();
  BuildPauseButton(parts.content, controller);
  BuildMissionStrip(parts.content, game);
  RegisterWith(controller, game);
  return game;
}

// --- the pause screen ---

UIPause& MenuScreenPrefabs::BuildPause(RectTransform& canvas, UIController& controller,
                                       std::vector<std::string> songTitles) {
  const ScreenParts parts = UiBuilder::ScreenContent("UI Pause", canvas);
  RectTransform& face = UiBuilder::DialogPanel(parts.content, {860, 820}, "Paused", Style().ScreenTitle).face;
  auto& pause = parts.screen.AddComponent<UIPause>();
  pause._songTitles = std::move(songTitles);
  Label& nowPlaying =
      UiBuilder::Text(UiBuilder::Box("Now Playing", face, {0.5f, 1}, {740, 170}, {0, -200}), "", Style().Body);
  // A title may come from the player's own file: shown as it is written, never as markup.
  nowPlaying.SetRichTextEnabled(false);
  pause._nowPlayingText = nowPlaying;
  UiBuilder::MakeButton(
      UiBuilder::Box(kResumeButton, face, {0.5f, 0}, {740, ScreenStyle::kButtonHeight},
                     {0, ScreenStyle::kPadding + ScreenStyle::kButtonHeight + ScreenStyle::kButtonGap}),
      "Resume", Style().PrimaryColor, Style().ButtonTextSize, controller, &Routed<&UIController::UIHide>);
  UiBuilder::MakeButton(
      UiBuilder::Box(kPauseMenuButton, face, {0.5f, 0}, {740, ScreenStyle::kButtonHeight}, {0, ScreenStyle::kPadding}),
      "Main Menu", Style().SecondaryColor, Style().ButtonTextSize, controller,
      &Routed<&UIController::DisplayUIMainMenu>);
  RegisterWith(controller, pause);
  return pause;
}

// --- the continue offer ---

namespace {

// Three lights in a row: a coloured disc in each (the hide entries, put out
// one by one) with a white ring over it (the show entries, the running light).
FlashyContinueAnimation& BuildLights(RectTransform& face, GameObject& screen) {
  auto& flash = screen.AddComponent<FlashyContinueAnimation>();
  RectTransform& row = UiBuilder::Box("Lights", face, {0.5f, 1}, {520, 140}, {0, -190});
  for (int i = 0; i < 3; ++i) {
    RectTransform& slot = UiBuilder::Box("Light " + std::to_string(i + 1), row, {0.5f, 0.5f}, {140, 140},
                                         {static_cast<float>(i - 1) * 180.0f, 0});
    UiBuilder::Picture(UiBuilder::Stretch("Socket", slot), ShapeSprites::Disc(128), Style().TrackColor, true);
    RectTransform& lit = UiBuilder::Stretch("Lit", slot);
    lit.SetSizeDelta({-20, -20});
    UiBuilder::Picture(lit, ShapeSprites::Disc(128), Style().CountdownLightColors[i], true);
    RectTransform& ring = UiBuilder::Stretch("Ring", slot);
    UiBuilder::Picture(ring, ShapeSprites::Ring(128, 0.14f), Style().TitleColor, true);
    flash._hideTheseObjectsArray.emplace_back(lit.gameObject());
    flash._showTheseObjectsArray.emplace_back(ring.gameObject());
  }
  return flash;
}

}  // namespace

UIGameContinue& MenuScreenPrefabs::BuildGameContinue(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = UiBuilder::ScreenContent("UI Game Continue", canvas);
  RectTransform& face = UiBuilder::DialogPanel(parts.content, {900, 1100}, "Continue?", Style().ScreenTitle).face;
  auto& offer = parts.screen.AddComponent<UIGameContinue>();
  offer._animationScript = BuildLights(face, parts.screen);
  UiBuilder::Text(UiBuilder::Box("Message", face, {0.5f, 1}, {780, 160}, {0, -360}),
                  "Watch a video to clear your strikes and play on", Style().Body);
  offer._progressBarImage =
      UiBuilder::FillBar(UiBuilder::Box("Time Left", face, {0.5f, 1}, {780, 30}, {0, -560}), Style().CoinColor, 16);
  UiBuilder::MakeButton(
      UiBuilder::Box(kContinueYesButton, face, {0.5f, 0}, {780, kBigButtonHeight},
                     {0, ScreenStyle::kPadding + ScreenStyle::kButtonHeight + ScreenStyle::kButtonGap}),
      "Watch Video", Style().PrimaryColor, Style().ButtonTextSize, offer, [](UIGameContinue& live) { live.Yes(); });
  RectTransform& no =
      UiBuilder::Box(kContinueNoButton, face, {0.5f, 0}, {780, ScreenStyle::kButtonHeight}, {0, ScreenStyle::kPadding});
  UiBuilder::MakeButton(no, "No Thanks", Style().SecondaryColor, Style().ButtonTextSize, controller,
                        &Routed<&UIController::UIHide>);
  no.gameObject().SetActive(false);
  offer._noButtonGameObject = no.gameObject();
  RegisterWith(controller, offer);
  return offer;
}

// --- the game-over screen ---

UIGameOver& MenuScreenPrefabs::BuildGameOver(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = UiBuilder::ScreenContent("UI Game Over", canvas);
  // The song's panels stay behind a deeper shade than other dialogs get: the
  // result stands alone, the coins in the top bar still read.
  RectTransform& shade = UiBuilder::Stretch("Shade", parts.content);
  shade.SetSizeDelta({0, -GameScene::kTopBarHeight});
  shade.SetAnchoredPosition({0, -GameScene::kTopBarHeight / 2});
  UiBuilder::Fill(shade, Style().ResultShadeColor);
  // One line each for the score and the high score, two for the streak; the
  // buttons stack up from the bottom edge right under them.
  constexpr float kResultsBottom = 580 + ScreenStyle::kPadding;
  const float playAgainY = ScreenStyle::kPadding + ScreenStyle::kButtonHeight + ScreenStyle::kButtonGap;
  const float rateY = playAgainY + kBigButtonHeight + ScreenStyle::kButtonGap;
  const float panelHeight = kResultsBottom + rateY - ScreenStyle::kButtonGap;
  const UiBuilder::DialogParts panel =
      UiBuilder::DialogPanel(parts.content, {900, panelHeight}, "", Style().ScreenTitle);
  RectTransform& face = panel.face;
  auto& over = parts.screen.AddComponent<UIGameOver>();
  over._titleText = panel.title;
  over._scoreText =
      UiBuilder::Text(UiBuilder::Box("Score", face, {0.5f, 1}, {780, 110}, {0, -200}), "", Style().ScreenTitle);
  over._highScoreText = UiBuilder::Text(UiBuilder::Box("High Score", face, {0.5f, 1}, {780, 80}, {0, -330}), "",
                                        Style().Body.Colored(Style().CoinColor));
  over._streakText =
      UiBuilder::Text(UiBuilder::Box("Streak", face, {0.5f, 1}, {780, 140}, {0, -440}), "", Style().Body);
  UiBuilder::MakeButton(UiBuilder::Box(kGameOverMenuButton, face, {0.5f, 0}, {780, ScreenStyle::kButtonHeight},
                                       {0, ScreenStyle::kPadding}),
                        "Main Menu", Style().SecondaryColor, Style().ButtonTextSize, controller,
                        &Routed<&UIController::DisplayUIMainMenu>);
  UiBuilder::MakeButton(UiBuilder::Box(kPlayAgainButton, face, {0.5f, 0}, {780, kBigButtonHeight}, {0, playAgainY}),
                        "Play Again", Style().PrimaryColor, Style().ButtonTextSize, controller,
                        &Routed<&UIController::DisplayUIGame>);
  // Only shown while the rate dialog can open, after a won song; above the other
  // two, the panel growing by its room while it shows.
  RectTransform& rate = UiBuilder::Box(kRateButton, face, {0.5f, 0}, {780, ScreenStyle::kButtonHeight}, {0, rateY});
  UiBuilder::MakeButton(rate, "Rate the Game", Style().SecondaryColor, Style().ButtonTextSize, controller,
                        &RateFromGameOver);
  UiBuilder::Picture(UiBuilder::Box("Star", rate, {0, 0.5f}, {80, 80}, {50, 0}), ShapeSprites::Star(128),
                     Style().CoinColor, true);
  rate.gameObject().SetActive(false);
  over._rateGameGameObject = rate.gameObject();
  if (auto* panel = dynamic_cast<RectTransform*>(face.Parent())) {
    over._resultPanelRectTransform = *panel;
    over._resultPanelHeight = panel->SizeDelta().y;
    over._rateGameRoom = ScreenStyle::kButtonHeight + ScreenStyle::kButtonGap;
  }
  RegisterWith(controller, over);
  return over;
}

// --- all five ---

MenuScreenPrefabs::Screens MenuScreenPrefabs::Build(RectTransform& canvas, UIController& controller,
                                                    std::vector<std::string> songTitles) {
  // The game overlay first, so that the menu, which holds its reward buttons, is drawn over it.
  UIGame& game = BuildGame(canvas, controller);
  UIMainMenu& mainMenu = BuildMainMenu(canvas, controller, game);
  UIPause& pause = BuildPause(canvas, controller, std::move(songTitles));
  UIGameContinue& gameContinue = BuildGameContinue(canvas, controller);
  UIGameOver& gameOver = BuildGameOver(canvas, controller);
  return {mainMenu, game, pause, gameContinue, gameOver};
}

std::vector<std::string> MenuScreenPrefabs::LoadedSongTitles() {
  std::vector<std::string> titles;
  const auto asset = Engine::Current().Service<DataAssets>().Get<ShopItemAsset>();
  if (!asset) return titles;
  for (const auto& [song, item] : asset->ShopItemDictionary) {
    const auto index = static_cast<std::size_t>(song);
    if (titles.size() <= index) titles.resize(index + 1);
    titles[index] = item.Title;
  }
  return titles;
}

}  // namespace game
