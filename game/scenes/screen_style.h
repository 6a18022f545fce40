// The game's skin: every colour its screens, dialogs and panels are drawn in,
// the kinds of text they write, and the distances they share, on the 1080 x 1920
// portrait canvas (at 540 x 960 every distance is halved and still reads). A
// studio reskins the game by editing Default() below; what a scene builds takes
// the style in use when it is built (Current()), so a test can build with a
// style of its own (Use()). Distances that only place one screen's parts stay
// with that screen.
#pragma once

#include <array>

#include "engine/math/color.h"
#include "game/scenes/text_style.h"
#include "game/util/color_extension.h"

namespace game {

struct ScreenStyle {
  // The palette the screens share.
  engine::Color PanelColor;
  engine::Color PanelEdgeColor;
  engine::Color TitleColor;
  engine::Color BodyColor;
  // Captions and small print that step back from the body text.
  engine::Color DimColor;
  engine::Color PrimaryColor;
  engine::Color SecondaryColor;
  engine::Color CoinColor;
  // The game's two paddle colours, as accents.
  engine::Color LeftAccent;
  engine::Color RightAccent;
  // The darker track under a bar's or a slider's fill.
  engine::Color TrackColor;

  // What dims the screens behind a dialog.
  engine::Color DialogBackdropColor;
  // The top bar is a shade lighter than the field, so the labels on it read as one strip.
  engine::Color TopBarColor;
  engine::Color TopBarEdgeColor;

  // The menus: the mission strip under the field, the tagline's backing, the
  // shade behind the results, and the credits pill, lighter than the night
  // behind it, a step below the menu's other buttons.
  engine::Color StripColor;
  engine::Color TaglineBackingColor;
  engine::Color ResultShadeColor;
  engine::Color CreditsPillColor;
  // The three lights over the continue countdown, left to right.
  std::array<engine::Color, 3> CountdownLightColors;

  // The settings screens' face.
  engine::Color SettingsScreenColor;

  // The shop's and the mission list's face; a locked row's veil, and its own
  // parts opaque (the row's panel seen through the veil); the veil over a Buy
  // the coins do not reach, so the button looks switched off; a press's ripple.
  engine::Color ProgressionScreenColor;
  engine::Color LockedColor;
  engine::Color LockedSolidColor;
  engine::Color CannotAffordColor;
  engine::Color RippleColor;
  // Each song's record in the shop: its vinyl, its grooves and, in turn, one of the label colours.
  engine::Color RecordColor;
  engine::Color RecordGrooveColor;
  std::array<engine::Color, 4> RecordLabelColors;

  // The age and consent forms. The fields are light, so that the dark text of a
  // picked month reads on them; the backdrop hides the main menu behind the
  // form: nothing there may be pressed yet. The fields' text is the picked month's.
  engine::Color FieldColor;
  engine::Color FieldTextColor;
  engine::Color PlaceholderColor;
  engine::Color ListColor;
  engine::Color FormBackdropColor;
  engine::Color LinkColor;

  // The strikes and score panels over the field: their frame and face; empty
  // strike slots and bar and ring troughs, faint so that what fills them reads;
  // their captions, a strike, the multiplier; the mission bars' colour until
  // the panels set their own at play; the lines under the panels; where the
  // city's colour cycle starts before the play loop first tints it.
  engine::Color GameplayFrameColor;
  engine::Color GameplayInteriorColor;
  engine::Color GameplayTroughColor;
  engine::Color GameplayCaptionColor;
  engine::Color StrikeColor;
  engine::Color MultiplierColor;
  engine::Color MissionBarColor;
  engine::Color GameplayLineColor;
  engine::Color CityStartColor;

  // The splash's night and the faint halo behind the logo, so the dark screen is
  // not flat; the play field's night and its game-ender line.
  engine::Color SplashBackgroundColor;
  engine::Color SplashHaloColor;
  engine::Color FieldBackgroundColor;
  engine::Color GameEnderLineColor;

