/*
 * Builds the options, credits, tutorial and rating screens as objects under the canvas. Each
 * builder makes the screen, its content and a panel face, adds the screen component, wires the
 * controls to it, fills its fields and registers it with the controller last. The helpers before
 * the builders make the shared parts: option rows, tutorial pages with the field's own sprites,
 * and the scrolling credits list. Panel colours and text kinds come from the style in use while
 * building, so ScreenStyle::Use has to come before Build. Distances are canvas units, except the
 * tutorial pictures' sizes, which are given in world units and scaled.
 */
#include "game/scenes/settings_screen_prefabs.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/debug/bitbucket_asset.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/scenes/mark_pictures.h"
#include "game/scenes/play_field.h"
#include "game/scenes/player_prefab.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/animators/ui_rect_transform_double_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_rotation_animator.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "game/ui/animators/ui_text_alpha_animator.h"
#include "game/ui/screens/tutorial_palette_view.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_credits.h"
#include "game/ui/screens/ui_options.h"
#include "game/ui/screens/ui_rate_game.h"
#include "game/ui/screens/ui_tutorial.h"
#include "game/ui/widgets/ui_scroll_indicator.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// Sets the handle's size and, in SliderRow, how much the track is shortened and shifted. Both must
// use the same value, or the knob no longer ends level with the switches.
constexpr float kSliderKnob = 72;

// A disc that keeps its shape in whatever box it is given.
Image& Disc(RectTransform& area, Color color) { return UiBuilder::Picture(area, ShapeSprites::Disc(128), color, true); }

// Closes through the controller's Instance, so a press does nothing once there is none. The
// argument goes unused; it is there because MakeButton hands its callback the object the button
// was bound to.
void Back(UIController&) {
  if (UIController::Instance != nullptr) UIController::Instance->UIHide();
}

// A horizontal slider 0..1 with its fill and handle, starting full.
Slider& MakeSlider(RectTransform& area) {
  // The 1.0f is the starting value. A slider that has to start elsewhere is set afterwards, as
  // BuildRateGame does.
  return UiBuilder::HorizontalSlider(area, Style().PrimaryColor, 16, kSliderKnob, 1.0f);
}

// The whole box is the switch: its track takes the press and the disc in the middle is the
// checkmark that stands for on. It starts on without notifying; callers add their listeners
// afterwards.
Toggle& MakeToggle(RectTransform& area) {
  Image& track = UiBuilder::Rounded(area, Style().TrackColor, 40);
  track.SetRaycastTarget(true);
  RectTransform& knob = UiBuilder::Box("Checkmark", area, {0.5f, 0.5f}, {64, 64});
  Image& mark = Disc(knob, Style().RightAccent);
  auto& toggle = area.gameObject().AddComponent<Toggle>();
  toggle.SetTargetGraphic(&track);
  toggle.SetCheckmark(&mark);
  toggle.SetIsOnWithoutNotify(true);
  return toggle;
}

// A row of the options: its caption on the left, its control's box on the right.
RectTransform& OptionRow(RectTransform& face, const char* caption, const char* control, float y, Vector2 controlSize) {
  // The row hangs from the top centre of the face, so y is negative and grows downwards. Callers
  // step it by 150, which leaves 30 between rows 120 high.
  RectTransform& row = UiBuilder::Box(std::string(caption) + " Row", face, {0.5f, 1}, {760, 120}, {0, y});
  // The caption's 340 and the widest control's 380 take 720 of the row's 760, so 40 stays free
  // between them. A wider control would run into its caption.
  UiBuilder::Text(UiBuilder::Box("Caption", row, {0, 0.5f}, {340, 120}), caption, Style().Body.Left());
  return UiBuilder::Box(control, row, {1, 0.5f}, controlSize);
}

// A slider's track is shorter than the column by its knob, which is centred on
// the track's ends at 0 and 1: at full volume the knob ends where the switches do.
RectTransform& SliderRow(RectTransform& face, const char* caption, const char* control, float y) {
  // With a knob of 72 the track is 308 wide and is moved 36 to the left. At 1 the knob's centre is
  // 36 inside the row's right edge and its rim touches that edge; at 0 its rim reaches 380 from
  // it, the full width of the column.
  RectTransform& track = OptionRow(face, caption, control, y, {380 - kSliderKnob, 40});
  track.SetAnchoredPosition({-kSliderKnob / 2, 0});
  return track;
}

