// Floating texts: DisplayText places a Text member on the canvas where the main
// camera sees a world point and starts its animation; the animation rises,
// grows, fades and hands the member back to the Text pool.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/random.h"
#include "tests/game/services/pool_fixture.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Animation = game::UITextMiscAnimateAndPool::AnimationType;

// Runs the pool controller with a real camera and canvas and a Text pool of one member, so each
// test knows which object it gets and can follow it out of the pool and back.
class FloatingTextTest : public PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    // Ten units back from the plane z = 0, where the world points of the texts lie; hence the
    // depth of 10 in the viewport points the tests convert.
    eye.transform().SetPosition({0, 0, -10});
    _camera = &eye.AddComponent<engine::Camera>();
    _camera->SetFieldOfView(60);
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    _canvas = canvasObject.rectTransform();
    _pools = &StartPools([&](PoolController& p) {
      p._uiCanvasRectTransform = *_canvas;
      p._poolDictionary[PoolType::Text].Amount = 1;  // so a text shown again is the one shown before
    });
    // Gives the canvas a frame to be laid out, as the tests work out their expected places from
    // its size.
    Step();
  }

  // For use only where a text can be shown: it dereferences what FirstTaken finds, which is null
  // when DisplayText was refused.
  GameObject& Show(Vector2 worldPoint, Animation animation, const std::string& text = "+1") {
    _pools->DisplayText(text, 40, {1, 0.5f, 0, 1}, *_canvas, worldPoint, animation);
    return *FirstTaken();
  }
  // The Text member that is out (the one not in the container), nullptr when none.
  GameObject* FirstTaken() {
    for (auto& member : _pools->_poolDictionary[PoolType::Text].PooledGameObjectList)
      if (member->transform().Parent() == _canvas) return member.Get();
    return nullptr;
  }
  // Both halves count: a member that is back under the container but still active, or hidden but
  // still on the canvas, is not yet returned.
  bool InPool(const GameObject& member) {
    return member.transform().Parent() == _pools->_poolDictionary[PoolType::Text].ContainerTransform.Get() &&
           !member.ActiveSelf();
  }
  static engine::Label& LabelOf(GameObject& member) { return *member.GetComponent<engine::Label>(); }
  static game::UITextMiscAnimateAndPool& AnimationOf(GameObject& member) {
    return *member.GetComponent<game::UITextMiscAnimateAndPool>();
  }

  engine::Camera* _camera = nullptr;
  RectTransform* _canvas = nullptr;
  PoolController* _pools = nullptr;
};