  // The on-screen joystick's ring and knob, faint over the field.
  engine::Color JoystickBaseColor;
  engine::Color JoystickKnobColor;

  // The kinds of text. The dialogs' type is a little smaller than the full
  // screens', for their narrower panel; the forms' smaller again.
  TextStyle Headline;
  TextStyle ScreenTitle;
  TextStyle DialogTitle;
  TextStyle PageTitle;
  TextStyle Body;
  TextStyle DialogBody;
  TextStyle ListBody;
  TextStyle FormBody;
  TextStyle FormField;
  TextStyle Small;
  TextStyle FormSmall;
  TextStyle Caption;
  TextStyle Number;
  // The strikes and score panels' own: caption, score, multiplier, mission caption.
  TextStyle PanelTitle;
  TextStyle PanelScore;
  TextStyle PanelMultiplier;
  TextStyle PanelTracking;
  // The sizes of the captions on the screens' buttons (always bold, in TitleColor).
  float ButtonTextSize;
  float DialogButtonTextSize;

  static constexpr float kPadding = 60;
  static constexpr float kPanelEdge = 6;
  static constexpr float kButtonHeight = 150;
  static constexpr float kButtonGap = 40;
  // The corner radius of a button's face and of a panel's edge.
  static constexpr int kButtonRadius = 48;
  // A panel's face sits inside its edge, so its corners are a little tighter.
  static constexpr int kPanelFaceRadius = 44;