// --- a tutorial page ---

// A title on one line at the top of the page; the pictures stand below kPageTitleBottom.
constexpr float kPageTitleTop = 30;
// With the title's top at 30, its box ends 120 below the top of the page.
constexpr float kPageTitleHeight = 90;
// Canvas units per world unit for the field's objects drawn on a page.
constexpr float kPageUnitsPerWorldUnit = 140;

// Makes a page that fills the container, with its title at the top and its text in the lowest 240
// units. The caller adds pictures to the returned page, placed from its centre. The name "Page
// Text" is looked up again by BuildColourPage, so the two must change together.
RectTransform& Page(RectTransform& pages, const std::string& name, std::string_view title, std::string_view text) {
  RectTransform& page = UiBuilder::Stretch(name, pages);
  UiBuilder::Text(
      UiBuilder::Box(SettingsScreenPrefabs::kPageTitle, page, {0.5f, 1}, {760, kPageTitleHeight}, {0, -kPageTitleTop}),
      title, Style().PageTitle);
  UiBuilder::Text(UiBuilder::Box("Page Text", page, {0.5f, 0}, {760, 220}, {0, 20}), text, Style().Small);
  return page;
}

// One of the field's objects on a page: a picture of `worldSize` world units, centred at `offset`.
RectTransform& FieldPicture(RectTransform& parent, const std::string& name, SpriteRef sprite, Color color,
                            Vector2 worldSize, Vector2 offset) {
  // Only the size is converted from world units: 1.6 becomes 224 on the canvas. The offset is
  // already in canvas units, so a caller that works it out from a world size has to scale it
  // itself, as Changer does for its arrows.
  RectTransform& box = UiBuilder::Box(
      name, parent, {0.5f, 0.5f}, {worldSize.x * kPageUnitsPerWorldUnit, worldSize.y * kPageUnitsPerWorldUnit}, offset);
  UiBuilder::Picture(box, std::move(sprite), color, true);
  return box;
}

// A catchable circle as it falls: its halo in the colour of the paddle that takes it, round a white core.
RectTransform& CatchCircle(RectTransform& page, const std::string& name, Color color, Vector2 offset) {
  constexpr float kPicture = 1.6f;  // the halo's picture reaches past the circle for its glow
  RectTransform& circle =
      FieldPicture(page, name, FallingObjectPrefabs::HaloSprite(), color, {kPicture, kPicture}, offset);
  // The core is sized from the circle's real diameter, not from the halo's larger picture, so the
  // two keep the proportions they have on the field. It is a child of the halo and moves and
  // scales with it.
  const float core = FallingObjectPrefabs::kCircleDiameter * FallingObjectPrefabs::kCoreScale;
  FieldPicture(circle, "Core", FallingObjectPrefabs::CoreSprite(), Color{1.0f, 1.0f, 1.0f, 0.95f}, {core, core},
               {0, 0});
  return circle;
}

// A paddle changer as it falls: its plate, with the arrows of a separation or the swap sign.
RectTransform& Changer(RectTransform& page, const std::string& name, Vector2 offset, bool swap) {
  // The plate is 0.325 times as high as it is wide, so its height follows when the changer's width
  // is changed.
  constexpr float kPlateHeight = FallingObjectPrefabs::kChangerWidth * 104.0f / 320.0f;
  RectTransform& plate =
      FieldPicture(page, name, FallingObjectPrefabs::PlateSprite(), FallingObjectPrefabs::kChangerColor,
                   {FallingObjectPrefabs::kChangerWidth, kPlateHeight}, offset);
  // The swap sign stands alone in the middle of the plate; a separating changer goes on to get its
  // two arrows.
  if (swap) {
    FieldPicture(plate, "Swap Sign", FallingObjectPrefabs::SwapSprite(), Color::White(), {0.72f, 0.72f}, {0, 0});
    return plate;
  }
  // Each arrow stands 0.31 of the plate's width from the centre. The distance is turned into
  // canvas units here because FieldPicture does not scale offsets.
  const float arrowX = FallingObjectPrefabs::kChangerWidth * 0.31f * kPageUnitsPerWorldUnit;
  RectTransform& left = FieldPicture(plate, "Left Arrow", FallingObjectPrefabs::ArrowSprite(), Color::White(),
                                     {0.6f, 0.6f}, {-arrowX, 0});
  // Both arrows use one sprite, so the left one is turned half round to point the opposite way.
  left.SetLocalEulerAngles({0, 0, 180});
  FieldPicture(plate, "Right Arrow", FallingObjectPrefabs::ArrowSprite(), Color::White(), {0.6f, 0.6f}, {arrowX, 0});
  return plate;
}

