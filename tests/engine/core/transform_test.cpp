/*
 * Tests how transforms and rectangles derive their place and size from the chain of parents above
 * them. The first tests cover plain transforms: world position, reparenting and sibling order. The
 * parameterised cases check anchor and pivot arithmetic. The later tables change one rectangle in
 * a chain and look at the innermost one, to see whether its size or world stamp reacts. The last
 * test compares point queries with the direct calculation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
// Compares with a small tolerance, because rotating and scaling through a parent leaves rounding
// errors in the floats.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPositionFollowsParentRotationAndScale) {
  Transform& parent = GameObject::Create("p").transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  Transform& child = GameObject::Create("c", &parent).transform();
  child.SetLocalPosition({1, 0, 5});
  // Scale is applied first, then rotation, then translation: (1, 0, 5) becomes (2, 0, 5), a
  // quarter turn makes it (0, 2, 5), and the parent's position moves it to (10, 2, 5).
  ExpectNear(child.Position(), {10, 2, 5});
  EXPECT_FLOAT_EQ(child.RotationZ(), 90.0f);
  ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 5});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  Transform& a = GameObject::Create("a").transform();
  a.SetLocalPosition({5, 5, 0});
  a.SetLocalEulerAngles({0, 0, 30});
  a.SetLocalScale({2, 2, 2});
  Transform& moving = GameObject::Create("m").transform();
  moving.SetLocalPosition({1, 2, 3});

  // With true, the world placement is kept, so the local values must absorb the parent's 30 degree
  // turn and its scale of 2.
  moving.SetParent(&a, true);
  ExpectNear(moving.Position(), {1, 2, 3});
  EXPECT_NEAR(moving.RotationZ(), 0.0f, 1e-4f);
  ExpectNear(moving.LossyScale(), {1, 1, 1});

  moving.SetParent(nullptr, true);
  ExpectNear(moving.Position(), {1, 2, 3});

  moving.SetLocalPosition({1, 0, 0});
  // With false, the local values are kept instead, and the world position follows from the new
  // parent.
  moving.SetParent(&a, false);
  ExpectNear(moving.LocalPosition(), {1, 0, 0});
}

TEST_F(TransformTest, SiblingOrder) {
  Transform& p = GameObject::Create("p").transform();
  Transform& a = GameObject::Create("a", &p).transform();
  Transform& b = GameObject::Create("b", &p).transform();
  Transform& c = GameObject::Create("c", &p).transform();
  // The order starts as a, b, c and goes to c, a, b, then c, b, a, and finally b, c, a.
  c.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &c);
  a.SetAsLastSibling();
  EXPECT_EQ(p.GetChild(2), &a);
  b.SetSiblingIndex(0);
  EXPECT_EQ(b.GetSiblingIndex(), 0);
  EXPECT_EQ(c.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, RefusesToParentUnderOwnChild) {
  Transform& p = GameObject::Create("p").transform();
  Transform& c = GameObject::Create("c", &p).transform();
  // Accepting this would make a loop in the hierarchy, so the call leaves both parent links as
  // they were.
  p.SetParent(&c);
  EXPECT_EQ(p.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &p);
}

// One anchor setup with its expected outcome. The size is the anchor span times the parent size
// plus sizeDelta, and the local rect starts at minus the pivot times that size.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vector2 parentSize;
  Rect expectedRect;        // local rect
  Vector2 expectedLocalPos; // relative to parent pivot (centre)
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectTransformCases : public EngineTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformCases, RectAndPosition) {
  const RectCase& c = GetParam();
  GameObject& root = GameObject::CreateUI("root");
  auto* parent = root.rectTransform();
  parent->SetSizeDelta(c.parentSize);  // centred pivot, point anchors
  auto* r = GameObject::CreateUI("r", parent).rectTransform();
  r->SetAnchors(c.anchorMin, c.anchorMax);
  r->SetPivot(c.pivot);
  r->SetAnchoredPosition(c.anchored);
  r->SetSizeDelta(c.sizeDelta);
  EXPECT_EQ(r->GetRect(), c.expectedRect) << c.name;
  // The local position is the anchor point, measured from the parent's pivot, plus the anchored
  // position. For TopLeftPoint in a 540 by 960 parent, the anchor lies at (-270, 480), and (5, -5)
  // is added to it.
  EXPECT_FLOAT_EQ(r->LocalPosition().x, c.expectedLocalPos.x) << c.name;
  EXPECT_FLOAT_EQ(r->LocalPosition().y, c.expectedLocalPos.y) << c.name;
  // Moving it through the local position lands back on the same anchored position.
  r->SetLocalPosition(r->LocalPosition());
  EXPECT_EQ(r->AnchoredPosition(), c.anchored) << c.name;
}

// In StretchAll the width is 540 - 20 = 520 and the height 960 - 40 = 920, so a centred pivot puts
// the corner at (-260, -460). The names become part of the test names, so they must be unique and
// use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformCases,
    ::testing::Values(
        RectCase{"CentrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {540, 960},
                 {-50, -25, 100, 50}, {10, 20}},
        RectCase{"TopLeftPoint", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {540, 960},
                 {0, -50, 100, 50}, {-270 + 5, 480 - 5}},
        RectCase{"StretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {540, 960},
                 {-260, -460, 520, 920}, {0, 0}},
        RectCase{"StretchAllOnABigCanvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {1080, 1920},
                 {-530, -940, 1060, 1880}, {0, 0}},
        RectCase{"BottomStretch", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {1080, 1920},
                 {-540, 0, 1080, 100}, {0, -960 + 30}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A rectangle's size follows every change above it, however often it was asked for before.
TEST_F(TransformTest, ARectangleFollowsEveryChangeToItselfAndItsParents) {
  // A change to apply to the chain and the size the inner rectangle must have afterwards. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  struct Case {
    const char* name;
    void (*change)(RectTransform& outer, RectTransform& middle, RectTransform& inner, RectTransform& other);
    Vector2 innerSize;
  };
  const Case cases[] = {
      {"the outer rectangle resized",
       [](RectTransform& outer, RectTransform&, RectTransform&, RectTransform&) { outer.SetSizeDelta({400, 200}); },
       {400, 200}},
      {"the middle one anchored to a corner",
       [](RectTransform&, RectTransform& middle, RectTransform&, RectTransform&) {
         // With both anchors at one point the outer size no longer contributes, and sizeDelta is
         // zero, so the middle and inner rectangles shrink to nothing.
         middle.SetAnchors({0, 0}, {0, 0});
       },
       {0, 0}},
      {"the middle one sized on one axis",
       [](RectTransform&, RectTransform& middle, RectTransform&, RectTransform&) {
         // Only the width changes; the height keeps stretching over the outer rectangle's 100.
         middle.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 30);
       },
       {30, 100}},
      {"the inner one moved under another parent",
       [](RectTransform&, RectTransform&, RectTransform& inner, RectTransform& other) {
         // The inner rectangle keeps its stretched anchors and zero sizeDelta, so it takes on the
         // full 60 by 60 of its new parent.
         inner.SetParent(&other, false);
       },
       {60, 60}},
      {"the middle one moved out from under the outer one",
       [](RectTransform&, RectTransform& middle, RectTransform&, RectTransform&) { middle.SetParent(nullptr, false); },
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh engine. Tearing down before setting up keeps the calls paired
    // with those GoogleTest makes around the whole test.
    TearDown();
    SetUp();
    auto& outer = *GameObject::CreateUI("Outer").rectTransform();
    outer.SetSizeDelta({200, 100});
    auto& middle = *GameObject::CreateUI("Middle", &outer).rectTransform();
    middle.SetAnchors({0, 0}, {1, 1});
    middle.SetSizeDelta({0, 0});
    auto& inner = *GameObject::CreateUI("Inner", &middle).rectTransform();
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({0, 0});
    auto& other = *GameObject::CreateUI("Other").rectTransform();
    other.SetSizeDelta({60, 60});
    // Reading the size and rect before the change gives any remembered result a chance to go
    // stale, so the check after the change is a real one.
    ASSERT_EQ(inner.Size(), (Vector2{200, 100}));
    ASSERT_EQ(inner.GetRect(), (Rect{-100, -50, 200, 100}));
    c.change(outer, middle, inner, other);
    EXPECT_EQ(inner.Size(), c.innerSize);
  }
}

}  // namespace

namespace {

// A value worked out from where a transform is holds while its stamp stays: the
// stamp moves with every change to the transform's place and its parents', and
// with nothing else.
TEST_F(TransformTest, TheWorldStampMovesWithEveryChangeOfPlaceAlongTheChain) {
  // A change to apply to the chain and whether the inner transform's stamp must differ afterwards.
  struct Case {
    const char* name;
    void (*change)(RectTransform& outer, RectTransform& middle, RectTransform& inner, RectTransform& other);
    bool moves;
  };
  const Case cases[] = {
      {"the outer one moved",
       [](RectTransform& o, RectTransform&, RectTransform&, RectTransform&) {
         o.SetAnchoredPosition({5, 0});
       },
       true},
      {"the outer one turned",
       [](RectTransform& o, RectTransform&, RectTransform&, RectTransform&) {
         o.SetLocalEulerAngles({0, 0, 10});
       },
       true},
      {"the middle one scaled",
       [](RectTransform&, RectTransform& m, RectTransform&, RectTransform&) {
         m.SetLocalScale({2, 2, 1});
       },
       true},
      {"the middle one resized",
       [](RectTransform&, RectTransform& m, RectTransform&, RectTransform&) {
         // A resize counts as a change of place because children are positioned from their
         // parent's size through their anchors.
         m.SetSizeDelta({10, 10});
       },
       true},
      {"the middle one given its world position",
       [](RectTransform&, RectTransform& m, RectTransform&, RectTransform&) {
         m.SetPosition({1, 2, 3});
       },
       true},
      {"the inner one moved under another parent",
       [](RectTransform&, RectTransform&, RectTransform& i, RectTransform& other) { i.SetParent(&other); }, true},
      {"the inner one's depth changed",
       [](RectTransform&, RectTransform&, RectTransform& i, RectTransform&) {
         // Depth is part of the place too, even though x and y stay the same.
         i.SetLocalPosition(i.LocalPosition() + Vector3{0, 0, 1});
       },
       true},
      {"another rectangle moved",
       [](RectTransform&, RectTransform&, RectTransform&, RectTransform& other) {
         other.SetAnchoredPosition({9, 9});
       },
       false},
      {"the outer one set where it already is",
       [](RectTransform& o, RectTransform&, RectTransform&, RectTransform&) {
         // Writing back the present values must leave the stamp alone, or results that depend on
         // it would be worked out again for nothing.
         o.SetAnchoredPosition(o.AnchoredPosition());
         o.SetLocalScale(o.LocalScale());
         o.SetLocalEulerAngles(o.LocalEulerAngles());
         o.SetSizeDelta(o.SizeDelta());
       },
       false},
      {"the middle one switched off and on",
       [](RectTransform&, RectTransform& m, RectTransform&, RectTransform&) {
         m.gameObject().SetActive(false);
         m.gameObject().SetActive(true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto& outer = *GameObject::CreateUI("Outer").rectTransform();
    auto& middle = *GameObject::CreateUI("Middle", &outer).rectTransform();
    auto& inner = *GameObject::CreateUI("Inner", &middle).rectTransform();
    auto& other = *GameObject::CreateUI("Other").rectTransform();
    // The stamp is only compared for equality; the test assumes no order or step size between two
    // stamps.
    const Transform::WorldStamp before = inner.WorldStampNow();
    c.change(outer, middle, inner, other);
    EXPECT_EQ(inner.WorldStampNow() != before, c.moves);
  }
}

// One world point asked of a chain gives, to the bit, what InverseTransformPoint
// and LossyScale give; a new query after the parent moved follows it.
TEST_F(TransformTest, APointQueryAnswersAsTheWalkUpDoesAndFollowsAMovedParent) {
  Transform& root = GameObject::Create("root").transform();
  // Uneven positions, angles and scales make rounding visible, so a query that did its arithmetic
  // in another order would be likely to give different floats.
  root.SetLocalPosition({10.5f, -3.25f, 4});
  root.SetLocalEulerAngles({0, 0, 33});
  root.SetLocalScale({1.7f, 0.3f, 2});
  auto& panel = *GameObject::CreateUI("Panel", &root).rectTransform();
  panel.SetSizeDelta({123.4f, 56.7f});
  panel.SetAnchoredPosition({7.1f, -2.9f});
  panel.SetLocalEulerAngles({0, 0, -71});
  auto& leaf = *GameObject::CreateUI("Leaf", &panel).rectTransform();
  leaf.SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
  leaf.SetPivot({0.3f, 0.6f});
  leaf.SetLocalScale({0.9f, 1.1f, 1});
  const Vector2 point{13.37f, -1.618f};
  auto expectAsTheWalk = [&](std::uint64_t query) {
    // The casts give the list elements one common type, which the braced list needs for its type
    // to be deduced.
    for (const Transform* t : {&root, static_cast<Transform*>(&panel), static_cast<Transform*>(&leaf)}) {
      const Transform::PointInLocalSpace& answer = t->LocalPointFor(point, query);
      // The reference answer is worked out separately for each transform, at depth zero, as the
      // query takes only x and y.
      const Vector3 walked = t->InverseTransformPoint({point.x, point.y, 0});
      EXPECT_EQ(answer.point, walked.xy()) << t->gameObject().Name();
      EXPECT_EQ(answer.lossyScale, t->LossyScale()) << t->gameObject().Name();
    }
  };
  expectAsTheWalk(Transform::NewPointQuery());
  // Two levels move at once, so in the second round the leaf's answer must pick up changes from
  // both its parent and its grandparent.
  root.SetLocalPosition({-4, 8, 0});
  panel.SetAnchoredPosition({1, 1});
  expectAsTheWalk(Transform::NewPointQuery());
}

}  // namespace
