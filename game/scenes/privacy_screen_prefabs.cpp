/*
 * Builds the date-of-birth and consent form twice, once per orientation, from one set of field
 * builders, and separately tags the buttons to be disabled for children. Each layout makes a layer
 * and its panel, places the fields on it and collects pointers to them in a Fields. Bind then
 * copies those into the controller's portrait or landscape members, so it has to come after the
 * last field is made. Input flows the other way through listeners that hold a Handle to the
 * controller and call it only while it lives.
 */
#include "game/scenes/privacy_screen_prefabs.h"

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/privacy/game_object_disabled_on_under_age.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/settings_screen_prefabs.h"
#include "game/scenes/ui_builder.h"
#include "game/util/color_extension.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// Both date rows use this height, and the layouts size their "Date" box as two of it plus one
// button gap, so a change here moves everything that must fit below.
constexpr float kFieldHeight = 130;
constexpr int kFieldRadius = 24;

// One layout's names: the portrait's as they are, the landscape's with their prefix.
struct Names {
  // Joined as it stands, so a separating space has to be part of it: "Landscape " and "Day Field"
  // give "Landscape Day Field".
  std::string prefix;
  std::string Of(const char* name) const { return prefix + name; }
};

// Carries one layout's parts from the builders to Bind. DateFields sets the first four;
// personalData and submit stay null until the layout function fills them.
struct Fields {
  Label* monthText = nullptr;
  Dropdown* month = nullptr;
  InputField* day = nullptr;
  InputField* year = nullptr;
  Toggle* personalData = nullptr;
  Button* submit = nullptr;
};

std::vector<std::string> MonthNames() {
  std::vector<std::string> names;
  // The enum's values start at 1 while the dropdown's options count from 0, so option 0 is month 1
  // and option 11 is month 12.
  for (int month = 1; month <= 12; ++month)
    names.emplace_back(EnumNames::Name(static_cast<UIPrivacyController::MonthType>(month)));
  return names;
}

// The face must be a raycast target for the field to receive taps. It is handed back so that the
// caller can make it the control's target graphic.
Image& FieldFace(RectTransform& area) {
  Image& face = UiBuilder::Rounded(area, Style().FieldColor, kFieldRadius);
  face.SetRaycastTarget(true);
  return face;
}

// A caption inside a field, inset from its left edge.
Label& FieldText(RectTransform& field, std::string_view text, Color color) {
  // The inset of 36 equals the month list's textInset, which keeps the caption in line with the
  // items below it.
  RectTransform& area = UiBuilder::Area("Text", field, {0, 0}, {1, 1}, {36, 0});
  return UiBuilder::Line(area, text, Style().FormField.Colored(color));
}

Dropdown& MonthDropdown(RectTransform& area, UIPrivacyController& controller) {
  Image& face = FieldFace(area);
  // A chevron pointing down says the field opens a list: two strokes meeting at its foot.
  RectTransform& arrow = UiBuilder::Box("Arrow", area, {1, 0.5f}, {48, 48}, {-64, 0});
  // With the pivot in the middle, the arrow's centre lies 64 units in from the field's right edge,
  // which leaves 40 clear beside its 48-unit box.
  arrow.SetPivot({0.5f, 0.5f});
  // The sign mirrors both the offset and the turn. A 34-unit stroke at 45 degrees spans about 24
  // across, so the left one covers roughly -22 to 2 and the right one -2 to 22, and they overlap
  // at the foot.
  for (const float side : {-1.0f, 1.0f}) {
    RectTransform& stroke =
        UiBuilder::Box(side < 0 ? "Left Stroke" : "Right Stroke", arrow, {0.5f, 0.5f}, {34, 10}, {side * 10, 0});
    stroke.SetPivot({0.5f, 0.5f});
    UiBuilder::Rounded(stroke, Style().PlaceholderColor, 5);
    stroke.SetLocalEulerAngles({0, 0, side * 45});
  }
  Label& caption = FieldText(area, UIPrivacyController::kMonthCaption, Style().PlaceholderColor);
  auto& dropdown = area.gameObject().AddComponent<Dropdown>();
  dropdown.SetTargetGraphic(&face);
  // Six months and a half: the cut one shows that the list scrolls on.
  dropdown.SetListStyle({.itemHeight = 96,
                         .maxListHeight = 96 * 6.5f,
                         .fontSize = 44,
                         .textInset = 36,
                         .listColor = Style().ListColor,
                         .itemColor = Style().FieldColor,
                         // The list marks no month as chosen: until the player picks one, none is.
                         .chosenItemColor = Style().FieldColor,
                         .textColor = Style().FieldTextColor});
  dropdown.SetOptions(MonthNames());
  // The label is connected before its text is set below, so that the month caption is the last
  // thing written to it here.
  dropdown.SetCaptionText(&caption);
  // No month is chosen until the player picks one.
  caption.SetText(UIPrivacyController::kMonthCaption);
  // The controller is both the listener's owner and a Handle checked at each call, so a change
  // after its destruction does nothing. The chosen index is not passed on.
  dropdown.OnValueChanged().AddListener(controller, [c = Handle<UIPrivacyController>(controller)](int) {
    if (c) c->MonthTextOnValidate();
  });
  return dropdown;
}