// A circle's or a paddle's mark over its picture, off until the palette has marks.
GameObject& Mark(RectTransform& over, const std::string& name, SpriteRef sprite, Vector2 worldSize) {
  // The mark is a child of the picture it belongs to, centred on it, so it follows that picture's
  // place and animation. On a circle it is added after the core and so lies over it.
  RectTransform& mark = FieldPicture(over, name, std::move(sprite), Color::White(), worldSize, {0, 0});
  mark.gameObject().SetActive(false);
  return mark.gameObject();
}

// The colour page: the three catchable circles over the two paddles, in the field's palette with its marks.
void BuildColourPage(RectTransform& pages) {
  // The page is built in the Standard palette's colours and words, then its halos, paddles, marks
  // and text are handed to TutorialPaletteView. The colours come from the palette, so object names
  // such as "Coral Circle" are only names and do not decide what is drawn.
  const Palette& standard = Palette::Of(PaletteType::Standard);
  RectTransform& colours = Page(pages, "Page Colours", "Catch by colour", TutorialPaletteView::PageText(standard));
  constexpr float kCirclesY = 92;
  constexpr float kPaddlesY = -12;
  constexpr float kPaddleScale = 0.7f;
  // Taken from the circle's diameter, not the halo's picture size, so that the mark fits the
  // circle itself and not its glow.
  const float mark = FallingObjectPrefabs::kCircleDiameter * MarkPictures::kCircleMarkScale;
  using Kind = MarkPictures::Kind;
  RectTransform& left = CatchCircle(colours, "Coral Circle", standard.left, {-220, kCirclesY});
  RectTransform& any = CatchCircle(colours, "White Circle", Color::White(), {0, kCirclesY});
  // Only the circle that either paddle takes has this animation. Both axes get the same factor, so
  // it stays round while it scales.
  any.gameObject().AddComponent<UIRectTransformScaleAnimator>()._animationScale = {1.15f, 1.15f};
  RectTransform& right = CatchCircle(colours, "Cyan Circle", standard.right, {220, kCirclesY});
  // Both axes shrink by the same 0.7, so the paddle keeps the shape it has on the field. The bar
  // sprite and the paddle marks are all made for this reduced size.
  const Vector2 paddleSize{PlayerPrefab::kPaddleSize.x * kPaddleScale, PlayerPrefab::kPaddleSize.y * kPaddleScale};
  // The picture is 256 pixels wide and pixelsPerUnit is 256 divided by the paddle's width, so its
  // natural width is exactly one paddle. Both paddles share the sprite and differ only in tint.
  const SpriteRef bar = ShapeSprites::RoundedBar(256, 64, {.name = "Paddle", .pixelsPerUnit = 256 / paddleSize.x});
  // The paddles use the same 220 to either side as the circles, so each stands straight under the
  // circle of its colour.
  RectTransform& leftPaddle = FieldPicture(colours, "Left Paddle", bar, standard.left, paddleSize, {-220, kPaddlesY});
  RectTransform& rightPaddle = FieldPicture(colours, "Right Paddle", bar, standard.right, paddleSize, {220, kPaddlesY});

  auto& view = colours.gameObject().AddComponent<TutorialPaletteView>();
  view._leftHalo = left.gameObject().GetComponent<Image>();
  view._rightHalo = right.gameObject().GetComponent<Image>();
  view._leftPaddle = leftPaddle.gameObject().GetComponent<Image>();
  view._rightPaddle = rightPaddle.gameObject().GetComponent<Image>();
  view._leftMark = Mark(left, "Dot Mark", MarkPictures::Circle(Kind::Left), {mark, mark});
  view._rightMark = Mark(right, "Stripe Mark", MarkPictures::Circle(Kind::Right), {mark, mark});
  view._leftPaddleMark = Mark(leftPaddle, "Paddle Dots", MarkPictures::Paddle(Kind::Left, paddleSize), paddleSize);
  view._rightPaddleMark =
      Mark(rightPaddle, "Paddle Stripes", MarkPictures::Paddle(Kind::Right, paddleSize), paddleSize);
  view._anyMark = Mark(any, "Ring Mark", MarkPictures::Circle(Kind::Any), {mark, mark});
  // Page returns only the page, so its text is found by name. If the name does not match, the
  // view's text field is left unset and nothing is reported here.
  if (Transform* text = colours.Find("Page Text")) view._pageText = text->gameObject().GetComponent<Label>();
}

