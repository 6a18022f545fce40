// Sliders, toggles, text fields and dropdowns driven through pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// Builds each widget by hand from images, labels and rectangles, drives it with mouse, touch, text
// and key input, and checks its value, its visuals and what its listeners heard. The input helpers
// feed the engine and run a frame, so results can be read straight after them; raw Input::Feed
// calls need a Step of their own. Filter is the exception: it is called directly, without an
// engine. Positions are worked out from the canvas centre at screen (270, 480).
class WidgetTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _canvas = &MakeCanvas();
  }
  // Anchors on the parent's corners with no size of its own make the rectangle match its parent
  // and follow it. For the slider's fill, this leaves the anchors alone to decide how much is
  // covered.
  static void Stretch(RectTransform& rt) {
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
  }
  Canvas* _canvas = nullptr;
};

TEST_F(WidgetTest, SliderFollowsPressAndDrag) {
  // 200 wide at the centre: screen x 170..370.
  Image& background = MakeImage(_canvas->transform(), "Slider", {0.0f, 0.0f}, {200.0f, 20.0f});
  auto& slider = background.gameObject().AddComponent<Slider>();
  RectTransform& fillArea = *GameObject::CreateUI("Fill Area", background.rectTransform()).rectTransform();
  Stretch(fillArea);
  Image& fill = MakeImage(fillArea, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f});
  Stretch(*fill.rectTransform());
  RectTransform& handleArea = *GameObject::CreateUI("Handle Area", background.rectTransform()).rectTransform();
  Stretch(handleArea);
  Image& handle = MakeImage(handleArea, "Handle", {0.0f, 0.0f}, {20.0f, 20.0f});
  slider.SetFillRect(fill.rectTransform());
  slider.SetHandleRect(handle.rectTransform());
  slider.SetMaxValue(10.0f);
  // With whole numbers on, a position is scaled to 0..10 and then rounded: x 230 is 60 / 200 = 0.3
  // and gives 3, while x 352 is 0.91 and gives 9.
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  slider.OnValueChanged().AddListener(slider, [&](float v) { heard.push_back(v); });

  TouchBegin(0, {170.0f + 60.0f, 480.0f});  // 30 %
  EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
  TouchMove(0, {170.0f + 182.0f, 470.0f});  // 91 %: rounds to 9; leaving the bar vertically is fine
  EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
  TouchMove(0, {500.0f, 480.0f});  // past the end
  TouchEnd(0, {500.0f, 480.0f});
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  // One entry per change of value: lifting the finger where it already was adds no second 10.
  EXPECT_EQ(heard, (std::vector<float>{3.0f, 9.0f, 10.0f}));
  EXPECT_FLOAT_EQ(handle.rectTransform()->AnchorMin().x, 1.0f);
  EXPECT_FLOAT_EQ(fill.rectTransform()->AnchorMax().x, 1.0f);

  slider.SetValue(2.4f);
  EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
  // The handle's anchor is the rounded value over the range, 2 / 10, and not the 2.4 that was
  // asked for.
  EXPECT_FLOAT_EQ(handle.rectTransform()->AnchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(fill.rectTransform()->AnchorMax().x, 0.2f);

  slider.SetInteractable(false);
  // On an interactable slider this drag would end at 190 / 200 of the bar, so an unchanged 2 shows
  // that the input was ignored.
  TouchDrag(0, {180.0f, 480.0f}, {360.0f, 480.0f}, 3);
  EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
}

