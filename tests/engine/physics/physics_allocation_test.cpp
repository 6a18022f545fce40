// The contact search runs every frame during a song, so a steady frame with
// colliders, overlapping or not, takes nothing from the heap; nor does a frame
// that reports new contacts, as when a paddle catches a circle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "tests/support/allocation/counting_allocator.h"

namespace engine {

TEST(PhysicsAllocationTest, ASteadyFrameWithCollidersAllocatesNothing) {
  Engine engine(EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
  for (int i = 0; i < 40; ++i) {
    GameObject& circle = GameObject::Create("Circle");
    circle.transform().SetPosition({static_cast<float>(i % 8) * 0.6f, static_cast<float>(i / 8) * 0.6f, 0});
    circle.AddComponent<CircleCollider2D>().SetIsTrigger(true);
  }
  GameObject::Create("Paddle").AddComponent<BoxCollider2D>().SetIsTrigger(true);
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);

  alloc_test::AllocationScope counting;
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
  EXPECT_EQ(counting.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  engine.Shutdown();
}

namespace {

class Catcher : public Component {
 public:
  int contacts = 0;

 protected:
  void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
};

}  // namespace

TEST(PhysicsAllocationTest, ReportingNewContactsAllocatesNothing) {
  Engine engine(EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
  for (int i = 0; i < 8; ++i) {
    GameObject& circle = GameObject::Create("Circle");
    circle.transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 0});
    circle.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    circle.AddComponent<Catcher>();
  }
  GameObject& paddle = GameObject::Create("Paddle");
  paddle.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  Catcher& paddleContacts = paddle.AddComponent<Catcher>();
  engine.Step(1.0 / 60.0);  // the first contact sizes the lists

  alloc_test::AllocationScope counting;
  // From one circle to the next, a new contact every other frame.
  for (int i = 1; i < 8; ++i) {
    paddle.transform().SetPosition({static_cast<float>(i) * 2.0f - 1.0f, 5, 0});
    engine.Step(1.0 / 60.0);
    paddle.transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 0});
    engine.Step(1.0 / 60.0);
  }
  EXPECT_EQ(counting.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(paddleContacts.contacts, 8);
  engine.Shutdown();
}

// Pooled circles wait switched off; more of them in play than ever before must not grow the lists.
TEST(PhysicsAllocationTest, SwitchingOnMoreCollidersThanEverBeforeAllocatesNothing) {
  Engine engine(EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
  std::vector<GameObject*> pooled;
  for (int i = 0; i < 40; ++i) {
    GameObject& circle = GameObject::Create("Circle");
    circle.transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 0});
    circle.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    circle.SetActive(false);
    pooled.push_back(&circle);
  }
  engine.Step(1.0 / 60.0);

  alloc_test::AllocationScope counting;
  for (GameObject* circle : pooled) {
    circle->SetActive(true);
    engine.Step(1.0 / 60.0);
  }
  EXPECT_EQ(counting.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(Physics2D::Instance().ColliderCount(), pooled.size());
  engine.Shutdown();
}

}  // namespace engine