// The order of these blocks is the order of the pages as children of the container, which
// BuildTutorial hands to UITutorial. Every page fills the same area, so they lie on top of one
// another.
void BuildPages(RectTransform& pages) {
  BuildColourPage(pages);

  RectTransform& avoid = Page(pages, "Page Avoid", "Avoid the spikes",
                              "A dark circle ringed with spikes must not be caught: let it fall past. A wrong catch "
                              "or a miss is a strike; three end the song.");
  constexpr float kAvoidPicture = 1.6f;
  // The rotation is about z alone, so the picture turns flat in the plane of the screen.
  FieldPicture(avoid, "Spiked Circle", FallingObjectPrefabs::AvoidSprite(), Color::White(),
               {kAvoidPicture, kAvoidPicture}, {0, 20})
      .gameObject()
      .AddComponent<UIRectTransformRotationAnimator>()
      ._animationRotation = {0, 0, 20};

  RectTransform& changers = Page(pages, "Page Changers", "Paddle changers",
                                 "Changers fall among the circles: they join the two paddles into one, separate "
                                 "them again or swap their colours.");
  // The two plates stand 144 apart, one above the other, and only this one is animated. The punch
  // leaves z at 0, as the picture is flat.
  Changer(changers, "Separating Changer", {0, 132}, false)
      .gameObject()
      .AddComponent<UIRectTransformPunchScaleAnimator>()
      ._animationPunchScale = {0.15f, 0.15f, 0};
  Changer(changers, "Swapping Changer", {0, -12}, true);

  RectTransform& coins = Page(pages, "Page Coins", "Streaks and coins",
                              "Catch after catch raises the multiplier up to x5. Coins are worth the multiplier: "
                              "spend them on new songs.");
  const float coinSize = FallingObjectPrefabs::kCoinDiameter * 1.5f;
  FieldPicture(coins, "Coin", FallingObjectPrefabs::CoinSprite(), Color::White(), {coinSize, coinSize}, {-70, 20})
      .gameObject()
      .AddComponent<UIRectTransformDoubleScaleAnimator>();
  // This "x5" and the one in the page's sentence are plain text, not read from the game's rules. A
  // change of the highest multiplier has to be made in both. The caption stands to the right of
  // the coin, at the same height.
  UiBuilder::Text(UiBuilder::Box("Coin Worth", coins, {0.5f, 0.5f}, {160, 120}, {90, 20}), "x5",
                  Style().ScreenTitle.Colored(Style().CoinColor));
}

// --- the credits ---

constexpr float kCreditsListTop = 290;
// The top of the studio-games button, the highest of the three below the list.
constexpr float kCreditsListBottom = 560;
constexpr float kCreditWidth = 860;
// A row is 20 less than the pitch, so 170 high with a gap of 20 below it. Its three boxes fill it
// exactly: the name 50, the licence 80, the address 40. A taller box needs a larger pitch and new
// offsets for the boxes below it.
constexpr float kCreditPitch = 190;
constexpr float kScrollTrackWidth = 12;