  // The game's own skin.
  static constexpr ScreenStyle Default();
  // The style the scenes build with: Default() until Use() says otherwise, for this engine.
  static const ScreenStyle& Current();
  static void Use(const ScreenStyle& style);
};

constexpr ScreenStyle ScreenStyle::Default() {
  using Align = engine::Label::HorizontalAlignment;
  constexpr engine::Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
  constexpr engine::Color kBody{0.82f, 0.85f, 0.96f, 1.0f};
  constexpr engine::Color kDim{0.62f, 0.66f, 0.86f, 1.0f};
  constexpr engine::Color kPrimary{0.42f, 0.36f, 0.9f, 1.0f};
  constexpr engine::Color kCoin{1.0f, 0.84f, 0.32f, 1.0f};
  constexpr engine::Color kLeft{1.0f, 0.33f, 0.42f, 1.0f};
  constexpr engine::Color kRight{0.3f, 0.86f, 0.62f, 1.0f};
  return ScreenStyle{
      .PanelColor{0.11f, 0.12f, 0.21f, 0.98f},
      .PanelEdgeColor{0.35f, 0.3f, 0.75f, 1.0f},
      .TitleColor = kTitle,
      .BodyColor = kBody,
      .DimColor = kDim,
      .PrimaryColor = kPrimary,
      .SecondaryColor{0.27f, 0.29f, 0.4f, 1.0f},
      .CoinColor = kCoin,
      .LeftAccent = kLeft,
      .RightAccent = kRight,
      .TrackColor{0.2f, 0.22f, 0.34f, 0.9f},

      .DialogBackdropColor{0.0f, 0.0f, 0.03f, 0.62f},
      .TopBarColor{0.08f, 0.09f, 0.15f, 0.85f},
      .TopBarEdgeColor{0.35f, 0.3f, 0.75f, 0.9f},

      .StripColor{0.08f, 0.09f, 0.15f, 0.78f},
      .TaglineBackingColor{0.04f, 0.05f, 0.09f, 0.8f},
      .ResultShadeColor{0.03f, 0.035f, 0.06f, 0.97f},
      .CreditsPillColor{0.2f, 0.22f, 0.33f, 1.0f},
      .CountdownLightColors{kLeft, kCoin, kRight},

      .SettingsScreenColor{0.07f, 0.08f, 0.14f, 0.97f},

      .ProgressionScreenColor{0.06f, 0.07f, 0.13f, 0.94f},
      .LockedColor{0.04f, 0.05f, 0.09f, 0.78f},
      .LockedSolidColor{0.07f, 0.08f, 0.13f, 1.0f},
      .CannotAffordColor{0.07f, 0.08f, 0.13f, 0.72f},
      .RippleColor{1.0f, 1.0f, 1.0f, 0.0f},
      .RecordColor{0.03f, 0.03f, 0.06f, 1.0f},
      .RecordGrooveColor{0.25f, 0.25f, 0.32f, 1.0f},
      .RecordLabelColors{kLeft, kRight, kCoin, kPrimary},

      .FieldColor{0.93f, 0.94f, 0.98f, 1.0f},
      .FieldTextColor = detail::Rgb255(0x1F, 0x24, 0x28),
      .PlaceholderColor{0.48f, 0.5f, 0.58f, 1.0f},
      .ListColor{0.86f, 0.88f, 0.94f, 1.0f},
      .FormBackdropColor{0.04f, 0.05f, 0.09f, 1.0f},
      .LinkColor{0.62f, 0.7f, 1.0f, 1.0f},

      .GameplayFrameColor{0.55f, 0.5f, 1.0f, 0.95f},
      .GameplayInteriorColor{0.06f, 0.07f, 0.13f, 0.62f},
      .GameplayTroughColor{1.0f, 1.0f, 1.0f, 0.13f},
      .GameplayCaptionColor = kDim,
      .StrikeColor{1.0f, 0.3f, 0.42f, 1.0f},
      .MultiplierColor = kCoin,
      .MissionBarColor{0.0f, 0.0f, 1.0f, 1.0f},
      .GameplayLineColor{0.7f, 0.5f, 1.0f, 0.95f},
      .CityStartColor{1.0f, 0.44f, 0.44f, 0.5f},

      .SplashBackgroundColor{0.035f, 0.04f, 0.07f, 1.0f},
      .SplashHaloColor{0.2f, 0.24f, 0.5f, 0.7f},
      .FieldBackgroundColor{0.045f, 0.05f, 0.09f, 1.0f},
      .GameEnderLineColor{0.85f, 0.88f, 1.0f, 0.55f},

      .JoystickBaseColor{1.0f, 1.0f, 1.0f, 0.18f},
      .JoystickKnobColor{1.0f, 1.0f, 1.0f, 0.55f},

      .Headline{.Size = 132, .TextColor = kTitle, .Bold = true},
      .ScreenTitle{.Size = 80, .TextColor = kTitle, .Bold = true},
      .DialogTitle{.Size = 72, .TextColor = kTitle, .Bold = true},
      .PageTitle{.Size = 56, .TextColor = kTitle, .Bold = true},
      .Body{.Size = 52, .TextColor = kBody},
      .DialogBody{.Size = 50, .TextColor = kBody},
      .ListBody{.Size = 48, .TextColor = kBody},
      .FormBody{.Size = 46, .TextColor = kBody},
      .FormField{.Size = 48, .TextColor = kBody, .Alignment = Align::Left},
      .Small{.Size = 40, .TextColor = kBody},
      .FormSmall{.Size = 38, .TextColor = kBody},
      .Caption{.Size = 36, .TextColor = kDim},
      .Number{.Size = 66, .TextColor = kTitle, .Bold = true},
      .PanelTitle{.Size = 32, .TextColor = kDim, .Bold = true, .Alignment = Align::Left},
      .PanelScore{.Size = 54, .TextColor = kTitle, .Bold = true},
      .PanelMultiplier{.Size = 34, .TextColor = kCoin, .Bold = true},
      .PanelTracking{.Size = 24, .TextColor = kDim, .Bold = true, .Alignment = Align::Left},
      .ButtonTextSize = 58,
      .DialogButtonTextSize = 56,
  };
}

}  // namespace game