// The validator is a template argument, so the listener captures nothing but the Handle, and the
// day and year fields share all this code while each calls its own check.
template <void (UIPrivacyController::*Validate)()>
InputField& NumberField(RectTransform& area, std::string_view placeholder, int digits,
                        UIPrivacyController& controller) {
  Image& face = FieldFace(area);
  Label& shown = FieldText(area, "", Style().FieldTextColor);
  Label& hint = FieldText(area, placeholder, Style().PlaceholderColor);
  // FieldText names its object "Text", so the hint is renamed to tell it from the typed text,
  // which fills the same rectangle.
  hint.gameObject().SetName("Placeholder");
  auto& field = area.gameObject().AddComponent<InputField>();
  field.SetTargetGraphic(&face);
  field.SetContentType(InputField::ContentType::IntegerNumber);
  // This bounds the length and not the value: two digits still let 45 be typed as a day.
  field.SetCharacterLimit(digits);
  field.SetTextComponent(&shown);
  field.SetPlaceholder(&hint);
  // Runs when editing ends, not at each keystroke, so a half-typed year such as 19 is not checked
  // while the player is still typing.
  field.OnEndEdit().AddListener(controller, [c = Handle<UIPrivacyController>(controller)](const std::string&) {
    if (c) (c.Get()->*Validate)();
  });
  return field;
}

// The whole row answers, its words as much as its box: a tap on the sentence switches it, and the keys'
// frame goes round the box and the words it is about.
Toggle& ConsentToggle(RectTransform& row, const Names& names, UIPrivacyController& controller) {
  RectTransform& answer = UiBuilder::Stretch(names.Of(PrivacyScreenPrefabs::kPersonalDataToggle), row);
  // The fill is invisible but still a raycast target; it is what makes the whole row, and not just
  // the box, take the tap.
  UiBuilder::Fill(answer, Color{0, 0, 0, 0}).SetRaycastTarget(true);
  RectTransform& box = UiBuilder::Box("Box", answer, {0, 0.5f}, {96, 96});
  Image& face = FieldFace(box);
  RectTransform& check = UiBuilder::Box("Checkmark", box, {0.5f, 0.5f}, {60, 60});
  Image& mark = UiBuilder::Rounded(check, Style().PrimaryColor, 14);
  auto& toggle = answer.gameObject().AddComponent<Toggle>();
  toggle.SetTargetGraphic(&face);
  toggle.SetCheckmark(&mark);
  // Consent starts switched on. Setting it without notifying keeps the form's construction from
  // counting as a choice by the player.
  toggle.SetIsOnWithoutNotify(true);
  toggle.OnValueChanged().AddListener(controller, [c = Handle<UIPrivacyController>(controller)](bool) {
    if (c) c->SwitchCCPACompliance();
  });
  RectTransform& label = UiBuilder::Area("Label", answer, {0, 0}, {1, 1});
  // Shifting by 66 and narrowing by 132 moves only the left edge: the label starts 132 in, past
  // the 96-unit box and a gap of 36, and still ends at the row's right edge.
  label.SetAnchoredPosition({66, 0});
  label.SetSizeDelta({-132, 0});
  UiBuilder::Text(label, PrivacyScreenPrefabs::kPersonalDataLabel, Style().FormSmall.Left());
  return toggle;
}

