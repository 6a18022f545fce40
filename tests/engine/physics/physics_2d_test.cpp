// Trigger contacts through whole engine frames: when they are reported, to
// whom, and what callbacks may do to the objects while contacts are delivered.
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"

namespace engine {
namespace {

// Remembers every contact its object was told about; a test whose objects die
// during the frame passes a counter of its own that outlives them.
class ContactRecorder : public Component {
 public:
  struct Seen {
    Handle<Collider2D> other;
    std::string otherTag;
  };
  ContactRecorder() = default;
  explicit ContactRecorder(int* outsideCount) : _outsideCount(outsideCount) {}
  std::vector<Seen> seen;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    seen.push_back({other, other.gameObject().Tag()});
    if (_outsideCount) ++*_outsideCount;
  }

 private:
  int* _outsideCount = nullptr;
};

// Does something drastic from inside a contact callback; counts its calls in
// the test's own variable, since its object may be freed that frame.
class ContactAction : public Component {
 public:
  enum class Kind { DestroySelf, DestroyOther, SwitchOffOther, DisableOtherCollider };
  ContactAction(Kind kind, int& calls) : _kind(kind), _calls(calls) {}

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    ++_calls;
    switch (_kind) {
      case Kind::DestroySelf: GameObject::Destroy(gameObject()); break;
      case Kind::DestroyOther: GameObject::Destroy(other.gameObject()); break;
      case Kind::SwitchOffOther: other.gameObject().SetActive(false); break;
      case Kind::DisableOtherCollider: other.SetEnabled(false); break;
    }
  }

 private:
  Kind _kind;
  int& _calls;
};

class Physics2DTest : public ::testing::Test {
 protected:
  Engine engine{EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60.0);
  }

  static GameObject& Circle(const char* name, Vector2 at, float radius = 0.5f, bool trigger = true) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    go.AddComponent<ContactRecorder>();
    return go;
  }

  static GameObject& Box(const char* name, Vector2 at, Vector2 size = {2, 1}, bool trigger = false) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& b = go.AddComponent<BoxCollider2D>();
    b.SetSize(size);
    b.SetIsTrigger(trigger);
    go.AddComponent<ContactRecorder>();
    return go;
  }

  static std::size_t Seen(const GameObject& go) { return go.GetComponent<ContactRecorder>()->seen.size(); }
};

TEST_F(Physics2DTest, EnterIsReportedOnceWhileTouchingAndAgainAfterSeparating) {
  GameObject& circle = Circle("circle", {0, 0});
  GameObject& paddle = Box("paddle", {0, 0.9f});
  Step(10);
  EXPECT_EQ(Seen(circle), 1u);
  EXPECT_EQ(Seen(paddle), 1u);

  circle.transform().SetPosition(Vector2{0, -5});
  Step(3);
  EXPECT_EQ(Seen(circle), 1u);

  circle.transform().SetPosition(Vector2{0.5f, 0.5f});
  Step(5);
  EXPECT_EQ(Seen(circle), 2u);
  EXPECT_EQ(Seen(paddle), 2u);
}

TEST_F(Physics2DTest, EveryEnabledComponentOfBothObjectsGetsTheOtherColliderAndItsTag) {
  GameObject& circle = Circle("circle", {0, 0});
  circle.SetTag("Circle");
  auto& second = circle.AddComponent<ContactRecorder>();
  auto& disabled = circle.AddComponent<ContactRecorder>();
  disabled.SetEnabled(false);
  GameObject& paddle = Box("paddle", {0.4f, 0});
  paddle.SetTag("LeftPaddle");

  Step();

  for (ContactRecorder* r : {circle.GetComponent<ContactRecorder>(), &second}) {
    ASSERT_EQ(r->seen.size(), 1u);
    EXPECT_EQ(r->seen[0].other.Get(), paddle.GetComponent<BoxCollider2D>());
    EXPECT_EQ(r->seen[0].otherTag, "LeftPaddle");
  }
  EXPECT_TRUE(disabled.seen.empty());
  auto& paddleSeen = paddle.GetComponent<ContactRecorder>()->seen;
  ASSERT_EQ(paddleSeen.size(), 1u);
  EXPECT_EQ(paddleSeen[0].other.Get(), circle.GetComponent<CircleCollider2D>());
  EXPECT_EQ(paddleSeen[0].otherTag, "Circle");
}

TEST_F(Physics2DTest, SwitchedOffObjectsAndDisabledCollidersTakeNoPart) {
  GameObject& paddle = Box("paddle", {0, 0}, {10, 1});
  GameObject& pooled = Circle("pooled", {-2, 0});
  GameObject& disabled = Circle("disabled", {2, 0});
  pooled.SetActive(false);
  disabled.GetComponent<CircleCollider2D>()->SetEnabled(false);
  Step(2);
  EXPECT_EQ(Seen(paddle), 0u);
  EXPECT_EQ(Seen(disabled), 0u);
  EXPECT_EQ(Physics2D::Instance().ColliderCount(), 1u);

  // Back in play while still overlapping: that is a new contact.
  pooled.SetActive(true);
  disabled.GetComponent<CircleCollider2D>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Seen(pooled), 1u);
  EXPECT_EQ(Seen(disabled), 1u);
  EXPECT_EQ(Seen(paddle), 2u);

  // Off and on again between two frames reports again too.
  pooled.SetActive(false);
  pooled.SetActive(true);
  Step();
  EXPECT_EQ(Seen(pooled), 2u);
}

