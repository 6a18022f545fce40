// The paging snap scroll: the whole-unit page layout, swipes that turn a page
// and releases that snap to the nearest, the last page and its buttons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/widgets/ui_scroll_rect_snap_scroll.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Vector2;

// Builds a viewport holding a content object with equal pages, a scroll rect and the snap
// component, then checks where pages and content come to rest. Page positions are positions of the
// content, so they have the opposite sign to the pages' own: the page at -301 is shown with the
// content at 301. Tests turn pages by a simulated drag or by a direct call, then step long enough
// for the content to settle. `_content` belongs to the list made last, so a swipe must follow the
// `Make` of its own list.
class SnapScrollTest : public EngineTest {
 protected:
  // A viewport of `width` x 200 with `pages` pages, scrolling `horizontal`ly (or both ways).
  game::UIScrollRectSnapScroll& Make(int pages, float width = 301, bool horizontal = true, bool vertical = false,
                                     bool withButtons = false) {
    // Lasts until `Make` returns, so the pages, scroll settings and buttons are all assigned
    // within it. Tests read the finished layout straight after the call, without a step.
    engine::DeferAwakeScope asSceneBuilding;
    engine::RectTransform& viewport = *engine::GameObject::CreateUI("Viewport").rectTransform();
    viewport.SetSizeDelta({width, 200});
    _content = engine::GameObject::CreateUI("Content", &viewport).rectTransform();
    for (int i = 0; i < pages; ++i)
      engine::GameObject::CreateUI("Page", _content).rectTransform()->SetSizeDelta({width, 200});
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetContent(_content);
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(vertical);
    // Without bounds or inertia the scroll rect does not move the content after a release, which
    // leaves that to the snapping.
    scroll.SetMovementType(engine::ScrollRect::Movement::Unrestricted);
    scroll.SetInertia(false);
    auto& snap = viewport.gameObject().AddComponent<game::UIScrollRectSnapScroll>();
    // The buttons hang under the viewport, not the content, whose children are the pages.
    if (withButtons)
      for (bool next : {false, true}) {
        engine::GameObject& button = engine::GameObject::CreateUI(next ? "Next" : "Previous", &viewport);
        auto& image = engine::GameObject::CreateUI("Arrow", &button.transform()).AddComponent<engine::Image>();
        (next ? snap._nextPageButton : snap._previousPageButton) = button.AddComponent<engine::Button>();
        (next ? snap._nextPageButtonChildImage : snap._previousPageButtonChildImage) = image;
      }
    return snap;
  }
  // A drag of the content by `moved` units along x, released at once.
  void Swipe(game::UIScrollRectSnapScroll& snap, float moved) {
    engine::PointerEventData press;
    snap.OnBeginDrag(press);
    snap.OnDrag(press);
    // The events all carry the same position, so the content is moved by hand. This must come
    // before the end of the drag, where the distance is judged; no frame runs in between, so the
    // swipe counts as quick.
    _content->SetAnchoredPosition(_content->AnchoredPosition() + Vector2{moved, 0});
    snap.OnEndDrag(press);
  }

  engine::RectTransform* _content = nullptr;
  testsupport::LogCapture _log;
};

TEST_F(SnapScrollTest, AViewportOf301UnitsLaysThreePagesOutOnWholeUnits) {
  game::UIScrollRectSnapScroll& snap = Make(3);
  EXPECT_EQ(_content->SizeDelta(), (Vector2{903, 0}));
  std::vector<float> pageX;
  for (int i = 0; i < 3; ++i)
    pageX.push_back(static_cast<engine::RectTransform*>(_content->GetChild(i))->AnchoredPosition().x);
  EXPECT_EQ(pageX, (std::vector<float>{-301, 0, 301}));
  EXPECT_EQ(snap.PagePositions(), (std::vector<Vector2>{{301, 0}, {0, 0}, {-301, 0}}));
  // The longest move that can count as a swipe is tied to the page width.
  EXPECT_EQ(snap.FastSwipeThresholdMaxLimit(), 301);
  // Laid out at 451 (903 / 2), then snapping to the first page.
  EXPECT_EQ(_content->AnchoredPosition(), (Vector2{451, 0}));
  Step(120);
  EXPECT_EQ(_content->AnchoredPosition(), (Vector2{301, 0}));
  EXPECT_FALSE(snap.Lerping());
}