// The link reads as one: lighter text, no face of its own.
void PolicyLink(RectTransform& area, UIPrivacyController& controller) {
  // The button needs a graphic to be hit, so a clear fill over the whole area serves as its
  // target, and the tappable area is larger than the words.
  auto& button = area.gameObject().AddComponent<Button>();
  Image& hit = UiBuilder::Fill(area, Color{0, 0, 0, 0});
  hit.SetRaycastTarget(true);
  button.SetTargetGraphic(&hit);
  UiBuilder::Line(UiBuilder::Stretch("Caption", area), "Privacy Policy", Style().FormSmall.Colored(Style().LinkColor));
  // A fixed width rather than a stretched one: the area is 460 wide in portrait and a whole column
  // in landscape, but the words are the same.
  RectTransform& underline = UiBuilder::Box("Underline", area, {0.5f, 0}, {250, 4}, {0, 14});
  UiBuilder::Fill(underline, Style().LinkColor);
  UiBuilder::Bind(button, controller, [](UIPrivacyController& c) { c.VelmoraPrivacyPolicyURL(); });
}

Button& SubmitButton(RectTransform& area, UIPrivacyController& controller) {
  Button& submit = UiBuilder::MakeButton(area, "Submit", Style().PrimaryColor, 56, controller,
                                         [](UIPrivacyController& c) { c.SubmitPrivacy(); });
  // Submit cannot be pressed on a fresh form. The button reaches the controller through Bind,
  // which is how it can be enabled later.
  submit.SetInteractable(false);
  return submit;
}

// The date row: month across, then day and year side by side, inside `area` (top to bottom).
Fields DateFields(RectTransform& area, const Names& names, UIPrivacyController& controller) {
  Fields fields;
  RectTransform& month = UiBuilder::Area(names.Of(PrivacyScreenPrefabs::kMonthDropdown), area, {0, 1}, {1, 1});
  month.SetPivot({0.5f, 1});
  // Both vertical anchors are at the top, so y is the plain height, while the 0 in x means the
  // full width between the anchors. The pivot at the top makes the field hang down from there.
  month.SetSizeDelta({0, kFieldHeight});
  fields.month = &MonthDropdown(month, controller);
  // Valid only after MonthDropdown has set the caption; this is that same label, not a second one.
  fields.monthText = fields.month->CaptionText();
  // Day ends at 0.42 of the width and year begins at 0.46: in an area 800 wide that is 336 for the
  // day, a gap of 32 and 432 for the year.
  RectTransform& day = UiBuilder::Area(names.Of(PrivacyScreenPrefabs::kDayField), area, {0, 1}, {0.42f, 1});
  day.SetPivot({0.5f, 1});
  day.SetSizeDelta({0, kFieldHeight});
  day.SetAnchoredPosition({0, -(kFieldHeight + ScreenStyle::kButtonGap)});
  fields.day = &NumberField<&UIPrivacyController::DayTextOnValidate>(day, "Day", 2, controller);
  RectTransform& year = UiBuilder::Area(names.Of(PrivacyScreenPrefabs::kYearField), area, {0.46f, 1}, {1, 1});
  year.SetPivot({0.5f, 1});
  year.SetSizeDelta({0, kFieldHeight});
  year.SetAnchoredPosition({0, -(kFieldHeight + ScreenStyle::kButtonGap)});
  fields.year = &NumberField<&UIPrivacyController::YearTextOnValidate>(year, "Year", 4, controller);
  return fields;
}