// The name on one line; the licence has room for two, as licence names run long.
void CreditRow(RectTransform& list, const BitbucketAsset::ListedAsset& asset, int index) {
  // Places count from 0 and names from 1: index 2 is the row numbered (3), 380 below the top of
  // the list.
  RectTransform& row =
      UiBuilder::Box(fmt::format("{} ({})", SettingsScreenPrefabs::kCreditRow, index + 1), list, {0.5f, 1},
                     {kCreditWidth, kCreditPitch - 20}, {0, -static_cast<float>(index) * kCreditPitch});
  UiBuilder::Text(UiBuilder::Box(SettingsScreenPrefabs::kCreditName, row, {0.5f, 1}, {kCreditWidth, 50}), asset.Name,
                  Style().Small.Colored(Style().TitleColor).Weighted(true));
  // At the default Small size of 40 the licence is written at 32, which is what lets two lines fit
  // into 80.
  UiBuilder::Text(UiBuilder::Box(SettingsScreenPrefabs::kCreditLicence, row, {0.5f, 1}, {kCreditWidth, 80}, {0, -50}),
                  asset.License, Style().Small.Sized(Style().Small.Size * 0.8f));
  UiBuilder::Text(UiBuilder::Box(SettingsScreenPrefabs::kCreditAddress, row, {0.5f, 1}, {kCreditWidth, 40}, {0, -130}),
                  asset.URL, Style().Small.Sized(Style().Small.Size * 0.7f).Colored(Style().DimColor));
}

// The assets in a list that scrolls once there are more than its height shows.
// A thin bar at the list's right edge whose thumb shows how much of the list is in view, and where.
void BuildScrollIndicator(const UiBuilder::VerticalListParts& parts) {
  // The track is a child of the viewport and not of the rows, so it stays in place while the list
  // scrolls under it.
  RectTransform& track = UiBuilder::Area("Scroll Track", parts.viewport, {1, 0}, {1, 1});
  track.SetSizeDelta({kScrollTrackWidth, -24});
  track.SetAnchoredPosition({-kScrollTrackWidth, 0});
  UiBuilder::Rounded(track, Style().TrackColor, 6);
  // The thumb starts out covering the whole track; the indicator gets the scroll, the track and
  // the thumb together, as it needs all three to show the position.
  RectTransform& thumb = UiBuilder::Stretch("Scroll Thumb", track);
  UiBuilder::Rounded(thumb, Style().DimColor, 6);
  auto& indicator = parts.viewport.gameObject().AddComponent<UIScrollIndicator>();
  indicator._scrollRect = parts.scroll;
  indicator._trackRectTransform = track;
  indicator._thumbRectTransform = thumb;
}

void BuildCreditsList(RectTransform& face, const std::vector<BitbucketAsset::ListedAsset>& assets) {
  // The content is one pitch per asset, so 10 assets make 1900. The face is 1500 high and the two
  // margins leave 650 of it, so three rows fit and a fourth makes the list scroll. With no assets
  // the list is built with zero height and no rows. Clamped keeps it from being pulled past its
  // ends.
  const UiBuilder::VerticalListParts parts =
      UiBuilder::VerticalList(SettingsScreenPrefabs::kCreditsList, face, kCreditsListTop, kCreditsListBottom,
                              static_cast<float>(assets.size()) * kCreditPitch, ScrollRect::Movement::Clamped);
  for (std::size_t i = 0; i < assets.size(); ++i) CreditRow(parts.rows, assets[i], static_cast<int>(i));
  BuildScrollIndicator(parts);
}

}  // namespace

// The four builders do not use each other's results. Their order is the order of the screens under
// the canvas, where a later one is drawn over an earlier one.
void SettingsScreenPrefabs::Build(RectTransform& canvas, UIController& controller) {
  BuildOptions(canvas, controller);
  BuildCredits(canvas, controller);
  BuildTutorial(canvas, controller);
  BuildRateGame(canvas, controller);
}