struct SwipeCase {
  const char* name;
  float moved;  // content units along x; negative is a swipe to the left
  int pageAfter;
};

TEST_F(SnapScrollTest, OnlyAShortQuickSwipeTurnsAPage) {
  // Each case starts on page 1, with the content at 151. The 5-unit moves are where the two rules
  // part, as the nearest page would still be 1. A move of -450 ends at -299, which is 149 from
  // page 2 (-150) and 152 from page 3 (-451), so it goes on by one page only.
  const SwipeCase cases[] = {
      {"5 units left turns to the next page", -5, 2},
      {"5 units right turns back", 5, 0},
      {"3 units is too short: the nearest page", -3, 1},
      {"a whole page is too far: the nearest page", -301, 2},
      {"two thirds of a page, quickly: the next page", -200, 2},
      {"a page and a half: the nearest page", -450, 2},
  };
  for (const SwipeCase& c : cases) {
    game::UIScrollRectSnapScroll& snap = Make(4);
    snap.LerpToPage(1);
    // Lets the content reach page 1, so that the swipe is measured from its exact position.
    Step(120);
    Swipe(snap, c.moved);
    // The page is chosen at the release; the content only travels there during the frames that
    // follow.
    EXPECT_EQ(snap.CurrentPage(), c.pageAfter) << c.name;
    Step(120);
    EXPECT_EQ(_content->AnchoredPosition(), snap.PagePositions()[static_cast<std::size_t>(c.pageAfter)]) << c.name;
  }
}

TEST_F(SnapScrollTest, TheLastPageOfFourDisablesTheNextButtonAndFadesItsImage) {
  game::UIScrollRectSnapScroll& snap = Make(4, 301, true, false, true);
  Step();
  EXPECT_FALSE(snap._previousPageButton.Get()->Interactable());
  snap.LastPage();
  Step();
  EXPECT_EQ(snap.CurrentPage(), 3);
  EXPECT_TRUE(snap.OnLastPage());
  EXPECT_FALSE(snap._nextPageButton.Get()->Interactable());
  EXPECT_TRUE(snap._previousPageButton.Get()->Interactable());
  EXPECT_FLOAT_EQ(snap._nextPageButtonChildImage.Get()->GetColor().a, 0.6f);
  EXPECT_FLOAT_EQ(snap._previousPageButtonChildImage.Get()->GetColor().a, 1.0f);
}

TEST_F(SnapScrollTest, AListScrollingBothWaysOrNeitherPagesHorizontally) {
  for (bool both : {true, false}) {
    game::UIScrollRectSnapScroll& snap = Make(2, 301, both, both);
    EXPECT_TRUE(snap.Horizontal()) << both;
    // The numbers fit halves cut to whole units: the content is 602 wide, half of it 301, and half
    // a page is 150. The pages then lie at -151 and 150, and the content positions are their
    // negatives.
    EXPECT_EQ(snap.PagePositions(), (std::vector<Vector2>{{151, 0}, {-150, 0}})) << both;
  }
}

TEST_F(SnapScrollTest, AVerticalListPagesDownwards) {
  game::UIScrollRectSnapScroll& snap = Make(3, 301, false, true);
  EXPECT_FALSE(snap.Horizontal());
  // The first page lies at the top, so the content sits lowest for it and rises by the page height
  // of 200 with each turn.
  EXPECT_EQ(snap.PagePositions(), (std::vector<Vector2>{{0, -200}, {0, 0}, {0, 200}}));
}

}  // namespace
