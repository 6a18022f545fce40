// Anchor presets and the pivot change that keeps a rectangle in place.
#include "game/util/rect_transform_extension.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// gtest builds a new fixture for each test, so each one creates its objects in an engine of its
// own, which lives until the test body has ended.
class RectTransformExtensionTest : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};

  static RectTransform& MakeRect(const char* name, engine::Transform* parent = nullptr) {
    return *engine::GameObject::CreateUI(name, parent).rectTransform();
  }

  // Corners are compared index by index, so the same outline with its corners in another order
  // fails. The tolerance absorbs the float rounding that rotation and scale bring in; z is not
  // compared.
  static void ExpectSameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(a[i].x, b[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(a[i].y, b[i].y, 1e-3f) << "corner " << i;
    }
  }
};

TEST_F(RectTransformExtensionTest, PresetsSetBothAnchorsAndNothingElse) {
  struct Case {
    const char* name;
    void (*preset)(RectTransform&);
    Vector2 min, max;
  };
  using R = RectTransformExtension;
  // Each row gives the expected minimum and maximum anchor. Equal values on an axis pin the
  // rectangle to one line, different ones span the parent: TopStretch has y 1 and 1, the top edge,
  // and x 0 to 1, the full width.
  const Case cases[] = {
      {"TopLeft", R::SetTopLeftAnchor, {0, 1}, {0, 1}},
      {"TopCenter", R::SetTopCenterAnchor, {0.5f, 1}, {0.5f, 1}},
      {"TopRight", R::SetTopRightAnchor, {1, 1}, {1, 1}},
      {"TopStretch", R::SetTopStretchAnchor, {0, 1}, {1, 1}},
      {"MiddleLeft", R::SetMiddleLeftAnchor, {0, 0.5f}, {0, 0.5f}},
      {"MiddleCenter", R::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"MiddleRight", R::SetMiddleRightAnchor, {1, 0.5f}, {1, 0.5f}},
      {"MiddleStretch", R::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
      {"BottomLeft", R::SetBottomLeftAnchor, {0, 0}, {0, 0}},
      {"BottomCenter", R::SetBottomCenterAnchor, {0.5f, 0}, {0.5f, 0}},
      {"BottomRight", R::SetBottomRightAnchor, {1, 0}, {1, 0}},
      {"BottomStretch", R::SetBottomStretchAnchor, {0, 0}, {1, 0}},
      {"StretchLeft", R::SetStretchLeftAnchor, {0, 0}, {0, 1}},
      {"StretchCenter", R::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
      {"StretchRight", R::SetStretchRightAnchor, {1, 0}, {1, 1}},
      {"StretchStretch", R::SetStretchStretchAnchor, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    RectTransform& rect = MakeRect(c.name);
    // 0.3 appears in no row of the table, so a preset that leaves one of the two anchors alone is
    // caught.
    rect.SetAnchors({0.3f, 0.3f}, {0.3f, 0.3f});
    rect.SetPivot({0.2f, 0.7f});
    rect.SetAnchoredPosition({3, 4});
    rect.SetSizeDelta({10, 20});
    c.preset(rect);
    EXPECT_EQ(rect.AnchorMin(), c.min) << c.name;
    EXPECT_EQ(rect.AnchorMax(), c.max) << c.name;
    EXPECT_EQ(rect.Pivot(), Vector2(0.2f, 0.7f)) << c.name;
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(3, 4)) << c.name;
    EXPECT_EQ(rect.SizeDelta(), Vector2(10, 20)) << c.name;
  }
}

// The expected shift is the size times the change of pivot, from the centre to the corner: 100 *
// 0.5 = 50 and 50 * 0.5 = 25, which takes (7, 9) to (-43, -16).
TEST_F(RectTransformExtensionTest, SetPivotToTheCornerMovesThePositionByHalfTheSize) {
  RectTransform& rect = MakeRect("panel");
  rect.SetSizeDelta({100, 50});
  rect.SetLocalPosition({7, 9, 0});
  // Taken after size and position are set and before the pivot changes, as the reference for the
  // last check.
  auto corners = rect.GetWorldCorners();

  RectTransformExtension::SetPivot(rect, {0, 0});
  EXPECT_EQ(rect.Pivot(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(rect.LocalPosition().x, 7 - 50.0f);
  EXPECT_FLOAT_EQ(rect.LocalPosition().y, 9 - 25.0f);
  ExpectSameCorners(rect.GetWorldCorners(), corners);
}

TEST_F(RectTransformExtensionTest, SetPivotKeepsTurnedScaledAndStretchedRectanglesInPlace) {
  struct Case {
    const char* name;
    float parentAngle;
    float angle;
    Vector3 scale;
    bool stretched;
  };
  const Case cases[] = {
      {"turned", 0, 90, {1, 1, 1}, false},
      {"turned and scaled", 0, 30, {2, 0.5f, 1}, false},
      {"inside a turned parent", 40, 15, {1.5f, 1, 1}, false},
      {"stretched in its parent", 0, 0, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    RectTransform& parent = MakeRect("parent");
    parent.SetSizeDelta({200, 100});
    parent.SetLocalEulerAngles({0, 0, c.parentAngle});
    RectTransform& rect = MakeRect(c.name, &parent);
    if (c.stretched) {
      RectTransformExtension::SetStretchStretchAnchor(rect);
      rect.SetSizeDelta({-20, -10});
    } else {
      rect.SetSizeDelta({100, 50});
    }
    rect.SetLocalPosition({12, -5, 0});
    rect.SetLocalEulerAngles({0, 0, c.angle});
    rect.SetLocalScale(c.scale);
    // The reference is read once, after the last change of angle and scale, and serves all three
    // pivots.
    auto corners = rect.GetWorldCorners();

    // The pivots are applied one after another to the same rectangle, so the second change starts
    // from (0, 0) and not from the first pivot. An error that adds up over several changes shows
    // here.
    for (Vector2 pivot : {Vector2{0, 0}, Vector2{1, 0.25f}, Vector2{0.5f, 1}}) {
      // ExpectSameCorners reports only a corner index; the trace adds the row it belongs to.
      SCOPED_TRACE(c.name);
      RectTransformExtension::SetPivot(rect, pivot);
      EXPECT_EQ(rect.Pivot(), pivot);
      ExpectSameCorners(rect.GetWorldCorners(), corners);
    }
  }
}

}  // namespace
}  // namespace game