// A full-canvas layer with its opaque backdrop and a rounded, edged panel of `size`; hands back the panel's face.
RectTransform& Layer(const std::string& name, RectTransform& canvas, Vector2 size, GameObject*& layerObject) {
  RectTransform& layer = UiBuilder::Stretch(name, canvas);
  // As a raycast target, the backdrop catches taps beside the panel before they reach the screens
  // behind it.
  UiBuilder::Fill(layer, Style().FormBackdropColor).SetRaycastTarget(true);
  // The caller needs both objects: the layer to switch the whole form on or off, and the returned
  // face to place the fields on.
  layerObject = &layer.gameObject();
  return UiBuilder::EdgedPanel("Panel", layer, size, "Panel Face");
}

Label& ProductName(RectTransform& area) { return UiBuilder::Text(area, "", Style().DialogTitle); }

void Question(RectTransform& area) { UiBuilder::Text(area, PrivacyScreenPrefabs::kQuestion, Style().FormBody); }

// The two branches must stay parallel: a field added to one needs its twin in the other. Pointers
// are copied unchecked, so a Fields member left unset would reach the controller as null.
void Bind(UIPrivacyController& controller, bool landscape, GameObject& layer, Label& productName, const Fields& f) {
  if (landscape) {
    controller._landscapeContainerGameObject = layer;
    controller._landscapeProductNameText = productName;
    controller._landscapeMonthText = f.monthText;
    controller._landscapeMonthDropdown = f.month;
    controller._landscapeDayInputField = f.day;
    controller._landscapeYearInputField = f.year;
    controller._landscapePersonalDataToggle = f.personalData;
    controller._landscapeSubmitButton = f.submit;
    return;
  }
  controller._portraitContainerGameObject = layer;
  controller._portraitProductNameText = productName;
  controller._portraitMonthText = f.monthText;
  controller._portraitMonthDropdown = f.month;
  controller._portraitDayInputField = f.day;
  controller._portraitYearInputField = f.year;
  controller._portraitPersonalDataToggle = f.personalData;
  controller._portraitSubmitButton = f.submit;
}

// One column, top to bottom, on the 1080 x 1920 portrait canvas.
void BuildPortrait(RectTransform& canvas, UIPrivacyController& controller) {
  const Names names{""};
  GameObject* layer = nullptr;
  constexpr float kWidth = 940;
  constexpr float kInner = kWidth - 2 * ScreenStyle::kPadding;
  RectTransform& face = Layer(std::string(PrivacyScreenPrefabs::kPortraitName), canvas, {kWidth, 1240}, layer);
  // Offsets count down from the panel's top and are set by hand: the name ends at 70 + 120 = 190,
  // the question runs from 215 to 305 and the date starts at 345. A taller part means moving those
  // below it.
  Label& productName = ProductName(UiBuilder::Box("Product Name", face, {0.5f, 1}, {kInner, 120}, {0, -70}));
  Question(UiBuilder::Box("Question", face, {0.5f, 1}, {kInner, 90}, {0, -215}));
  RectTransform& date =
      UiBuilder::Box("Date", face, {0.5f, 1}, {kInner, 2 * kFieldHeight + ScreenStyle::kButtonGap}, {0, -345});
  Fields fields = DateFields(date, names, controller);
  // The date box ends at 345 + 260 plus the button gap, so that gap has to stay under 75 to keep
  // clear of this row.
  RectTransform& consent = UiBuilder::Box("Consent", face, {0.5f, 1}, {kInner, 150}, {0, -680});
  fields.personalData = &ConsentToggle(consent, names, controller);
  PolicyLink(UiBuilder::Box(names.Of(PrivacyScreenPrefabs::kPrivacyPolicyLink), face, {0.5f, 1}, {460, 90}, {0, -860}),
             controller);
  fields.submit = &SubmitButton(UiBuilder::Box(names.Of(PrivacyScreenPrefabs::kSubmitButton), face, {0.5f, 0},
                                               {kInner, ScreenStyle::kButtonHeight}, {0, ScreenStyle::kPadding}),
                                controller);
  // Switching off the layer hides everything beneath it, so the parts need no switching of their
  // own.
  layer->SetActive(false);
  Bind(controller, false, *layer, productName, fields);
}

