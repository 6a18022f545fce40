// A pool built on a template: taking a pooled copy out, playing a frame with it
// and putting it back allocates nothing once the pool has been used once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

using namespace engine;

namespace {

// Checks that a warmed-up pool of template copies can be used again without a heap allocation.
// MakeCircle describes a disc with a halo and a Faller that moves it, and the test parks eight
// copies under a container. Each round moves them to the field, switches them on, runs frames and
// puts them back. One uncounted round comes first, because lists may still grow then.
class Faller : public Component {
 public:
  float _speed = 0;
  Handle<SpriteRenderer> _halo;

 protected:
  // Lowers the circle by _speed on each update, which leaves a trace that the test can read
  // afterwards.
  void Update() override { transform().SetLocalPosition(transform().LocalPosition() - Vector3{0, _speed, 0}); }
};

ObjectTemplate MakeCircle() {
  auto disc = ShapeSprites::Disc(16);
  ObjectTemplate circle({.name = "Circle", .tag = "Circle"});
  auto halo = circle.AddChild(circle.Root(), {.name = "Halo", .localScale = {1.3f, 1.3f, 1}});
  // Both set-up functions hold the disc made above, so no sprite is created per copy.
  circle.Add<SpriteRenderer>(circle.Root(), [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  circle.Add<SpriteRenderer>(halo, [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  circle.Add<Faller>(circle.Root(), [halo](Faller& f, const ObjectTemplate::Instance& copy) {
    f._speed = 0.1f;
    f._halo = copy.Get<SpriteRenderer>(halo);
  });
  return circle;
}

}  // namespace

class TemplateAllocationTest : public EngineTest {};

TEST_F(TemplateAllocationTest, ReusingPooledCopiesAllocatesNothing) {
  ObjectTemplate circle = MakeCircle();
  GameObject& container = GameObject::Create("Circle Container");
  GameObject& field = GameObject::Create("Field");
  std::vector<Handle<GameObject>> pool;
  for (int i = 0; i < 8; ++i) {
    GameObject& member = circle.Instantiate(&container.transform());
    // Members start out parked and switched off, the same state in which useAll leaves them.
    member.SetActive(false);
    pool.emplace_back(member);
  }
  auto useAll = [&] {
    for (auto& member : pool) {
      member->transform().SetParent(&field.transform(), false);
      member->SetActive(true);
    }
    // Frames run while the copies are active, so the cost of updating and drawing them is counted
    // too, not just that of switching.
    Step(2);
    for (auto& member : pool) {
      member->SetActive(false);
      member->transform().SetParent(&container.transform(), false);
    }
    // One more frame with everything parked, so that work put off until after switching off also
    // falls inside the round.
    Step();
  };
  useAll();  // first use: the engine's lists of enabled components grow to the pool's size

  alloc_test::AllocationScope counting;
  for (int round = 0; round < 3; ++round) useAll();
  // Counting stops before the checks, as building the report or a failure message may allocate.
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  // Without this, a pool whose copies never updated would pass with zero allocations.
  EXPECT_LT(pool.front()->transform().LocalPosition().y, 0.0f) << "the copies really ran";
}
