// The contact search runs every frame during a song, so a steady frame with
// colliders, overlapping or not, takes nothing from the heap.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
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

}  // namespace engine
