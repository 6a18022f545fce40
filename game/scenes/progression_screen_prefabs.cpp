#include "game/scenes/progression_screen_prefabs.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/screens/mission.h"
#include "game/ui/screens/shop_item.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_mission.h"
#include "game/ui/screens/ui_shop.h"
#include "game/ui/widgets/ui_button_android_native_animation.h"
#include "game/ui/widgets/ui_scroll_rect_snap_scroll.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// Distances on the 1080 x 1920 canvas.
constexpr float kFooterHeight = 250;
// A little lower than the dialogs' buttons, under a list that wants the room.
constexpr float kScreenButtonHeight = 140;

constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 220;
// A row's height plus a gap of 20. The list's length is reckoned from this too, in
// BuildMissionList.
constexpr float kRowPitch = 240;

// The ripple's circle, under a mask the size of the button, drawn before the
// button's caption; twice the button's width, so that grown from any point it covers it.
void AddRipple(RectTransform& button, float width) {
  RectTransform& mask = UiBuilder::Stretch("Ripple Mask", button);
  mask.gameObject().AddComponent<RectMask>();
  RectTransform& circle = UiBuilder::Box("Ripple", mask, {0.5f, 0.5f}, {2 * width, 2 * width});
  // A small picture: the ripple is a soft, fading circle, and every row and card has one.
  Image& image = UiBuilder::Picture(circle, ShapeSprites::Disc(64), Style().RippleColor, true);
  auto& ripple = button.gameObject().AddComponent<UIButtonAndroidNativeAnimation>();
  ripple._circleImage = image;
  ripple._pressedColor = Style().RippleColor;
}

// A rounded button face with its ripple and, if it has one, its caption; nothing bound to it yet.
Button& RippleButton(RectTransform& area, std::string_view caption, Color color, float textSize) {
  auto& button = area.gameObject().AddComponent<Button>();
  Image& face = UiBuilder::Rounded(area, color, ScreenStyle::kButtonRadius);
  face.SetRaycastTarget(true);
  button.SetTargetGraphic(&face);
  AddRipple(area, area.SizeDelta().x);
  if (!caption.empty())
    UiBuilder::Text(UiBuilder::Stretch("Caption", area), caption,
                    Style().ListBody.Sized(textSize).Colored(Style().TitleColor).Weighted(true));
  return button;
}

// The same, running `onClick` with `owner` while `owner` lives.
template <class Owner, class Action>
Button& MakeButton(RectTransform& area, std::string_view caption, Color color, float textSize, Owner& owner,
                   Action onClick) {
  return UiBuilder::Bind(RippleButton(area, caption, color, textSize), owner, onClick);
}

// The parameter is there to fit the shape MakeButton expects of an action; the call goes through
// the shared instance, which is null when there is no controller.
void Back(UIController&) {
  if (UIController::Instance != nullptr) UIController::Instance->UIHide();
}

using ScreenParts = UiBuilder::ScreenParts;

// The screen object (full canvas, with its animator), its content below the
// top bar (which keeps showing the coins), a title and a back button.
ScreenParts ScreenContent(const std::string& name, RectTransform& canvas, std::string_view title,
                          const char* backButton, UIController& controller) {
  const ScreenParts parts = UiBuilder::ScreenContent(name, canvas);
  RectTransform& content = parts.content;
  content.SetPivot({0.5f, 0});
  content.SetSizeDelta({0, -GameScene::kTopBarHeight});
  // Unlike the pictures on it, the backdrop catches the taps that land on it.
  UiBuilder::Fill(content, Style().ProgressionScreenColor).SetRaycastTarget(true);
  UiBuilder::Text(UiBuilder::Box("Title", content, {0.5f, 1}, {980, 110}, {0, -40}), title, Style().ScreenTitle);
  MakeButton(UiBuilder::Box(backButton, content, {0.5f, 0}, {520, kScreenButtonHeight}, {0, 70}), "Back",
             Style().SecondaryColor, Style().ButtonTextSize, controller, &Back);
  return parts;
}

// A closed padlock: a ring for the shackle over a rounded body.
GameObject& Padlock(RectTransform& parent, Vector2 offset) {
  RectTransform& lock = UiBuilder::Box("Locked Image", parent, {0, 0.5f}, {90, 110}, offset);
  UiBuilder::Picture(UiBuilder::Box("Shackle", lock, {0.5f, 1}, {64, 64}), ShapeSprites::Ring(128, 0.22f),
                     Style().DimColor, true);
  UiBuilder::Rounded(UiBuilder::Box("Body", lock, {0.5f, 0}, {90, 66}), Style().DimColor, 12);
  return lock.gameObject();
}

// --- the mission list ---

