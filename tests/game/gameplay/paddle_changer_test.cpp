// A paddle changer's sign for every change between two arrangements, on one
// pooled changer reused change after change, and its way through the play
// loop: set up when queued, used and back in its pool at the paddle line.
#include <gtest/gtest.h>

#include "tests/game/gameplay/falling_object_fixture.h"

namespace {

using PaddleStateType = game::PaddleStateType;

struct Sign {
  bool reverser;
  bool arrows;
  float left = 0;
  float right = 0;
};
constexpr Sign kSeparate{false, true, 180, 0};
constexpr Sign kJoin{false, true, 0, 180};
constexpr Sign kSeparateAndSwap{true, true, 180, 0};
constexpr Sign kJoinAndSwap{true, true, 0, 180};
constexpr Sign kSwapOnly{true, false};

}  // namespace

TEST_F(FallingObjectTest, AChangerShowsTheSignOfItsChangeForEveryPairOfArrangements) {
  using enum game::PaddleStateType;
  struct Case {
    PaddleStateType prev;
    PaddleStateType next;
    Sign sign;
  };
  engine::GameObject* member = _pools->GetPooledObject(PoolType::PaddleChanger);
  ASSERT_NE(member, nullptr);
  auto& changer = *member->GetComponent<PaddleChanger>();
  for (const Case& c :
       {Case{NormalTogether, NormalSeparate, kSeparate}, Case{NormalTogether, ReversedTogether, kSwapOnly},
        Case{NormalTogether, ReversedSeparate, kSeparateAndSwap}, Case{NormalSeparate, NormalTogether, kJoin},
        Case{NormalSeparate, ReversedTogether, kJoinAndSwap}, Case{NormalSeparate, ReversedSeparate, kSwapOnly},
        Case{ReversedTogether, NormalTogether, kSwapOnly}, Case{ReversedTogether, NormalSeparate, kSeparateAndSwap},
        Case{ReversedTogether, ReversedSeparate, kSeparate}, Case{ReversedSeparate, NormalTogether, kJoinAndSwap},
        Case{ReversedSeparate, NormalSeparate, kSwapOnly}, Case{ReversedSeparate, ReversedTogether, kJoin}}) {
    SCOPED_TRACE(testing::Message() << engine::EnumNames::Name(c.prev) << " -> " << engine::EnumNames::Name(c.next));
    // What the last change left on the arrows must not show through.
    for (auto* arrow : {changer._leftArrowSpriteRenderer.Get(), changer._rightArrowSpriteRenderer.Get()}) {
      arrow->SetColor({0.3f, 0.3f, 0.3f, 0.5f});
      arrow->transform().SetLocalEulerAngles({0, 0, 45});
    }
    changer.Setup(c.next, c.prev);
    EXPECT_EQ(changer.NewPaddleState(), c.next);
    EXPECT_EQ(changer._reverserGameObject->ActiveSelf(), c.sign.reverser);
    EXPECT_EQ(changer._leftArrowGameObject->ActiveSelf(), c.sign.arrows);
    EXPECT_EQ(changer._rightArrowGameObject->ActiveSelf(), c.sign.arrows);
    if (!c.sign.arrows) continue;
    EXPECT_EQ(changer._leftArrowGameObject->transform().LocalEulerAngles().z, c.sign.left);
    EXPECT_EQ(changer._rightArrowGameObject->transform().LocalEulerAngles().z, c.sign.right);
    EXPECT_EQ(changer._leftArrowSpriteRenderer->GetColor(), engine::Color::White());
    EXPECT_EQ(changer._rightArrowSpriteRenderer->GetColor(), engine::Color::White());
  }
}

TEST_F(FallingObjectTest, AQueuedChangerShowsItsSignAndIsBackInItsPoolOnceUsedAtThePaddleLine) {
  PaddleChanger& changer = QueueChanger(PaddleStateType::ReversedSeparate);
  EXPECT_EQ(changer.NewPaddleState(), PaddleStateType::ReversedSeparate);
  EXPECT_TRUE(changer._reverserGameObject->ActiveSelf()) << "from NormalTogether: separate and swap";
  EXPECT_TRUE(changer._leftArrowGameObject->ActiveSelf());
  StepSeconds(1.0);
  ASSERT_FALSE(_world->ActivePaddleChangers().empty()) << "still above the paddle line";
  StepSeconds(0.5);  // 2.5 units above the spawn point, the paddle line 3.5 below it, at 4.5 units a second
  EXPECT_TRUE(_world->ActivePaddleChangers().empty());
  EXPECT_TRUE(InPool(PoolType::PaddleChanger, changer.gameObject()));
}