TEST_F(FloatingTextTest, ATextIsPlacedWhereTheCameraSeesTheWorldPoint) {
  const Vector2 size = _canvas->Size();
  ASSERT_GT(size.x, 0.0f);
  struct Case {
    const char* name;
    Vector3 viewport;
    Vector2 expected;  // relative to the canvas centre
  };
  // Viewport fractions start at the bottom left and anchored positions at the centre, so 0.25
  // becomes 0.25 - 0.5 = -0.25 of the canvas size.
  const Case cases[] = {
      {"viewport centre", {0.5f, 0.5f, 10}, {0, 0}},
      {"top right corner", {1, 1, 10}, {size.x * 0.5f, size.y * 0.5f}},
      {"a quarter in from the bottom left", {0.25f, 0.25f, 10}, {-size.x * 0.25f, -size.y * 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 world = _camera->ViewportToWorldPoint(c.viewport);
    GameObject& text = Show({world.x, world.y}, Animation::PositionToUp);
    const Vector2 placed = text.rectTransform()->AnchoredPosition();
    EXPECT_NEAR(placed.x, c.expected.x, 0.01f);
    EXPECT_NEAR(placed.y, c.expected.y, 0.01f);
    // Frees the only member, so that the next case can take it.
    _pools->ReturnAllPooledObjects(PoolType::Text);
  }
}

TEST_F(FloatingTextTest, TheTextIsDressedAsAskedAndShownUnderTheGivenParent) {
  GameObject& first = Show({0, 0}, Animation::PositionToUp);
  // A rise of this kind lasts one second, so the member goes back with a scale of 1.1 and no
  // opacity left; showing it again has to undo both.
  StepSeconds(1.2);  // it grew to 1.1 and faded out, and went back
  ASSERT_TRUE(InPool(first));
  _canvas->SetLocalScale({0.5f, 0.5f, 1});  // a scaled canvas must not bend the text's own scale

  _pools->DisplayText("<b>Perfect</b>", 52, {0.2f, 0.9f, 0.3f, 0.8f}, *_canvas, {0, 0}, Animation::PositionToUp);
  GameObject* again = FirstTaken();
  ASSERT_EQ(again, &first);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(LabelOf(*again).Text(), "<b>Perfect</b>");
  EXPECT_FLOAT_EQ(LabelOf(*again).FontSize(), 52.0f);
  // No frame has run since DisplayText, so the fade has not yet touched the opacity of 0.8.
  EXPECT_EQ(LabelOf(*again).GetColor(), (engine::Color{0.2f, 0.9f, 0.3f, 0.8f}));
  // Had the member kept its world scale on moving under the canvas at 0.5, its local scale would
  // now be 2.
  EXPECT_FLOAT_EQ(again->transform().LocalScale().x, 1.0f);
  EXPECT_TRUE(AnimationOf(*again).Animating());
}

TEST_F(FloatingTextTest, EachAnimationEndsWhereItShouldAndGoesBackToThePool) {
  struct Case {
    const char* name;
    Animation animation;
    Vector2 start;
    double seconds;
    bool randomX;  // x ends anywhere in [-30, 30]
    float endY;
  };
  const Vector3 low = _camera->ViewportToWorldPoint({0.5f, 0.2f, 10});
  const Vector3 high = _camera->ViewportToWorldPoint({0.7f, 0.9f, 10});
  // The viewport points as canvas positions: a height of 0.2 lies 0.3 of the canvas below the
  // centre, and {0.7, 0.9} lies 0.2 to the right and 0.4 above.
  const Vector2 lowStart{0, _canvas->Size().y * (0.2f - 0.5f)};
  const Vector2 highStart{_canvas->Size().x * 0.2f, _canvas->Size().y * 0.4f};
  // The plain rise ends 30 above its start, while the random one ends at height 30 from the centre
  // wherever it began; the low and high starts tell the two rules apart.
  const Case cases[] = {
      {"rise from low", Animation::PositionToUp, {low.x, low.y}, 1.0, false, lowStart.y + 30},
      {"rise from high", Animation::PositionToUp, {high.x, high.y}, 1.0, false, highStart.y + 30},
      {"random rise from low", Animation::PositionToRandomUp, {low.x, low.y}, 0.5, true, 30},
      {"random rise from high", Animation::PositionToRandomUp, {high.x, high.y}, 0.5, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& text = Show(c.start, c.animation);
    const float startX = text.rectTransform()->AnchoredPosition().x;
    // Three looks around the end: three frames before it the text must still be out, one frame
    // before it the values are read while the member is still on the canvas, and two frames after
    // it the member must be back. The tolerances below cover the one frame still to run.
    StepSeconds(c.seconds - 3 * Frame);
    ASSERT_FALSE(InPool(text)) << "still out just before its time";
    Step(2);
    const Vector2 end = text.rectTransform()->AnchoredPosition();
    if (c.randomX) {
      EXPECT_GE(end.x, -30.0f);
      EXPECT_LE(end.x, 30.0f);
    } else {
      EXPECT_NEAR(end.x, startX, 0.01f);
    }
    EXPECT_NEAR(end.y, c.endY, 0.5f);
    EXPECT_NEAR(text.transform().LocalScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(LabelOf(text).Alpha(), 0.0f, 0.05f);
    Step(3);
    EXPECT_TRUE(InPool(text)) << "back in the pool after its time";
  }
}

TEST_F(FloatingTextTest, RandomRisesEndAtDifferentPlacesAcrossTheSpread) {
  // Each starts at the far end of the range, so the first rise already replaces both.
  float lowest = 30.0f;
  float highest = -30.0f;
  for (int i = 0; i < 12; ++i) {
    GameObject& text = Show({0, 0}, Animation::PositionToRandomUp);
    StepSeconds(0.5 - 2 * Frame);  // still on the canvas, all but there
    lowest = std::min(lowest, text.rectTransform()->AnchoredPosition().x);
    highest = std::max(highest, text.rectTransform()->AnchoredPosition().x);
    Step(4);
    ASSERT_TRUE(InPool(text));
  }
  // Asks only for ends on both sides of the centre, not for an even spread.
  EXPECT_LT(lowest, -5.0f);
  EXPECT_GT(highest, 5.0f);
}

TEST_F(FloatingTextTest, ReturningAllTextsStopsTheirAnimationsFirst) {
  GameObject& text = Show({0, 0}, Animation::PositionToUp);
  StepSeconds(0.5);
  game::UITextMiscAnimateAndPool& animation = AnimationOf(text);
  ASSERT_TRUE(animation.Animating());

  _pools->ReturnAllPooledObjects(PoolType::Text);
  EXPECT_FALSE(animation.Animating());
  EXPECT_TRUE(InPool(text));
  const float heldY = text.rectTransform()->AnchoredPosition().y;
  // The rise had half a second left, so a routine still running would move the text within this
  // time.
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(text.rectTransform()->AnchoredPosition().y, heldY) << "nothing moves it after the stop";
}

TEST_F(FloatingTextTest, AStoppedTextStaysWhereItIs) {
  GameObject& text = Show({0, 0}, Animation::PositionToUp);
  StepSeconds(0.3);
  AnimationOf(text).StopAnimation();
  const Vector2 held = text.rectTransform()->AnchoredPosition();
  // 0.3 and 1.5 seconds together are well past the one second of the rise, so a routine still
  // alive would have handed the text back by now.
  StepSeconds(1.5);
  EXPECT_FALSE(InPool(text)) << "only the pool takes it back";
  EXPECT_FLOAT_EQ(text.rectTransform()->AnchoredPosition().y, held.y);
}

TEST_F(FloatingTextTest, ATextTakenAgainMidwayRunsItsNewAnimationInFull) {
  GameObject& text = Show({0, 0}, Animation::PositionToUp);
  StepSeconds(0.5);
  _pools->ReturnPooledObject(PoolType::Text, text);  // straight back, without stopping
  GameObject& again = Show({0, 0}, Animation::PositionToUp);
  ASSERT_EQ(&again, &text);
  // The first show began 1.2 seconds ago and the second 0.7, so an old routine left running would
  // have ended the text already; 0.4 more brings the new one to 1.1, past its end.
  StepSeconds(0.7);
  EXPECT_FALSE(InPool(again)) << "the old routine's time does not count for the new one";
  EXPECT_GT(LabelOf(again).Alpha(), 0.0f) << "the old fade does not finish the new one";
  StepSeconds(0.4);
  EXPECT_TRUE(InPool(again));
}

TEST_F(FloatingTextTest, ATextThatCannotBeShownIsReportedAndLeavesThePoolAlone) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    engine::LogType type;
    const char* message;
  };
  GameObject* shown = nullptr;
  // The preparations read _camera and _pools when they are called, not when this table is built,
  // so they reach the objects of the latest SetUp.
  const Case cases[] = {
      {"no main camera", [&] { _camera->gameObject().SetActive(false); }, engine::LogType::Error,
       "the text '+2' cannot be placed"},
      {"no free text in a pool that may not grow",
       [&] {
         // With the only member out and growth forbidden, the next request finds nothing to take.
         _pools->_poolDictionary[PoolType::Text].CanGrow = false;
         shown = &Show({0, 0}, Animation::PositionToUp, "+1");
       },
       engine::LogType::Warning, "the Text pool has no free member; the text '+2' is not shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so that the hidden camera of one does not decide the next;
    // shown is cleared because it pointed into the old pool.
    TearDown();
    SetUp();
    shown = nullptr;
    c.prepare();
    // Called directly and not through Show, which needs a text to have come out.
    _pools->DisplayText("+2", 40, {1, 1, 1, 1}, *_canvas, {0, 0}, Animation::PositionToUp);
    EXPECT_TRUE(Logged(c.type, c.message));
    EXPECT_EQ(FirstTaken(), shown) << "no other text is out";
    if (shown) {
      EXPECT_EQ(LabelOf(*shown).Text(), "+1") << "the text already shown is untouched";
    }
    EXPECT_EQ(_pools->_poolDictionary[PoolType::Text].PooledGameObjectList.size(), 1u);
  }
}