TEST_F(Physics2DTest, PairsOnOneObjectAndPairsWithoutATriggerAreIgnored) {
  GameObject& twoShapes = Circle("two shapes", {0, 0});
  twoShapes.AddComponent<BoxCollider2D>().SetIsTrigger(true);
  GameObject& solidA = Circle("solid a", {10, 0}, 0.5f, false);
  GameObject& solidB = Box("solid b", {10, 0}, {1, 1}, false);
  Step(2);
  EXPECT_EQ(Seen(twoShapes), 0u);
  EXPECT_EQ(Seen(solidA), 0u);
  EXPECT_EQ(Seen(solidB), 0u);

  solidA.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Seen(solidA), 1u);
  EXPECT_EQ(Seen(solidB), 1u);
}

TEST_F(Physics2DTest, DestroyingItselfInsideTheCallbackStopsFurtherDelivery) {
  int before = 0, actions = 0, after = 0, paddles = 0;
  GameObject& circle = GameObject::Create("circle");
  auto& shape = circle.AddComponent<CircleCollider2D>();
  shape.SetIsTrigger(true);
  shape.SetRadius(1.0f);  // reaches furthest left, so its side of each pair comes first
  circle.AddComponent<ContactRecorder>(&before);
  circle.AddComponent<ContactAction>(ContactAction::Kind::DestroySelf, actions);
  circle.AddComponent<ContactRecorder>(&after);  // after the destroying component
  Box("left", {-0.5f, 0}, {0.5f, 0.5f}).AddComponent<ContactRecorder>(&paddles);
  Box("right", {0.5f, 0}, {0.5f, 0.5f}).AddComponent<ContactRecorder>(&paddles);
  Handle<GameObject> circleHandle(circle);

  Step();
  // The first contact destroys the circle: nothing later touches it, and no
  // paddle hears of a circle that is gone.
  EXPECT_FALSE(circleHandle.Alive());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(paddles, 0);
  Step(3);
  EXPECT_EQ(paddles, 0);
  EXPECT_EQ(Physics2D::Instance().ColliderCount(), 2u);
}

TEST_F(Physics2DTest, CallbacksThatRemoveTheOtherSideSkipItsPendingContacts) {
  const ContactAction::Kind kinds[] = {ContactAction::Kind::DestroyOther, ContactAction::Kind::SwitchOffOther,
                                       ContactAction::Kind::DisableOtherCollider};
  for (ContactAction::Kind kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Two paddles each remove the circle they touch; the circle overlaps both.
    int actions = 0, circleContacts = 0;
    GameObject& first = Box("first", {-0.5f, 0});
    first.AddComponent<ContactAction>(kind, actions);
    GameObject& second = Box("second", {0.5f, 0});
    second.AddComponent<ContactAction>(kind, actions);
    GameObject& circle = GameObject::Create("circle");
    circle.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    circle.AddComponent<ContactRecorder>(&circleContacts);

    Step();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Seen(first) + Seen(second), 1u);
    // The circle heard of neither pair: it was removed by the first paddle's
    // callback, before its own side of either pair was delivered.
    EXPECT_EQ(circleContacts, 0);
    Step(2);
    EXPECT_EQ(actions, 1);
    GameObject::Destroy(first);
    GameObject::Destroy(second);
    if (kind != ContactAction::Kind::DestroyOther) GameObject::Destroy(circle);
    Step();
  }
}

// 300 shapes, some long boxes reaching across many others, in a square field
// and in a tall one with three tracks of circles sharing their x (the sweep
// then runs along y).
struct Layout {
  const char* name;
  float width, height;
  bool tracks;
};

TEST_F(Physics2DTest, SweepFindsTheSamePairsAsTestingEveryPair) {
  for (const Layout& layout : {Layout{"square", 40, 40, false}, Layout{"three tracks", 6, 60, true}}) {
    SCOPED_TRACE(layout.name);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-layout.width / 2, layout.width / 2);
    std::uniform_real_distribution<float> y(-layout.height / 2, layout.height / 2);
    std::uniform_real_distribution<float> extent(0.1f, 3.0f);
    std::vector<Collider2D*> colliders;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
      GameObject& go = GameObject::Create("shape");
      float at = layout.tracks && i % 2 == 0 ? -2.0f + 2.0f * static_cast<float>(i % 3) : x(rng);
      go.transform().SetPosition(Vector2{at, y(rng)});
      Collider2D* c;
      if (i % 2 == 0) {
        auto& circle = go.AddComponent<CircleCollider2D>();
        circle.SetRadius(extent(rng) * 0.3f);
        c = &circle;
      } else {
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize({i % 10 == 1 ? 30.0f : extent(rng), i % 10 == 3 ? 30.0f : extent(rng)});
        c = &box;
      }
      c->SetIsTrigger(i % 3 != 0);  // some solid pairs, which must be skipped
      go.AddComponent<ContactRecorder>();
      colliders.push_back(c);
      objects.push_back(&go);
    }
    std::size_t expectedPairs = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i)
      for (std::size_t j = i + 1; j < colliders.size(); ++j)
        if ((colliders[i]->IsTrigger() || colliders[j]->IsTrigger()) &&
            Shape2D::Overlap(colliders[i]->WorldShape(), colliders[j]->WorldShape()))
          ++expectedPairs;
    ASSERT_GT(expectedPairs, 100u);

    Step();
    std::size_t reported = 0;
    for (Collider2D* c : colliders) reported += Seen(c->gameObject());
    EXPECT_EQ(reported, 2 * expectedPairs);  // each pair tells both objects
    EXPECT_EQ(Physics2D::Instance().TouchingPairCount(), expectedPairs);
    for (GameObject* go : objects) GameObject::Destroy(*go);
    Step();
  }
}

}  // namespace
}  // namespace engine
