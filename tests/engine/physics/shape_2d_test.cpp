// Overlap of world-space circles and boxes, at and just past their edges, and
// how colliders place their shapes from the transform.
#include "engine/physics/shape_2d.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"

namespace engine {
namespace {

// One row of the overlap table. The name is printed when a check fails, because the rows share a
// single test.
struct OverlapCase {
  const char* name;
  Shape2D a;
  Shape2D b;
  bool overlap;
};

// Box takes a centre and half extents, so Box({0, 0}, {1, 1}) reaches from -1 to 1 and a circle of
// radius 1 at x = 2 exactly touches it. Touching counts as overlap, while a gap of 0.001 does not.
// On the diagonal, circles 1.42 * sqrt 2 = 2.008 apart miss each other, as their radii add up to
// 2.
const OverlapCase kOverlapCases[] = {
    {"circles touching at the edge", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
    {"circles just apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.001f, 0}, 1), false},
    {"circles apart on a diagonal", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.42f, 1.42f}, 1), false},
    {"circle inside circle", Shape2D::Circle({0, 0}, 3), Shape2D::Circle({0.5f, 0}, 0.1f), true},
    {"circle on a box side", Shape2D::Circle({2, 0}, 1), Shape2D::Box({0, 0}, {1, 1}), true},
    {"circle just off a box side", Shape2D::Circle({2.001f, 0}, 1), Shape2D::Box({0, 0}, {1, 1}), false},
    // The bounds overlap near a corner, the shapes do not (0.8 * sqrt 2 > 1).
    {"circle off a box corner", Shape2D::Circle({1.8f, 1.8f}, 1), Shape2D::Box({0, 0}, {1, 1}), false},
    {"circle over a box corner", Shape2D::Circle({1.7f, 1.7f}, 1), Shape2D::Box({0, 0}, {1, 1}), true},
    {"circle inside a box", Shape2D::Circle({0.2f, 0.1f}, 0.1f), Shape2D::Box({0, 0}, {4, 1}), true},
    {"box then circle order", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Circle({0, -2}, 1), true},
    {"boxes sharing an edge", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({2, 0.5f}, {1, 1}), true},
    {"boxes just apart in x", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({2.001f, 0}, {1, 1}), false},
    {"boxes apart in y only", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0.5f, 2.5f}, {1, 1}), false},
    {"box inside box", Shape2D::Box({0, 0}, {5, 5}), Shape2D::Box({1, 1}, {0.5f, 0.5f}), true},
};

TEST(Shape2DTest, OverlapAtAndPastEdges) {
  for (const OverlapCase& c : kOverlapCases) {
    EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.name;
    // Overlap must not depend on argument order; the swapped call also sends each circle and box
    // pair through the other mixed order.
    EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

// WorldShape is read here without stepping the engine, so it has to reflect the transform as it
// stands at the call.
TEST(Shape2DTest, CollidersPlaceShapesByWorldPositionOffsetAndLossyScale) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  GameObject& parent = GameObject::Create("parent");
  parent.transform().SetLocalScale({2, 3, 1});
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& child = GameObject::Create("child", &parent.transform());
  // The parent scales first and then shifts: x = 10 + 2 * 1, y = 0 + 3 * 1.
  child.transform().SetLocalPosition({1, 1, 0});  // world (12, 3)

  auto& circle = child.AddComponent<CircleCollider2D>();
  circle.SetRadius(0.5f);
  circle.SetOffset({1, 0});  // scaled by 2 in x: world centre (14, 3)
  Shape2D c = circle.WorldShape();
  EXPECT_EQ(c.kind, Shape2D::Kind::Circle);
  EXPECT_FLOAT_EQ(c.center.x, 14.0f);
  EXPECT_FLOAT_EQ(c.center.y, 3.0f);
  // Under a scale of (2, 3) a circle stays a circle: 0.5 * 3 = 1.5, not 0.5 * 2.
  EXPECT_FLOAT_EQ(c.radius, 1.5f);  // the larger scale

  auto& box = child.AddComponent<BoxCollider2D>();
  box.SetSize({2, 2});
  // The lossy x scale becomes 2 * -1 = -2. Half of the size 2 is 1, so the half extents must be |1
  // * -2| = 2 and 1 * 3 = 3.
  child.transform().SetLocalScale({-1, 1, 1});  // a mirrored object keeps a positive size
  Shape2D b = box.WorldShape();
  EXPECT_EQ(b.kind, Shape2D::Kind::Box);
  EXPECT_FLOAT_EQ(b.center.x, 12.0f);
  EXPECT_FLOAT_EQ(b.halfExtents.x, 2.0f);
  EXPECT_FLOAT_EQ(b.halfExtents.y, 3.0f);
}

}  // namespace
}  // namespace engine
