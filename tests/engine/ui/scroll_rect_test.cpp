// Scroll lists: coasting after a fling, the elastic edge and normalized positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

class ScrollRectTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    // A 200 x 200 viewport at the centre (screen y 380..580) over a 1000 high content hung from its top.
    RectTransform& viewport = MakeRect(canvas.transform(), "List", {0.0f, 0.0f}, {200.0f, 200.0f});
    viewport.gameObject().AddComponent<Image>();
    viewport.gameObject().AddComponent<RectMask>();
    _scroll = &viewport.gameObject().AddComponent<ScrollRect>();
    _content = &MakeRect(viewport, "Content", {0.0f, 0.0f}, {0.0f, 1000.0f});
    _content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    _content->SetPivot({0.5f, 1.0f});
    _content->SetAnchoredPosition({0.0f, 0.0f});
    _scroll->SetContent(_content);
    _scroll->SetHorizontal(false);
  }
  // A quick upward swipe: 4 frames of 30 each.
  void Fling() {
    TouchBegin(0, Screen({0.0f, 0.0f}));
    for (int i = 1; i <= 4; ++i) TouchMove(0, Screen({0.0f, 30.0f * static_cast<float>(i)}));
    TouchEnd(0, Screen({0.0f, 120.0f}));
  }
  float Y() const { return _content->AnchoredPosition().y; }

  ScrollRect* _scroll = nullptr;
  RectTransform* _content = nullptr;
};

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDecays) {
  Fling();
  float released = Y();
  std::vector<float> speeds{_scroll->Velocity().y};
  ASSERT_GT(speeds.back(), 0.0f);
  for (int frame = 0; frame < 600 && _scroll->Velocity().y != 0.0f; ++frame) {
    Step();
    speeds.push_back(_scroll->Velocity().y);
  }
  EXPECT_GT(Y(), released + 10.0f);  // it coasted on upward
  EXPECT_EQ(speeds.back(), 0.0f);    // and came to rest
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1]);
  // Each second keeps the deceleration rate's share of the speed.
  EXPECT_NEAR(speeds[61] / speeds[1], _scroll->DecelerationRate(), 0.01f);
  float rest = Y();
  Step(10);
  EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollRectTest, ATouchStopsTheCoasting) {
  Fling();
  ASSERT_GT(_scroll->Velocity().y, 0.0f);
  TouchBegin(1, Screen({0.0f, 0.0f}));
  float held = Y();
  EXPECT_EQ(_scroll->Velocity().y, 0.0f);
  Step(5);
  EXPECT_EQ(Y(), held);
  TouchEnd(1, Screen({0.0f, 0.0f}));
}

TEST_F(ScrollRectTest, ElasticEdgePullsTheContentBack) {
  // Dragging down past the top stretches less than the finger moves, then springs back.
  TouchBegin(0, Screen({0.0f, 0.0f}));
  for (int i = 1; i <= 5; ++i) TouchMove(0, Screen({0.0f, -20.0f * static_cast<float>(i)}));
  float stretched = Y();
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -80.0f);  // the finger moved 80 past the threshold
  TouchEnd(0, Screen({0.0f, -100.0f}));
  Step(120);
  EXPECT_NEAR(Y(), 0.0f, 0.5f);
  EXPECT_EQ(_scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdge) {
  _scroll->SetMovementType(ScrollRect::Movement::Clamped);
  TouchDrag(0, Screen({0.0f, 0.0f}), Screen({0.0f, -150.0f}), 5);
  EXPECT_EQ(Y(), 0.0f);
  _scroll->SetInertia(false);
  // The first move (50) only crosses the drag threshold; the other nine move the content.
  TouchDrag(0, Screen({0.0f, -50.0f}), Screen({0.0f, 450.0f}), 10);
  EXPECT_FLOAT_EQ(Y(), 450.0f);
  TouchDrag(0, Screen({0.0f, -100.0f}), Screen({0.0f, 500.0f}), 4);
  EXPECT_FLOAT_EQ(Y(), 800.0f);  // not 900: 1000 - 200 is the bottom end
}

TEST_F(ScrollRectTest, AListThatGrowsInFromNothingStaysAtItsTop) {
  engine::Transform& list = _scroll->transform();
  list.SetLocalScale({0.0f, 0.0f, 1.0f});
  Step(5);
  for (float scale : {0.2f, 0.6f, 1.0f}) {
    list.SetLocalScale({scale, scale, 1.0f});
    Step(5);
  }
  Step(60);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(_scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  std::vector<float> heard;
  _scroll->OnValueChanged().AddListener(*_scroll, [&](Vector2 p) { heard.push_back(p.y); });
  Step();
  EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
  _scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(Y(), 800.0f);
  _scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 600.0f);
  Step();
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 0.25f);
  _scroll->SetContentPosition({0.0f, 400.0f});
  EXPECT_FLOAT_EQ(_scroll->NormalizedPosition().y, 0.5f);
}

// The bounds a list measured stay good only while nothing moved between its
// content and its viewport: a holder in between that moves moves the content too.
TEST_F(ScrollRectTest, TheBoundsFollowAHolderMovedBetweenTheContentAndTheViewport) {
  RectTransform& holder = MakeRect(*_scroll->rectTransform(), "Holder", {0.0f, 0.0f}, {200.0f, 200.0f});
  _content->SetParent(&holder, false);
  _scroll->SetMovementType(ScrollRect::Movement::Unrestricted);
  Step();
  const float atTop = _scroll->VerticalNormalizedPosition();
  EXPECT_FLOAT_EQ(atTop, 1.0f);
  holder.SetAnchoredPosition({0.0f, 400.0f});
  EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 0.5f);
  holder.SetLocalScale({1.0f, 0.5f, 1.0f});  // 500 high, from 450 down to -50 against the viewport's -100 .. 100
  EXPECT_NEAR(_scroll->VerticalNormalizedPosition(), -50.0f / 300.0f, 1e-5f);
  holder.SetLocalScale({1.0f, 1.0f, 1.0f});
  holder.SetAnchoredPosition({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), atTop);
}

}  // namespace