void BuildRowLook(RectTransform& row, Mission& mission, int number) {
  RectTransform& badge = UiBuilder::Box("Number", row, {0, 0.5f}, {100, 100}, {30, 0});
  UiBuilder::Picture(badge, ShapeSprites::Disc(128), Style().SecondaryColor, true);
  UiBuilder::Text(UiBuilder::Stretch("Digits", badge), std::to_string(number),
                  Style().Small.Colored(Style().TitleColor).Weighted(true));
  mission._contentText = UiBuilder::Text(UiBuilder::Box("Content", row, {0, 1}, {600, 104}, {160, -22}), "",
                                         Style().ListBody.Sized(38).Left());
  RectTransform& bar = UiBuilder::Box("Progress", row, {0, 0}, {600, 30}, {160, 44});
  mission._counterSliderImage = UiBuilder::FillBar(bar, Style().RightAccent, 14);
  RectTransform& flash = UiBuilder::Stretch("Remaining", bar);
  mission._remainingAmountImage =
      UiBuilder::Rounded(flash, Color{Style().LeftAccent.r, Style().LeftAccent.g, Style().LeftAccent.b, 0.0f}, 14);
  RectTransform& reward = UiBuilder::Box("Reward", row, {1, 0.5f}, {200, 180}, {-30, 0});
  mission._rewardContainerGameObject = reward.gameObject();
  RectTransform& hint = UiBuilder::Box("Reward Caption", reward, {0.5f, 1}, {200, 50});
  UiBuilder::Text(hint, "Reward", Style().Caption);
  mission._tapToClaimTextGameObject = hint.gameObject();
  RectTransform& icon = UiBuilder::Box("Coin Icon", reward, {0, 0}, {76, 76}, {10, 30});
  UiBuilder::Picture(icon, ShapeSprites::Coin(128), Color::White(), true);
  mission._coinRectTransform = icon;
  mission._coinRewardText = UiBuilder::Text(UiBuilder::Box("Reward Amount", reward, {1, 0}, {110, 76}, {0, 30}), "",
                                            Style().ListBody.Colored(Style().CoinColor).Weighted(true).Left());
  mission._incompleteText = UiBuilder::Text(UiBuilder::Box("Incomplete", row, {0.5f, 0}, {600, 40}, {0, 4}),
                                            "Not finished yet", Style().Caption.Colored(Style().LeftAccent));
}

void BuildRowLock(RectTransform& row, Mission& mission) {
  RectTransform& locked = UiBuilder::Stretch("Locked", row);
  UiBuilder::Rounded(locked, Style().LockedColor, 36);
  mission._lockedBackgroundGameObject = locked.gameObject();
  // The padlock takes the number's place on a disc of its own, so no digit shows through it.
  RectTransform& lockBadge = UiBuilder::Box("Lock Badge", locked, {0, 0.5f}, {100, 100}, {30, 0});
  UiBuilder::Picture(lockBadge, ShapeSprites::Disc(128), Style().LockedSolidColor, true);
  mission._lockedImageGameObject = Padlock(locked, {35, 0});
  // Over the progress bar, on a backing that hides it: a locked row has no progress to show.
  RectTransform& info = UiBuilder::Box("Locked Info", locked, {0, 0}, {620, 70}, {150, 24});
  UiBuilder::Rounded(info, Style().LockedSolidColor, 20);
  UiBuilder::Text(UiBuilder::Area("Text", info, {0, 0}, {1, 1}, {10, 0}), "Finish the mission above first",
                  Style().Caption.Colored(Style().CoinColor).Left());
  mission._lockedInfoTextGameObject = info.gameObject();
}

Mission& BuildMissionRow(RectTransform& list, int index, RectTransform& top, RectTransform& bottom) {
  RectTransform& row =
      UiBuilder::Box(fmt::format("{}{}", ProgressionScreenPrefabs::kMissionRowPrefix, index + 1), list, {0.5f, 1},
                     {kRowWidth, kRowHeight}, {0, -20 - static_cast<float>(index) * kRowPitch});
  row.SetPivot({0.5f, 0.5f});
  row.SetAnchoredPosition({0, -20 - kRowHeight / 2 - static_cast<float>(index) * kRowPitch});
  auto& mission = row.gameObject().AddComponent<Mission>();
  auto& button = MakeButton(row, "", Style().PanelColor, Style().ListBody.Size, mission,
                            [](Mission& live) { live.ClaimReward(); });
  mission._missionButton = button;
  BuildRowLook(row, mission, index + 1);
  BuildRowLock(row, mission);
  mission._topBoundary = top;
  mission._bottomBoundary = bottom;
  return mission;
}