TEST_F(WidgetTest, ToggleFlipsAndShowsItsCheckmark) {
  Image& box = MakeImage(_canvas->transform(), "Toggle", {0.0f, 0.0f}, {40.0f, 40.0f});
  auto& toggle = box.gameObject().AddComponent<Toggle>();
  Image& mark = MakeImage(box.transform(), "Checkmark", {0.0f, 0.0f}, {30.0f, 30.0f});
  // The mark lies over the centre of the box, where the clicks go; with this off the ray passes it
  // and meets the box itself.
  mark.SetRaycastTarget(false);
  toggle.SetCheckmark(&mark);
  std::vector<bool> heard;
  toggle.OnValueChanged().AddListener(toggle, [&](bool on) { heard.push_back(on); });

  ASSERT_TRUE(toggle.IsOn());
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_FALSE(toggle.IsOn());
  // The checkmark is hidden by the alpha of its tint; the test does not expect its object or
  // graphic to be switched off.
  EXPECT_FLOAT_EQ(mark.Tint().a, 0.0f);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_FLOAT_EQ(mark.Tint().a, 1.0f);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
  auto& group = GameObject::CreateUI("Group", &_canvas->transform()).AddComponent<ToggleGroup>();
  auto& a = MakeImage(_canvas->transform(), "A", {-100.0f, 0.0f}, {40.0f, 40.0f}).gameObject().AddComponent<Toggle>();
  auto& b = MakeImage(_canvas->transform(), "B", {100.0f, 0.0f}, {40.0f, 40.0f}).gameObject().AddComponent<Toggle>();
  // A new toggle starts on, so b is switched off before the two join the group; otherwise both
  // would enter it on.
  b.SetIsOn(false);
  a.SetGroup(&group);
  b.SetGroup(&group);
  MouseClick(Screen({100.0f, 0.0f}));
  EXPECT_TRUE(b.IsOn());
  EXPECT_FALSE(a.IsOn());
  MouseClick(Screen({100.0f, 0.0f}));  // the one that is on cannot be clicked off
  EXPECT_TRUE(b.IsOn());
  // The same click that was refused above now succeeds and may leave the group with nothing on.
  group.SetAllowSwitchOff(true);
  MouseClick(Screen({100.0f, 0.0f}));
  EXPECT_FALSE(b.IsOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(InputFieldFilterTest, IntegerContentTakesDigitsAndALeadingMinus) {
  using Type = InputField::ContentType;
  struct Case {
    const char* current;
    const char* typed;
    Type type;
    // The most characters that current and the accepted text may have together; 0 means no limit.
    // With "ab" and a limit of 4 there is room for two more, hence "cd".
    int limit;
    // Just the part of typed that gets in, without current: "7" followed by "-1" yields "1", not
    // "71".
    const char* accepted;
  };
  const Case cases[] = {
      {"", "12a3", Type::IntegerNumber, 0, "123"},
      {"", "-4-5", Type::IntegerNumber, 0, "-45"},
      {"7", "-1", Type::IntegerNumber, 0, "1"},  // a minus only as the first character
      {"", "1.5e3", Type::IntegerNumber, 0, "153"},
      {"", "19999", Type::IntegerNumber, 4, "1999"},
      {"ab", "cdé\xE2\x82\xAC", Type::Standard, 4, "cd"},  // the limit counts characters, not bytes
      {"", "é\xE2\x82\xAC!", Type::Standard, 2, "é\xE2\x82\xAC"},
      {"", "a\nb\tc", Type::Standard, 0, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputField::Filter(c.current, c.typed, c.type, c.limit), c.accepted) << c.typed;
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWhileFocused) {
  Image& box = MakeImage(_canvas->transform(), "Year", {0.0f, 0.0f}, {200.0f, 40.0f});
  auto& field = box.gameObject().AddComponent<InputField>();
  Label& text = MakeRect(box.transform(), "Text", {0.0f, 0.0f}, {180.0f, 40.0f}).gameObject().AddComponent<Label>();
  Label& placeholder = MakeRect(box.transform(), "Placeholder", {0.0f, 0.0f}, {180.0f, 40.0f}).gameObject().AddComponent<Label>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  field.SetContentType(InputField::ContentType::IntegerNumber);
  field.SetCharacterLimit(4);
  std::vector<std::string> changes, ends;
  field.OnValueChanged().AddListener(field, [&](const std::string& s) { changes.push_back(s); });
  field.OnEndEdit().AddListener(field, [&](const std::string& s) { ends.push_back(s); });

  // Text that arrives before the field has focus is lost, not kept for later: the first change
  // heard below is "20".
  Input::FeedText("19");
  Step();
  EXPECT_EQ(field.Text(), "");  // not focused yet
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_TRUE(field.IsFocused());
  // The x is filtered out and "20" remains. The next batch then has room for two characters, so
  // "159" adds "15".
  Input::FeedText("2x0");
  Step();
  Input::FeedText("159");
  Step();
  EXPECT_EQ(field.Text(), "2015");  // the limit drops the last digit
  EXPECT_EQ(text.Text(), "2015");
  EXPECT_FALSE(placeholder.Enabled());
  Input::FeedKey(KeyCode::Backspace, true);
  Step();
  Input::FeedKey(KeyCode::Backspace, false);
  EXPECT_EQ(field.Text(), "201");
  Input::FeedKey(KeyCode::Return, true);
  Step();
  Input::FeedKey(KeyCode::Return, false);
  EXPECT_FALSE(field.IsFocused());
  // There is one change per frame of input, not one per character, and the ignored "19" and the
  // Return key add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"20", "2015", "201"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"201"}));

  // Pressing elsewhere also ends an edit.
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_TRUE(field.IsFocused());
  MouseClick(Screen({0.0f, 300.0f}));
  EXPECT_FALSE(field.IsFocused());
  // The second edit changed no text, yet its end is still reported.
  EXPECT_EQ(ends.size(), 2u);

  // Text set from code goes through the content filter too, so the letters are dropped.
  field.SetText("-12ab");
  EXPECT_EQ(field.Text(), "-12");
  field.SetText("");
  EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(WidgetTest, DropdownOpensPicksAndCloses) {
  // 200 x 40 at the centre: its bottom edge is at screen y 460; items hang below, 40 each.
  Image& box = MakeImage(_canvas->transform(), "Month", {0.0f, 0.0f}, {200.0f, 40.0f});
  auto& dropdown = box.gameObject().AddComponent<Dropdown>();
  Label& caption = MakeRect(box.transform(), "Label", {0.0f, 0.0f}, {180.0f, 40.0f}).gameObject().AddComponent<Label>();
  // Keeps the label from catching the click meant for the box beneath it.
  caption.SetRaycastTarget(false);
  dropdown.SetCaptionText(&caption);
  dropdown.SetOptions({"January", "February", "March"});
  caption.SetText("Month");
  std::vector<int> heard;
  dropdown.OnValueChanged().AddListener(dropdown, [&](int v) { heard.push_back(v); });

  MouseClick(Screen({0.0f, 0.0f}));
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.ListObject()->transform().Find("Content")->ChildCount(), 3);
  // Items start at y 460, so the third spans 380 down to 340 and y 360 is its middle.
  MouseClick({270.0f, 460.0f - 100.0f});  // the third item
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(caption.Text(), "March");
  // The list object is already gone after the two frames of the click, not merely hidden.
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

  // A press outside closes it and changes nothing.
  MouseClick(Screen({0.0f, 0.0f}));
  ASSERT_TRUE(dropdown.IsExpanded());
  MouseClick(Screen({0.0f, 400.0f}));
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);

  // The first option can be taken even while it is the value (the caption shows a prompt).
  dropdown.SetValueWithoutNotify(0);
  // The value is now 0 while the caption shows a prompt. Picking item 0 must still set the caption
  // and notify, although the value does not change; the final 0 in heard checks this.
  caption.SetText("Month");
  MouseClick(Screen({0.0f, 0.0f}));
  MouseClick({270.0f, 460.0f - 20.0f});
  EXPECT_EQ(caption.Text(), "January");
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));

  // Left open when the scene goes: the list goes with it.
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_TRUE(dropdown.IsExpanded());
}

TEST_F(WidgetTest, PressedAndDisabledTintsShowOnTheTargetGraphic) {
  Button& button = MakeButton(_canvas->transform(), "Button", {0.0f, 0.0f}, {100.0f, 100.0f});
  Image& image = *button.gameObject().GetComponent<Image>();
  Input::FeedMousePosition(Screen({0.0f, 0.0f}));
  // Press and release are fed separately, since MouseClick would already have released the button
  // before the pressed tint could be read.
  Input::FeedMouseButton(0, true);
  Step();
  EXPECT_EQ(image.Tint(), button.Colors().pressed);
  Input::FeedMouseButton(0, false);
  Step();
  EXPECT_EQ(image.Tint(), button.Colors().normal);
  button.SetInteractable(false);
  // No frame runs after the switch: the disabled tint must be there at once.
  EXPECT_EQ(image.Tint(), button.Colors().disabled);
  int clicks = 0;
  button.OnClick().AddListener(button, [&] { ++clicks; });
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