UIOptions& SettingsScreenPrefabs::BuildOptions(RectTransform& canvas, UIController& controller) {
  auto [screen, content] = UiBuilder::ScreenContent("UI Options", canvas);
  UiBuilder::Rounded(content, Style().SettingsScreenColor, 8);
  // Room under the last switch before Reset Game.
  RectTransform& face = UiBuilder::DialogPanel(content, {900, 1570}, "Options", Style().ScreenTitle).face;
  // Added before the controls, because their listeners are registered with this component as their
  // owner.
  auto& options = screen.AddComponent<UIOptions>();
  Slider& music = MakeSlider(SliderRow(face, "Music", kMusicSlider, -230));
  // The listener holds a handle and tests it before use, so a change that arrives after the screen
  // is destroyed does nothing. The other controls of this screen are wired in the same way.
  music.OnValueChanged().AddListener(options, [o = Handle<UIOptions>(options)](float v) {
    if (o) o->SetBackgroundMusicVolume(v);
  });
  Slider& effects = MakeSlider(SliderRow(face, "Sounds", kEffectsSlider, -380));
  effects.OnValueChanged().AddListener(options, [o = Handle<UIOptions>(options)](float v) {
    if (o) o->SetSoundEffectsVolume(v);
  });
  Toggle& vibrate = MakeToggle(OptionRow(face, "Vibration", kVibrateToggle, -530, {150, 90}));
  // The switch's new value is dropped, because SwitchVibrate takes none: the screen learns that
  // there was a change, not which way. Code that only wants to show a setting on the switch should
  // use SetIsOnWithoutNotify, or it counts as a press. The same holds for the tutorial switch.
  vibrate.OnValueChanged().AddListener(options, [o = Handle<UIOptions>(options)](bool) {
    if (o) o->SwitchVibrate();
  });
  Toggle& tutorial = MakeToggle(OptionRow(face, "Tutorial", kTutorialToggle, -680, {150, 90}));
  tutorial.OnValueChanged().AddListener(options, [o = Handle<UIOptions>(options)](bool) {
    if (o) o->SwitchTutorial();
  });
  Button& palette = UiBuilder::MakeButton(OptionRow(face, "Colours", kPaletteButton, -830, {380, 110}),
                                          Palette::Of(PaletteType::Standard).caption, Style().SecondaryColor,
                                          Style().Small.Size, options, [](UIOptions& o) { o.SwitchPalette(); });
  // MakeButton returns the button and not its caption, so the label is fetched from the button's
  // children. UIOptions needs it to change the caption as the palette changes.
  options._paletteLabel = palette.gameObject().GetComponentInChildren<Label>();
  Button& ownSongs = UiBuilder::MakeButton(OptionRow(face, "Own songs", kUserSongDifficultyButton, -980, {380, 110}),
                                           "Medium", Style().SecondaryColor, Style().Small.Size, options,
                                           [](UIOptions& o) { o.SwitchUserSongDifficulty(); });
  options._userSongDifficultyLabel = ownSongs.gameObject().GetComponentInChildren<Label>();
  // No control's value is changed between adding its listener and this point, so no change reaches
  // UIOptions before it knows its controls.
  options._backgroundMusicSlider = music;
  options._soundEffectsSlider = effects;
  options._vibrateToggle = vibrate;
  options._tutorialToggle = tutorial;
  // Back fills 60 to 210 from the bottom and this button 230 to 380. The last row ends 1100 below
  // the top of a panel 1570 high, about 470 from the bottom, which leaves some 90 free. One more
  // row at the usual step of 150 would overlap this button, so the panel would have to grow with
  // it.
  UiBuilder::MakeButton(UiBuilder::Box(kResetButton, face, {0.5f, 0}, {620, ScreenStyle::kButtonHeight}, {0, 230}),
                        "Reset Game", Style().SecondaryColor, Style().ButtonTextSize, options,
                        [](UIOptions& o) { o.ConfirmResetGame(); });
  UiBuilder::MakeButton(UiBuilder::Box(kOptionsBackButton, face, {0.5f, 0}, {620, ScreenStyle::kButtonHeight},
                                       {0, ScreenStyle::kPadding}),
                        "Back", Style().PrimaryColor, Style().ButtonTextSize, controller, &Back);
  // Registered when its controls and fields are in place, so that the controller gets a finished
  // screen.
  controller.RegisterScreen(options);
  return options;
}

