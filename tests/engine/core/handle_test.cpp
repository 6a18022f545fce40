/*
 * Checks what a handle reports over the life of its target: alive until the frame in which the
 * target was destroyed ends, then dead for good. Debug builds also stop the program when a dead or
 * empty handle is dereferenced.
 */
#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class Marker : public Component {
 public:
  int value = 42;
};

}  // namespace

class HandleTest : public EngineTest {};

TEST_F(HandleTest, ReadsAsNothingOnceItsObjectIsFreedAndNeverAgainWhenTheSlotIsReused) {
  Marker& marker = GameObject::Create("marked").AddComponent<Marker>();
  Handle<Marker> handle(marker);
  ASSERT_EQ(handle->value, 42);
  GameObject::Destroy(marker.gameObject());
  EXPECT_TRUE(handle.Alive()) << "still there until the end of the frame";
  Step();
  EXPECT_FALSE(handle.Alive());
  GameObject::Create("next").AddComponent<Marker>();  // may take the freed slot
  // Even if the new marker sits at the old address, the old handle must not take it for its own
  // target.
  EXPECT_EQ(handle.Get(), nullptr);
}

#ifndef NDEBUG
TEST_F(HandleTest, DereferencingADeadHandleStopsWithAClearMessage) {
  // This style runs the death test in a freshly started process instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Marker& marker = GameObject::Create("marked").AddComponent<Marker>();
  Handle<Marker> freed(marker);
  GameObject::Destroy(marker.gameObject());
  Step();
  const Handle<Marker> empty;
  EXPECT_DEATH((void)freed->value, "Handle dereferenced while dead .*Marker");
  EXPECT_DEATH((void)(*empty).value, "Handle dereferenced while empty .*Marker");
}
#else
// Keeps the test name in builds with NDEBUG, where it shows as skipped.
TEST_F(HandleTest, DereferencingADeadHandleStopsWithAClearMessage) {
  GTEST_SKIP() << "the check is compiled into debug builds only";
}
#endif
