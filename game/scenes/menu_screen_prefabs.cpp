#include "game/scenes/menu_screen_prefabs.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/assets/data_assets.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progression/shop_item_asset.h"
#include "game/scenes/game_scene.h"
#include "game/services/game_controller.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "game/ui/screens/flashy_continue_animation.h"
#include "game/ui/screens/ui_animator.h"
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

// The dialogs' palette (ScreenPrefabs), with the game's two paddle colours as accents.
constexpr Color kPanelColor{0.11f, 0.12f, 0.21f, 0.98f};
constexpr Color kPanelEdgeColor{0.35f, 0.3f, 0.75f, 1.0f};
constexpr Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBodyColor{0.82f, 0.85f, 0.96f, 1.0f};
constexpr Color kDimColor{0.62f, 0.66f, 0.86f, 1.0f};
constexpr Color kPrimaryColor{0.42f, 0.36f, 0.9f, 1.0f};
constexpr Color kSecondaryColor{0.27f, 0.29f, 0.4f, 1.0f};
constexpr Color kLeftAccent{1.0f, 0.33f, 0.42f, 1.0f};
constexpr Color kRightAccent{0.3f, 0.86f, 0.62f, 1.0f};
constexpr Color kCoinColor{1.0f, 0.84f, 0.32f, 1.0f};
constexpr Color kBarBackColor{0.2f, 0.22f, 0.34f, 0.9f};
constexpr Color kStripColor{0.08f, 0.09f, 0.15f, 0.78f};

// Distances on the 1080 x 1920 canvas; at 540 x 960 every one is halved and the
// smallest text (36) still reads as 18 pixels.
constexpr float kPadding = 60;
constexpr float kPanelEdge = 6;
constexpr float kBigButtonHeight = 190;
constexpr float kButtonHeight = 150;
constexpr float kButtonGap = 40;
constexpr float kHeadlineSize = 132;
constexpr float kTitleSize = 80;
constexpr float kButtonTextSize = 58;
constexpr float kBodySize = 52;
constexpr float kSmallSize = 40;
constexpr float kCaptionSize = 36;

RectTransform& Stretch(const std::string& name, Transform& parent) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
  return rect;
}

// A box of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
RectTransform& Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return rect;
}