UICredits& SettingsScreenPrefabs::BuildCredits(RectTransform& canvas, UIController& controller) {
  auto [screen, content] = UiBuilder::ScreenContent("UI Credits", canvas);
  UiBuilder::Rounded(content, Style().SettingsScreenColor, 8);
  RectTransform& face = UiBuilder::DialogPanel(content, {940, 1500}, "Credits", Style().ScreenTitle).face;
  auto& credits = screen.AddComponent<UICredits>();
  // The same project information the README is written from, so the two never disagree.
  const auto project = Engine::Current().Service<DataAssets>().Get<BitbucketAsset>();
  // The studio line is left out when the asset cannot be had or names no developer, rather than
  // ending in "A game by" and nothing more.
  if (project && !project->DeveloperFullName.empty())
    UiBuilder::Text(UiBuilder::Box("Studio", face, {0.5f, 1}, {820, 90}, {0, -180}),
                    "A game by " + project->DeveloperFullName, Style().Body.Weighted(true));
  // Without the project asset the list is built empty, so the screen and its buttons still work.
  BuildCreditsList(face, project ? project->ListedAssets() : std::vector<BitbucketAsset::ListedAsset>{});
  // The three buttons stack upwards from the bottom at 60, 230 and 400, each 150 high. This one
  // ends at 550, just under the list's lower margin of 560; moving it up means raising
  // kCreditsListBottom too.
  UiBuilder::MakeButton(
      UiBuilder::Box(kStudioGamesButton, face, {0.5f, 0}, {620, ScreenStyle::kButtonHeight}, {0, 400}), "More Games",
      Style().SecondaryColor, Style().ButtonTextSize, credits, [](UICredits& c) { c.VelmoraGames(); });
  UiBuilder::MakeButton(UiBuilder::Box(kStudioPageButton, face, {0.5f, 0}, {620, ScreenStyle::kButtonHeight}, {0, 230}),
                        "Follow Us", Style().SecondaryColor, Style().ButtonTextSize, credits,
                        [](UICredits& c) { c.VelmoraGamesFacebook(); });
  UiBuilder::MakeButton(UiBuilder::Box(kCreditsBackButton, face, {0.5f, 0}, {620, ScreenStyle::kButtonHeight},
                                       {0, ScreenStyle::kPadding}),
                        "Back", Style().PrimaryColor, Style().ButtonTextSize, controller, &Back);
  controller.RegisterScreen(credits);
  return credits;
}

UITutorial& SettingsScreenPrefabs::BuildTutorial(RectTransform& canvas, UIController& controller) {
  auto [screen, content] = UiBuilder::ScreenContent("UI Tutorial", canvas);
  RectTransform& face = UiBuilder::DialogPanel(content, {900, 1100}, "How to play", Style().ScreenTitle).face;
  // Stretched between the title and the dots: the tutorial zeroes its size delta at start.
  RectTransform& pages = UiBuilder::Stretch("Tutorial Pages", face);
  // The margins are in the anchors because a size delta would be lost when the tutorial zeroes it.
  // On a face 1100 high the pages reach from 297 to 946, just above the dots, which end at 290. A
  // page's title and text boxes then leave about 289 between them for pictures.
  pages.SetAnchors({0, 0.27f}, {1, 0.86f});
  BuildPages(pages);
  RectTransform& dots = UiBuilder::Box("Tutorial Page Index", face, {0.5f, 0}, {600, 40}, {0, 250});
  // One dot is placed here, while BuildPages makes four pages. How a plain and a selected dot look
  // is given to UITutorial in the two index data below.
  RectTransform& dot = UiBuilder::Box("Tutorial Page Selected (1)", dots, {0.5f, 0.5f}, {30, 30});
  Disc(dot, Style().DimColor);
  auto& tutorial = screen.AddComponent<UITutorial>();
  // The area is kept in a variable because UITutorial takes the button's object as well. This
  // button is captioned "Back" but turns to the previous page; the one that closes the screen
  // through the Back function is "Play".
  RectTransform& previous =
      UiBuilder::Box(kPreviousPageButton, face, {0, 0}, {250, 120}, {ScreenStyle::kPadding, ScreenStyle::kPadding});
  UiBuilder::MakeButton(previous, "Back", Style().SecondaryColor, Style().Body.Size, tutorial,
                        [](UITutorial& t) { t.PreviousTutorialPage(); });
  RectTransform& next =
      UiBuilder::Box(kNextPageButton, face, {1, 0}, {250, 120}, {-ScreenStyle::kPadding, ScreenStyle::kPadding});
  UiBuilder::MakeButton(next, "Next", Style().PrimaryColor, Style().Body.Size, tutorial,
                        [](UITutorial& t) { t.NextTutorialPage(); });
  // Three buttons of 250 share the 900 of the panel: 60 to 310, 325 to 575 and 590 to 840. Only 15
  // is left between them, so a wider button does not fit.
  UiBuilder::MakeButton(UiBuilder::Box(kTutorialCloseButton, face, {0.5f, 0}, {250, 120}, {0, ScreenStyle::kPadding}),
                        "Play", Style().PrimaryColor, Style().Body.Size, controller, &Back);
  tutorial._tutorialPageContainer = pages;
  tutorial._tutorialPageIndexContainer = dots;
  tutorial._previousTutorialPageButtonGameObject = previous.gameObject();
  tutorial._nextTutorialPageButtonGameObject = next.gameObject();
  tutorial._tutorialPageIndexData = {.Sprite = ShapeSprites::Disc(64), .Color = Style().DimColor, .Scale = {1, 1}};
  tutorial._selectedTutorialPageIndexData = {
      .Sprite = ShapeSprites::Disc(64), .Color = Style().CoinColor, .Scale = {1.4f, 1.4f}};
  controller.RegisterScreen(tutorial);
  return tutorial;
}

