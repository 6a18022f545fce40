// The vertical layout group and the content size fitter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// A child's rectangle in its parent's space, measured from the parent's top-left
// corner: x to the right, y downward.
Rect FromTopLeft(const RectTransform& child) {
  auto* parent = dynamic_cast<const RectTransform*>(child.Parent());
  Rect outer = parent->GetRect();
  auto corners = child.GetWorldCorners();
  Vector2 topLeft = parent->InverseTransformPoint(corners[1]).xy();
  Vector2 bottomRight = parent->InverseTransformPoint(corners[3]).xy();
  return {topLeft.x - outer.x, outer.y + outer.height - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

class LayoutTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _canvas = &MakeCanvas();
    _panel = &MakeRect(_canvas->transform(), "Panel", {0.0f, 0.0f}, {200.0f, 300.0f});
    _group = &_panel->gameObject().AddComponent<VerticalLayoutGroup>();
    _group->SetPadding({10.0f, 20.0f, 15.0f, 5.0f});
    _group->SetSpacing(5.0f);
  }
  Canvas* _canvas = nullptr;
  RectTransform* _panel = nullptr;
  VerticalLayoutGroup* _group = nullptr;
};

TEST_F(LayoutTest, StacksChildrenWithPaddingAndSpacing) {
  _group->SetChildControlSize(false, false);
  _group->SetChildForceExpand(false, false);
  RectTransform& a = MakeRect(*_panel, "A", {0.0f, 0.0f}, {50.0f, 40.0f});
  RectTransform& b = MakeRect(*_panel, "B", {0.0f, 0.0f}, {80.0f, 60.0f});
  RectTransform& off = MakeRect(*_panel, "Off", {0.0f, 0.0f}, {10.0f, 10.0f});
  off.gameObject().SetActive(false);
  RectTransform& c = MakeRect(*_panel, "C", {0.0f, 0.0f}, {30.0f, 20.0f});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*_panel);
  EXPECT_EQ(FromTopLeft(a), (Rect{10.0f, 15.0f, 50.0f, 40.0f}));
  EXPECT_EQ(FromTopLeft(b), (Rect{10.0f, 60.0f, 80.0f, 60.0f}));
  EXPECT_EQ(FromTopLeft(c), (Rect{10.0f, 125.0f, 30.0f, 20.0f}));  // the inactive child takes no room

  // Centred: across in the inner width (170), down in the inner height (280, content 130).
  _group->SetChildAlignment(VerticalLayoutGroup::Alignment::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*_panel);
  EXPECT_EQ(FromTopLeft(a), (Rect{10.0f + 60.0f, 15.0f + 75.0f, 50.0f, 40.0f}));
  EXPECT_FLOAT_EQ(_group->PreferredHeight(), 15.0f + 40.0f + 5.0f + 60.0f + 5.0f + 20.0f + 5.0f);
  EXPECT_FLOAT_EQ(_group->PreferredWidth(), 10.0f + 80.0f + 20.0f);
}

TEST_F(LayoutTest, ControlledChildrenTakeTheirPreferredSizesAndShareTheRest) {
  // Labels of one and two lines: 25 and 50 high at font size 20.
  auto label = [&](const char* name, const char* text) -> RectTransform& {
    RectTransform& rt = MakeRect(*_panel, name, {0.0f, 0.0f}, {0.0f, 0.0f});
    Label& l = rt.gameObject().AddComponent<Label>();
    l.SetFontSize(20.0f);
    l.SetWordWrap(false);
    l.SetText(text);
    return rt;
  };
  RectTransform& one = label("One", "abc");
  RectTransform& two = label("Two", "a\nb");
  _group->SetChildControlSize(true, true);
  _group->SetChildForceExpand(false, false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*_panel);
  EXPECT_EQ(FromTopLeft(one), (Rect{10.0f, 15.0f, 30.0f, 25.0f}));
  EXPECT_EQ(FromTopLeft(two), (Rect{10.0f, 45.0f, 10.0f, 50.0f}));

  // Expanding: the full inner width, and the spare 200 of height split in two.
  _group->SetChildForceExpand(true, true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*_panel);
  EXPECT_EQ(FromTopLeft(one), (Rect{10.0f, 15.0f, 170.0f, 125.0f}));
  EXPECT_EQ(FromTopLeft(two), (Rect{10.0f, 145.0f, 170.0f, 150.0f}));
}