// The scrolling list between the header and the back button; its edges are the rows' boundaries.
RectTransform& BuildMissionList(RectTransform& content, UIMission& screen, int missionCount) {
  const float top = 300;
  // The length holds 20 above the first row and 40 below the last. With 5 missions the last row
  // ends at 20 + 4 * 240 + 220 = 1200, and the list is 1240 long. With none, just the 40 remain.
  const UiBuilder::VerticalListParts parts =
      UiBuilder::VerticalList(ProgressionScreenPrefabs::kMissionList, content, top, kFooterHeight,
                              40 + static_cast<float>(missionCount) * kRowPitch, ScrollRect::Movement::Elastic);
  RectTransform& viewport = parts.viewport;
  RectTransform& list = parts.rows;
  // Points without size at the viewport's edges. They hang on the viewport and not on the list, so
  // they stay still while the rows scroll past them.
  RectTransform& topEdge = UiBuilder::Box("Top Boundary", viewport, {0.5f, 1}, {0, 0});
  RectTransform& bottomEdge = UiBuilder::Box("Bottom Boundary", viewport, {0.5f, 0}, {0, 0});
  for (int i = 0; i < missionCount; ++i) BuildMissionRow(list, i, topEdge, bottomEdge);
  screen._missionContainerRectTransform = list;
  return list;
}

}  // namespace

UIMission& ProgressionScreenPrefabs::BuildMission(RectTransform& canvas, UIController& controller, int missionCount,
                                                  RectTransform* coinIcon) {
  const ScreenParts parts = ScreenContent("UI Mission", canvas, "Missions", kMissionBackButton, controller);
  auto& screen = parts.screen.AddComponent<UIMission>();
  screen._dailyResetInMesh =
      UiBuilder::Text(UiBuilder::Box("Daily Reset", parts.content, {0.5f, 1}, {980, 70}, {0, -160}), "",
                      Style().Small.Colored(Style().CoinColor));
  BuildMissionList(parts.content, screen, missionCount);
  // The flying coins go under the screen's own rectangle, drawn over the content.
  RectTransform& coins = UiBuilder::Stretch("Coin Container", *parts.screen.rectTransform());
  screen._coinCointainerRectTransform = coins;
  screen._coinRectTransform = coinIcon;
  controller.RegisterScreen(screen);
  return screen;
}

// --- the song shop ---