UIRateGame& SettingsScreenPrefabs::BuildRateGame(RectTransform& canvas, UIController& controller) {
  auto [screen, content] = UiBuilder::ScreenContent("UI Rate Game", canvas);
  // The panel's own title stays empty, because this screen writes its title under the icon, in a
  // label it hands to UIRateGame.
  RectTransform& face = UiBuilder::DialogPanel(content, {900, 900}, "", Style().ScreenTitle).face;
  auto& rate = screen.AddComponent<UIRateGame>();
  RectTransform& icon = UiBuilder::Box("Icon", face, {0.5f, 1}, {150, 150}, {0, -ScreenStyle::kPadding});
  // The image gets no sprite here; it is handed to UIRateGame through _androidIconImage. Keeping
  // the aspect lets an icon of another shape fit the square box undistorted.
  auto& iconImage = icon.gameObject().AddComponent<Image>();
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);
  Label& title = UiBuilder::Text(UiBuilder::Box("Rate Title", face, {0.5f, 1}, {820, 90}, {0, -225}), "",
                                 Style().ScreenTitle.Sized(Style().ScreenTitle.Size * 0.7f));
  UiBuilder::Text(UiBuilder::Box("Rate Text", face, {0.5f, 1}, {780, 70}, {0, -320}), "Slide to rate us",
                  Style().Small);
  RectTransform& stars = UiBuilder::Box("Stars", face, {0.5f, 0.5f}, {750, 130}, {0, 10});
  for (int i = 0; i < 5; ++i) {
    // Counting from the middle star puts them at -300, -150, 0, 150 and 300, with 30 between stars
    // 120 wide. The index also picks the slot in _androidStarImages, so the first slot is the
    // leftmost star.
    RectTransform& star = UiBuilder::Box("Star " + std::to_string(i + 1), stars, {0.5f, 0.5f}, {120, 120},
                                         {static_cast<float>(i - 2) * 150.0f, 0});
    rate._androidStarImages[static_cast<std::size_t>(i)] =
        UiBuilder::Picture(star, ShapeSprites::Star(128), Style().TrackColor, true);
  }
  RectTransform& sliderArea = UiBuilder::Box(kStarSlider, face, {0.5f, 0.5f}, {700, 40}, {0, -130});
  Slider& slider = MakeSlider(sliderArea);
  // MakeSlider starts full, which would show a top rating before the player has touched it. It is
  // set back to 0 without a change event. No listener is added here: UIRateGame gets the slider as
  // a field.
  slider.SetValueWithoutNotify(0.0f);
  Button& submit = UiBuilder::MakeButton(
      UiBuilder::Box(kRateSubmitButton, face, {1, 0}, {360, ScreenStyle::kButtonHeight},
                     {-ScreenStyle::kPadding, ScreenStyle::kPadding}),
      "Submit", Style().SecondaryColor, Style().ButtonTextSize, rate, [](UIRateGame& r) { r.Yes(); });
  UiBuilder::MakeButton(UiBuilder::Box(kRateNotNowButton, face, {0, 0}, {360, ScreenStyle::kButtonHeight},
                                       {ScreenStyle::kPadding, ScreenStyle::kPadding}),
                        "Not Now", Style().SecondaryColor, Style().ButtonTextSize, rate, [](UIRateGame& r) { r.No(); });
  rate._androidGameObject = face.gameObject();
  rate._androidIconImage = iconImage;
  rate._androidTitleText = title;
  rate._androidStarSlider = slider;
  rate._androidSubmitButton = submit;
  // One button fills both fields, as this layout has no separate text button.
  rate._androidSubmitButtonTextButton = submit;
  controller.RegisterScreen(rate);
  return rate;
}

}  // namespace game