Image& Rounded(RectTransform& area, Color color, int radius) {
  auto& image = area.gameObject().AddComponent<Image>();
  image.SetSprite(ShapeSprites::RoundedBar(radius * 4, radius * 2));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

Image& Picture(RectTransform& area, SpriteRef sprite, Color color) {
  auto& image = area.gameObject().AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetPreserveAspect(true);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

Label& Text(RectTransform& area, std::string_view text, float size, Color color, bool bold = false,
            Label::HorizontalAlignment horizontal = Label::HorizontalAlignment::Center) {
  auto& label = area.gameObject().AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetBold(bold);
  label.SetColor(color);
  label.SetAlignment(horizontal, Label::VerticalAlignment::Middle);
  label.SetWordWrap(true);
  label.SetRaycastTarget(false);
  return label;
}

// A rounded button with its caption; `onClick` runs while `owner` lives.
template <class Owner, class Action>
Button& MakeButton(RectTransform& area, std::string_view caption, Color color, float textSize, Owner& owner,
                   Action onClick) {
  auto& button = area.gameObject().AddComponent<Button>();
  Image& face = Rounded(area, color, 48);
  face.SetRaycastTarget(true);
  button.SetTargetGraphic(&face);
  Text(Stretch("Caption", area), caption, textSize, kTitleColor, true);
  button.OnClick().AddListener(Handle<Object>(&owner), [target = Handle<Owner>(&owner), onClick] {
    if (Owner* live = target.Get()) onClick(*live);
  });
  return button;
}

// A route of the screen controller, looked up when the button is pressed.
template <void (UIController::*Route)()>
void Routed(UIController&) {
  if (UIController::Instance != nullptr) (UIController::Instance->*Route)();
}

void Confirmed(void (UIConfirm::*question)()) {
  if (UIController::Instance == nullptr) return;
  if (UIConfirm* confirm = UIController::Instance->UIConfirm()) (confirm->*question)();
}

// The screen object (full canvas, with its animator) and its content, the first child.
struct ScreenParts {
  GameObject& screen;
  RectTransform& content;
};

ScreenParts ScreenContent(const std::string& name, RectTransform& canvas) {
  RectTransform& screen = Stretch(name, canvas);
  screen.gameObject().AddComponent<UIAnimator>();
  return {screen.gameObject(), Stretch("Content", screen)};
}

// A dialog's rounded panel of `size` at the centre of `content`, with its title; the panel face.
RectTransform& DialogPanel(RectTransform& content, Vector2 size, std::string_view title) {
  RectTransform& edge = Box("Panel", content, {0.5f, 0.5f}, {size.x + 2 * kPanelEdge, size.y + 2 * kPanelEdge});
  Rounded(edge, kPanelEdgeColor, 48);
  RectTransform& face = Stretch("Panel Face", edge);
  face.SetSizeDelta({-2 * kPanelEdge, -2 * kPanelEdge});
  Rounded(face, kPanelColor, 44);
  Text(Box("Title", face, {0.5f, 1}, {size.x - 2 * kPadding, 110}, {0, -kPadding}), title, kTitleSize, kTitleColor,
       true);
  return face;
}

// A horizontal bar filled from the left, on its own darker track.
Image& FillBar(RectTransform& area, Color color) {
  Rounded(area, kBarBackColor, 16);
  RectTransform& fill = Stretch("Fill", area);
  auto& image = fill.gameObject().AddComponent<Image>();
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
  image.SetFillAmount(0.0f);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

void RegisterWith(UIController& controller, UIScreen& screen) { controller.RegisterScreen(screen); }

// --- the main menu ---

void BuildHeadline(RectTransform& content) {
  RectTransform& title = Box("Title", content, {0.5f, 1}, {980, 300}, {0, -(GameScene::kTopBarHeight + 150)});
  Text(Box("Chroma", title, {0.5f, 1}, {980, 160}), "CHROMA", kHeadlineSize, kLeftAccent, true);
  Text(Box("Catch", title, {0.5f, 0}, {980, 160}), "CATCH", kHeadlineSize, kRightAccent, true);
  Text(Box("Tagline", content, {0.5f, 1}, {900, 70}, {0, -(GameScene::kTopBarHeight + 470)}),
       "Catch every colour on its side", kSmallSize, kDimColor);
}

// The little mark on the missions button while a reward waits to be claimed.
GameObject& BuildMissionBadge(RectTransform& missions) {
  RectTransform& badge = Box("Unclaimed Mission Badge", missions, {1, 1}, {76, 76}, {18, 18});
  Picture(badge, ShapeSprites::Disc(128), kCoinColor);
  Text(Stretch("Mark", badge), "!", 52, kPanelColor, true);
  auto& pulse = badge.gameObject().AddComponent<UIRectTransformScaleAnimator>();
  pulse._animationScale = {1.18f, 1.18f};
  badge.gameObject().SetActive(false);
  return badge.gameObject();
}

// The reward-video buttons live on the menu, where no song is played; the game
// screen shows and hides them.
void BuildRewardButtons(RectTransform& content, UIGame& game) {
  RectTransform& coins = Box(MenuScreenPrefabs::kFreeCoinsButton, content, {0.5f, 0}, {560, 130}, {0, 230});
  MakeButton(coins, "     Free Coins", kSecondaryColor, kBodySize, game,
             [](UIGame&) { Confirmed(&UIConfirm::RewardBasedVideoAdCurrency); });
  Picture(Box("Coin Icon", coins, {0, 0.5f}, {84, 84}, {40, 0}), ShapeSprites::Coin(128), Color::White());
  game._rewardBasedVideoAdCurrencyButtonGameObject = coins.gameObject();
  RectTransform& noAds = Box(MenuScreenPrefabs::kNoAdsButton, content, {0.5f, 0}, {560, 130}, {0, 230});
  MakeButton(noAds, "No Ads for 1 Hour", kSecondaryColor, kBodySize, game,
             [](UIGame&) { Confirmed(&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled); });
  game._rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = noAds.gameObject();
}

}  // namespace

UIMainMenu& MenuScreenPrefabs::BuildMainMenu(RectTransform& canvas, UIController& controller, UIGame& game) {
  const ScreenParts parts = ScreenContent("UI Main Menu", canvas);
  RectTransform& content = parts.content;
  BuildHeadline(content);
  MakeButton(Box(kPlayButton, content, {0.5f, 0.5f}, {680, kBigButtonHeight}, {0, 40}), "PLAY", kPrimaryColor, 84,
             controller, &Routed<&UIController::DisplayUIGame>);
  constexpr float kRowWidth = 300;
  // "Missions" at the buttons' usual size fills its button edge to edge.
  constexpr float kRowTextSize = kBodySize;
  constexpr float kRowY = -200;
  MakeButton(Box(kShopButton, content, {0.5f, 0.5f}, {kRowWidth, kButtonHeight}, {-(kRowWidth + kButtonGap), kRowY}),
             "Songs", kSecondaryColor, kRowTextSize, controller, &Routed<&UIController::DisplayUIShop>);
  RectTransform& missions = Box(kMissionsButton, content, {0.5f, 0.5f}, {kRowWidth, kButtonHeight}, {0, kRowY});
  MakeButton(missions, "Missions", kSecondaryColor, kRowTextSize, controller,
             &Routed<&UIController::DisplayUIMission>);
  MakeButton(Box(kOptionsButton, content, {0.5f, 0.5f}, {kRowWidth, kButtonHeight}, {kRowWidth + kButtonGap, kRowY}),
             "Options", kSecondaryColor, kRowTextSize, controller, &Routed<&UIController::DisplayUIOptions>);
  MakeButton(Box(kCreditsButton, content, {0.5f, 0}, {300, 90}, {0, 80}), "Credits", kStripColor, kSmallSize,
             controller, &Routed<&UIController::DisplayUICredits>);
  BuildRewardButtons(content, game);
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
  RectTransform& pause = Box(MenuScreenPrefabs::kPauseButton, content, {0.5f, 1}, {kSize, kSize},
                             {0, -(GameScene::kTopBarHeight - kSize) / 2});
  MakeButton(pause, "", kSecondaryColor, kButtonTextSize, controller, &Routed<&UIController::DisplayUIPause>);
  for (float x : {-18.0f, 18.0f}) Rounded(Box("Bar", pause, {0.5f, 0.5f}, {22, 60}, {x, 0}), kTitleColor, 6);
}

// The mission line along the bottom edge, under the paddles' reach: its text,
// the counters either side of the bar and the label of a completed mission.
void BuildMissionStrip(RectTransform& content, UIGame& game) {
  RectTransform& strip = Box("Mission Strip", content, {0.5f, 0}, {1080, 150});
  Rounded(strip, kStripColor, 24);
  game._missionContentText =
      Text(Box("Mission Text", strip, {0.5f, 1}, {1000, 70}, {0, -10}), "", kSmallSize, kBodyColor);
  RectTransform& bar = Box("Mission Progress", strip, {0.5f, 0}, {760, 26}, {0, 32});
  game._progressImage = FillBar(bar, kRightAccent);
  game._missionCurrentCounterText =
      Text(Box("Mission Counter", strip, {0, 0}, {120, 90}, {10, 0}), "", kSmallSize, kTitleColor, true);
  game._missionMaxCounterText =
      Text(Box("Mission Target", strip, {1, 0}, {120, 90}, {-10, 0}), "", kSmallSize, kTitleColor, true);
  RectTransform& complete = Box("Mission Complete Text", content, {0.5f, 0}, {800, 90}, {0, 170});
  Text(complete, "Mission Complete!", kBodySize, kCoinColor, true);
  complete.gameObject().SetActive(false);
  game._missionCompleteText = *complete.gameObject().GetComponent<Label>();
}

}  // namespace

UIGame& MenuScreenPrefabs::BuildGame(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = ScreenContent("UI Game", canvas);
  auto& game = parts.screen.AddComponent<UIGame>();
  BuildPauseButton(parts.content, controller);
  BuildMissionStrip(parts.content, game);
  RegisterWith(controller, game);
  return game;
}

// --- the pause screen ---

UIPause& MenuScreenPrefabs::BuildPause(RectTransform& canvas, UIController& controller,
                                       std::vector<std::string> songTitles) {
  const ScreenParts parts = ScreenContent("UI Pause", canvas);
  RectTransform& face = DialogPanel(parts.content, {860, 820}, "Paused");
  auto& pause = parts.screen.AddComponent<UIPause>();
  pause._songTitles = std::move(songTitles);
  pause._nowPlayingText =
      Text(Box("Now Playing", face, {0.5f, 1}, {740, 170}, {0, -200}), "", kBodySize, kBodyColor);
  MakeButton(Box(kResumeButton, face, {0.5f, 0}, {740, kButtonHeight}, {0, kPadding + kButtonHeight + kButtonGap}),
             "Resume", kPrimaryColor, kButtonTextSize, controller, &Routed<&UIController::UIHide>);
  MakeButton(Box(kPauseMenuButton, face, {0.5f, 0}, {740, kButtonHeight}, {0, kPadding}), "Main Menu",
             kSecondaryColor, kButtonTextSize, controller, &Routed<&UIController::DisplayUIMainMenu>);
  RegisterWith(controller, pause);
  return pause;
}

// --- the continue offer ---

namespace {

// Three lights in a row: a coloured disc in each (the hide entries, put out
// one by one) with a white ring over it (the show entries, the running light).
FlashyContinueAnimation& BuildLights(RectTransform& face, GameObject& screen) {
  auto& flash = screen.AddComponent<FlashyContinueAnimation>();
  RectTransform& row = Box("Lights", face, {0.5f, 1}, {520, 140}, {0, -190});
  constexpr Color kLightColors[] = {kLeftAccent, kCoinColor, kRightAccent};
  for (int i = 0; i < 3; ++i) {
    RectTransform& slot = Box("Light " + std::to_string(i + 1), row, {0.5f, 0.5f}, {140, 140},
                              {static_cast<float>(i - 1) * 180.0f, 0});
    Picture(Stretch("Socket", slot), ShapeSprites::Disc(128), kBarBackColor);
    RectTransform& lit = Stretch("Lit", slot);
    lit.SetSizeDelta({-20, -20});
    Picture(lit, ShapeSprites::Disc(128), kLightColors[i]);
    Picture(Stretch("Ring", slot), ShapeSprites::Ring(128, 0.14f), kTitleColor);
    flash._hideTheseObjectsArray.emplace_back(lit.gameObject());
    flash._showTheseObjectsArray.emplace_back(slot.Find("Ring")->gameObject());
  }
  return flash;
}

}  // namespace

UIGameContinue& MenuScreenPrefabs::BuildGameContinue(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = ScreenContent("UI Game Continue", canvas);
  RectTransform& face = DialogPanel(parts.content, {900, 1100}, "Continue?");
  auto& offer = parts.screen.AddComponent<UIGameContinue>();
  offer._animationScript = BuildLights(face, parts.screen);
  Text(Box("Message", face, {0.5f, 1}, {780, 160}, {0, -360}), "Watch a video to clear your strikes and play on",
       kBodySize, kBodyColor);
  offer._progressBarImage = FillBar(Box("Time Left", face, {0.5f, 1}, {780, 30}, {0, -560}), kCoinColor);
  MakeButton(Box(kContinueYesButton, face, {0.5f, 0}, {780, kBigButtonHeight},
                 {0, kPadding + kButtonHeight + kButtonGap}),
             "Watch Video", kPrimaryColor, kButtonTextSize, offer, [](UIGameContinue& live) { live.Yes(); });
  RectTransform& no = Box(kContinueNoButton, face, {0.5f, 0}, {780, kButtonHeight}, {0, kPadding});
  MakeButton(no, "No Thanks", kSecondaryColor, kButtonTextSize, controller, &Routed<&UIController::UIHide>);
  no.gameObject().SetActive(false);
  offer._noButtonGameObject = no.gameObject();
  RegisterWith(controller, offer);
  return offer;
}

// --- the game-over screen ---

UIGameOver& MenuScreenPrefabs::BuildGameOver(RectTransform& canvas, UIController& controller) {
  const ScreenParts parts = ScreenContent("UI Game Over", canvas);
  RectTransform& face = DialogPanel(parts.content, {900, 1400}, "");
  auto& over = parts.screen.AddComponent<UIGameOver>();
  over._titleText = *face.Find("Title")->gameObject().GetComponent<Label>();
  // Two-line texts get the height of two lines; the buttons stack up from the bottom edge.
  over._scoreText = Text(Box("Score", face, {0.5f, 1}, {780, 200}, {0, -215}), "", kTitleSize, kTitleColor, true);
  over._highScoreText = Text(Box("High Score", face, {0.5f, 1}, {780, 140}, {0, -435}), "", kBodySize, kCoinColor);
  over._streakText = Text(Box("Streak", face, {0.5f, 1}, {780, 140}, {0, -595}), "", kBodySize, kBodyColor);
  MakeButton(Box(kGameOverMenuButton, face, {0.5f, 0}, {780, kButtonHeight}, {0, kPadding}), "Main Menu",
             kSecondaryColor, kButtonTextSize, controller, &Routed<&UIController::DisplayUIMainMenu>);
  const float playAgainY = kPadding + kButtonHeight + kButtonGap;
  MakeButton(Box(kPlayAgainButton, face, {0.5f, 0}, {780, kBigButtonHeight}, {0, playAgainY}), "Play Again",
             kPrimaryColor, kButtonTextSize, controller, &Routed<&UIController::DisplayUIGame>);
  // Only shown to players it may ask: the store's review page, straight away. Above the
  // other two, so that without it the results stand apart from the buttons, not over a hole.
  RectTransform& rate =
      Box(kRateButton, face, {0.5f, 0}, {780, kButtonHeight}, {0, playAgainY + kBigButtonHeight + kButtonGap});
  MakeButton(rate, "Rate the Game", kSecondaryColor, kButtonTextSize, controller, [](UIController&) {
    if (GameController::Instance != nullptr) GameController::Instance->RateGame();
  });
  Picture(Box("Star", rate, {0, 0.5f}, {80, 80}, {50, 0}), ShapeSprites::Star(128), kCoinColor);
  rate.gameObject().SetActive(false);
  over._rateGameGameObject = rate.gameObject();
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