namespace {

void BuildRecord(RectTransform& card, int index) {
  RectTransform& record = UiBuilder::Box("Record", card, {0.5f, 0.5f}, {340, 340}, {0, 105});
  UiBuilder::Picture(record, ShapeSprites::Disc(192), Style().RecordColor, true);
  for (float size : {280.0f, 210.0f}) {
    RectTransform& groove = UiBuilder::Box("Groove", record, {0.5f, 0.5f}, {size, size});
    UiBuilder::Picture(groove, ShapeSprites::Ring(160, 0.05f), Style().RecordGrooveColor, true);
  }
  RectTransform& label = UiBuilder::Box("Record Label", record, {0.5f, 0.5f}, {130, 130});
  UiBuilder::Picture(label, ShapeSprites::Disc(128),
                     Style().RecordLabelColors[static_cast<std::size_t>(index) % Style().RecordLabelColors.size()],
                     true);
}

// Hands back the amount.
Label& BuildPrice(RectTransform& holder) {
  RectTransform& price = UiBuilder::Box("Price", holder, {0.5f, 0}, {400, 90}, {0, 250});
  UiBuilder::Picture(UiBuilder::Box("Coin Icon", price, {0, 0.5f}, {84, 84}, {60, 0}), ShapeSprites::Coin(128),
                     Color::White(), true);
  return UiBuilder::Text(UiBuilder::Box("Amount", price, {1, 0.5f}, {220, 90}, {-20, 0}), "",
                         Style().ScreenTitle.Colored(Style().CoinColor).Left());
}

Slider& BuildWeightSlider(RectTransform& holder, ShopItem& item) {
  UiBuilder::Text(UiBuilder::Box("Chance Caption", holder, {0.5f, 0}, {640, 50}, {0, 300}), "How often it plays",
                  Style().Caption);
  RectTransform& area = UiBuilder::Box("Chance", holder, {0.5f, 0}, {600, 40}, {0, 245});
  Slider& slider = UiBuilder::HorizontalSlider(area, Style().RightAccent, 20, 80, 0.0f);
  slider.OnValueChanged().AddListener(Handle<Object>(&item), [row = Handle<ShopItem>(&item)](float chance) {
    if (ShopItem* live = row.Get()) live->SetSongChance(chance);
  });
  return slider;
}

// A caption over the main button that belongs to one of the holders.
GameObject& ButtonCaption(RectTransform& holder, const char* name, std::string_view text, Color color) {
  RectTransform& caption = UiBuilder::Box(name, holder, {0.5f, 0}, {600, kScreenButtonHeight + 10}, {0, 60});
  UiBuilder::Text(caption, text, Style().ListBody.Sized(Style().ButtonTextSize).Colored(color).Weighted(true));
  return caption.gameObject();
}

void BuildCard(RectTransform& page, int index, int songCount) {
  const int number = index + 1;
  RectTransform& card = UiBuilder::EdgedPanel(fmt::format("{}{}", ProgressionScreenPrefabs::kSongCardPrefix, number),
                                              page, {840, 1100}, "Face");
  // On the page: its sibling index among the pages is its song.
  auto& item = page.gameObject().AddComponent<ShopItem>();
  UiBuilder::Text(UiBuilder::Box("Position", card, {0.5f, 1}, {700, 50}, {0, -34}),
                  fmt::format("Song {} of {}", number, songCount), Style().Caption);
  // Room for a title of two lines.
  Label& title = UiBuilder::Text(UiBuilder::Box("Title", card, {0.5f, 1}, {740, 150}, {0, -86}), "",
                                 Style().ListBody.Sized(64).Colored(Style().TitleColor).Weighted(true));
  // A title may come from the player's own file: shown as it is written, never as markup.
  title.SetRichTextEnabled(false);
  item._titleText = title;
  BuildRecord(card, index);
  MakeButton(UiBuilder::Box(fmt::format("Song {} Preview", number), card, {0.5f, 0.5f}, {360, 100}, {0, -125}),
             "Preview", Style().SecondaryColor, Style().Small.Size, item, [](ShopItem& live) { live.PlaySong(); });
  MakeButton(
      UiBuilder::Box(fmt::format("Song {} Button", number), card, {0.5f, 0}, {600, kScreenButtonHeight}, {0, 60}), "",
      Style().PrimaryColor, Style().ButtonTextSize, item, [](ShopItem& live) { live.InteractItem(); });
  RectTransform& before = UiBuilder::Stretch("Not Owned", card);
  item._priceText = BuildPrice(before);
  ButtonCaption(before, "Buy Caption", "Buy", Style().TitleColor);
  // Over the button and its caption; a tap still reaches the button, which says what is missing.
  RectTransform& dim = UiBuilder::Box("Cannot Afford", before, {0.5f, 0}, {600, kScreenButtonHeight}, {0, 60});
  UiBuilder::Rounded(dim, Style().CannotAffordColor, ScreenStyle::kButtonRadius);
  item._cannotAffordGameObject = dim.gameObject();
  item._prePurchaseHolderGameObject = before.gameObject();
  RectTransform& after = UiBuilder::Stretch("Owned", card);
  item._probabilitySlider = BuildWeightSlider(after, item);
  item._equipPromptGameObject = ButtonCaption(after, "Equip Caption", "Equip", Style().TitleColor);
  item._equippedMarkGameObject = ButtonCaption(after, "Equipped Caption", "Equipped", Style().CoinColor);
  item._postPurchaseHolderGameObject = after.gameObject();
}

}  // namespace

UIShop& ProgressionScreenPrefabs::BuildShop(RectTransform& canvas, UIController& controller, int songCount) {
  const ScreenParts parts = ScreenContent("UI Shop", canvas, "Songs", kShopBackButton, controller);
  UiBuilder::Text(UiBuilder::Box("Hint", parts.content, {0.5f, 1}, {980, 60}, {0, -155}), "Swipe to browse the songs",
                  Style().Small.Colored(Style().DimColor));
  RectTransform& viewport = UiBuilder::Box(kSongPages, parts.content, {0.5f, 0.5f}, {1080, 1150}, {0, -20});
  viewport.gameObject().AddComponent<Image>().SetColor(Color{0, 0, 0, 0});
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& pages = UiBuilder::Box("Pages", viewport, {0.5f, 0.5f}, {0, 0});
  for (int i = 0; i < songCount; ++i) {
    RectTransform& page = UiBuilder::Box(fmt::format("Page {}", i + 1), pages, {0.5f, 0.5f}, {1080, 1150});
    BuildCard(page, i, songCount);
  }
  auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&pages);
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  // The snap scroll places the pages; the list neither coasts nor springs back against it.
  scroll.SetMovementType(ScrollRect::Movement::Unrestricted);
  scroll.SetInertia(false);
  auto& snap = viewport.gameObject().AddComponent<UIScrollRectSnapScroll>();
  auto& shop = parts.screen.AddComponent<UIShop>();
  shop._shopItemContainerTransform = pages;
  shop._uiScrollRectSnapScroll = snap;
  controller.RegisterScreen(shop);
  return shop;
}

}  // namespace game