// Two columns for a wide canvas: who asks on the left, the answers on the right.
void BuildLandscape(RectTransform& canvas, UIPrivacyController& controller) {
  const Names names{std::string(PrivacyScreenPrefabs::kLandscapePrefix)};
  GameObject* layer = nullptr;
  constexpr float kWidth = 1600;
  // Three paddings come off: one at each side and one between the columns. A padding of 60, for
  // instance, would give columns of 710.
  constexpr float kColumn = (kWidth - 3 * ScreenStyle::kPadding) / 2;
  RectTransform& face = Layer(std::string(PrivacyScreenPrefabs::kLandscapeName), canvas, {kWidth, 860}, layer);
  Label& productName =
      ProductName(UiBuilder::Box("Product Name", face, {0, 1}, {kColumn, 200}, {ScreenStyle::kPadding, -120}));
  Question(UiBuilder::Box("Question", face, {0, 1}, {kColumn, 120}, {ScreenStyle::kPadding, -340}));
  PolicyLink(UiBuilder::Box(names.Of(PrivacyScreenPrefabs::kPrivacyPolicyLink), face, {0, 0}, {kColumn, 90},
                            {ScreenStyle::kPadding, ScreenStyle::kPadding + 30}),
             controller);
  // The right column is anchored to the panel's right edge, so its x offsets are negative, whereas
  // the left column's are positive.
  RectTransform& date = UiBuilder::Box("Date", face, {1, 1}, {kColumn, 2 * kFieldHeight + ScreenStyle::kButtonGap},
                                       {-ScreenStyle::kPadding, -ScreenStyle::kPadding});
  Fields fields = DateFields(date, names, controller);
  // The date box above takes the padding, 260 and the button gap, so padding and gap together must
  // stay within 160.
  RectTransform& consent = UiBuilder::Box("Consent", face, {1, 1}, {kColumn, 150}, {-ScreenStyle::kPadding, -420});
  fields.personalData = &ConsentToggle(consent, names, controller);
  fields.submit = &SubmitButton(
      UiBuilder::Box(names.Of(PrivacyScreenPrefabs::kSubmitButton), face, {1, 0}, {kColumn, ScreenStyle::kButtonHeight},
                     {-ScreenStyle::kPadding, ScreenStyle::kPadding}),
      controller);
  layer->SetActive(false);
  Bind(controller, true, *layer, productName, fields);
}

// Walks the tree depth first and tests each descendant, but not the root itself. Names must match
// exactly, and every object with a listed name is marked, however many share it. Nothing looks for
// a component already added, so one pass per canvas is enough.
void MarkNamed(Transform& root, const std::vector<std::string_view>& names) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    Transform* child = root.GetChild(i);
    for (std::string_view name : names)
      if (child->gameObject().Name() == name) child->gameObject().AddComponent<GameObjectDisabledOnUnderAge>();
    MarkNamed(*child, names);
  }
}

}  // namespace

// Both layouts go to the same controller but fill separate members, so neither overwrites the
// other.
void PrivacyScreenPrefabs::Build(RectTransform& canvas, UIPrivacyController& controller) {
  BuildPortrait(canvas, controller);
  BuildLandscape(canvas, controller);
}

// Finds the buttons by name among what is under the canvas at the time of the call, so the menu
// and settings screens must be built first; anything added later stays unmarked.
void PrivacyScreenPrefabs::MarkUnderAge(RectTransform& canvas) {
  // The store's review page and the studio's own pages and stores: none of them is for children.
  MarkNamed(canvas, {MenuScreenPrefabs::kRateButton, SettingsScreenPrefabs::kStudioGamesButton,
                     SettingsScreenPrefabs::kStudioPageButton});
}

}  // namespace game