TEST_F(LayoutTest, SizeFitterWrapsTheGroupAroundItsChildren) {
  // A debug-overlay corner: padding 2, spacing 1, stretched children, sized to fit.
  _group->SetPadding({2.0f, 2.0f, 2.0f, 2.0f});
  _group->SetSpacing(1.0f);
  auto& fitter = _panel->gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (const char* text : {"fps 60", "a longer line"}) {
    Label& l = MakeRect(*_panel, text, {0.0f, 0.0f}, {0.0f, 0.0f}).gameObject().AddComponent<Label>();
    l.SetFontSize(8.0f);  // 4 px a character, lines 10 apart
    l.SetWordWrap(false);
    l.SetText(text);
  }
  Step();  // the canvas lays itself out every frame
  EXPECT_EQ(_panel->Size(), (Vector2{2.0f + 13.0f * 4.0f + 2.0f, 2.0f + 10.0f + 1.0f + 10.0f + 2.0f}));
  EXPECT_EQ(FromTopLeft(*dynamic_cast<RectTransform*>(_panel->GetChild(1))), (Rect{2.0f, 13.0f, 52.0f, 10.0f}));
}

}  // namespace

namespace {

// The canvas keeps the objects it lays out from frame to frame: what changes
// in the tree below must be laid out (or left alone) from the next frame on.
TEST_F(LayoutTest, TheCanvasLaysOutWhatChangedBelowItSinceTheLastFrame) {
  _group->SetChildControlSize(false, false);
  _group->SetChildForceExpand(false, false);
  RectTransform& a = MakeRect(*_panel, "A", {0.0f, 0.0f}, {50.0f, 40.0f});
  Step();
  ASSERT_EQ(FromTopLeft(a), (Rect{10.0f, 15.0f, 50.0f, 40.0f}));

  RectTransform& b = MakeRect(*_panel, "B", {0.0f, 0.0f}, {80.0f, 60.0f});
  Step();
  EXPECT_EQ(FromTopLeft(b), (Rect{10.0f, 60.0f, 80.0f, 60.0f})) << "a child added";

  _group->SetEnabled(false);
  RectTransform& c = MakeRect(*_panel, "C", {0.0f, 0.0f}, {30.0f, 20.0f});
  Step();
  EXPECT_EQ(FromTopLeft(c), (Rect{85.0f, 140.0f, 30.0f, 20.0f})) << "the group off: the child stays where it was put";
  _group->SetEnabled(true);
  Step();
  EXPECT_EQ(FromTopLeft(c), (Rect{10.0f, 125.0f, 30.0f, 20.0f})) << "the group back on";

  // A second panel with a group of its own, made away from the canvas and moved in.
  RectTransform& outside = *GameObject::CreateUI("Outside").rectTransform();
  RectTransform& inner = MakeRect(outside, "Inner", {0.0f, 0.0f}, {200.0f, 300.0f});
  auto& innerGroup = inner.gameObject().AddComponent<VerticalLayoutGroup>();
  innerGroup.SetChildControlSize(false, false);
  innerGroup.SetChildForceExpand(false, false);
  RectTransform& d = MakeRect(inner, "D", {0.0f, 0.0f}, {30.0f, 20.0f});
  Step();
  inner.SetParent(&_canvas->transform(), false);
  Step();
  EXPECT_EQ(FromTopLeft(d), (Rect{0.0f, 0.0f, 30.0f, 20.0f})) << "a group moved in under the canvas";
}

}  // namespace
