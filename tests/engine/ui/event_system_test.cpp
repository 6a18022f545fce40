// Pointer events: the topmost target takes the press, drags go to the nearest
// drag handler, and the event system answers whether a pointer is over UI.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// Writes down every event it gets, in order.
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit EventLog(std::vector<std::string>& log) : _log(log) {}
  void OnPointerDown(PointerEventData&) override { Write("down"); }
  void OnPointerUp(PointerEventData&) override { Write("up"); }
  void OnPointerClick(PointerEventData&) override { Write("click"); }
  void OnBeginDrag(PointerEventData&) override { Write("begin"); }
  void OnDrag(PointerEventData&) override { Write("drag"); }
  void OnEndDrag(PointerEventData&) override { Write("end"); }

 private:
  void Write(const char* what) { _log.push_back(gameObject().Name() + ":" + what); }
  std::vector<std::string>& _log;
};

class EventSystemTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _canvas = &MakeCanvas();
  }
  Canvas* _canvas = nullptr;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostButtonOnly) {
  int under = 0, over = 0;
  Button& a = MakeButton(_canvas->transform(), "Under", {0.0f, 0.0f}, {200.0f, 100.0f});
  Button& b = MakeButton(_canvas->transform(), "Over", {50.0f, 0.0f}, {200.0f, 100.0f});
  a.OnClick().AddListener(a, [&] { ++under; });
  b.OnClick().AddListener(b, [&] { ++over; });

  MouseClick(Screen({0.0f, 0.0f}));  // where both overlap: the later sibling is on top
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  MouseClick(Screen({-90.0f, 0.0f}));  // only the lower one is there
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);

  // Reordering the siblings changes who is on top.
  b.transform().SetAsFirstSibling();
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, TargetsThatDoNotCatchPointersLetThemThrough) {
  int clicks = 0;
  Button& button = MakeButton(_canvas->transform(), "Button", {0.0f, 0.0f}, {200.0f, 100.0f});
  button.OnClick().AddListener(button, [&] { ++clicks; });
  Image& label = MakeImage(_canvas->transform(), "Decoration", {0.0f, 0.0f}, {200.0f, 100.0f});
  label.SetRaycastTarget(false);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(clicks, 1);

  // A raycast target with no handler still blocks what is under it.
  label.SetRaycastTarget(true);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirst) {
  int low = 0, high = 0;
  Button& low_button = MakeButton(_canvas->transform(), "Low", {0.0f, 0.0f}, {100.0f, 100.0f});
  low_button.OnClick().AddListener(low_button, [&] { ++low; });
  Canvas& top = MakeCanvas("Top");
  top.SetSortingOrder(5);
  Button& high_button = MakeButton(top.transform(), "High", {0.0f, 0.0f}, {100.0f, 100.0f});
  high_button.OnClick().AddListener(high_button, [&] { ++high; });
  _canvas->SetSortingOrder(10);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 0);
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
  std::vector<std::string> log;
  MakeImage(_canvas->transform(), "A", {-100.0f, 0.0f}, {100.0f, 100.0f}).gameObject().AddComponent<EventLog>(log);
  MakeImage(_canvas->transform(), "B", {100.0f, 0.0f}, {100.0f, 100.0f}).gameObject().AddComponent<EventLog>(log);
  TouchBegin(3, Screen({-100.0f, 0.0f}));
  TouchMove(3, Screen({-100.0f, 5.0f}));  // within the threshold: no drag yet
  TouchEnd(3, Screen({100.0f, 5.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:begin", "A:drag", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, SmallMovesKeepTheClickAndLargeOnesCancelIt) {
  std::vector<std::string> log;
  MakeImage(_canvas->transform(), "A", {0.0f, 0.0f}, {300.0f, 300.0f}).gameObject().AddComponent<EventLog>(log);
  TouchDrag(0, Screen({0.0f, 0.0f}), Screen({6.0f, 0.0f}), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
  log.clear();
  TouchDrag(0, Screen({0.0f, 0.0f}), Screen({60.0f, 0.0f}), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(EventSystemTest, DragOnAButtonInAScrollListMovesTheListAndCancelsTheClick) {
  // A vertical list: a 200 x 200 viewport with a tall content and a button row in it.
  RectTransform& viewport = MakeRect(_canvas->transform(), "List", {0.0f, 0.0f}, {200.0f, 200.0f});
  viewport.gameObject().AddComponent<Image>();
  viewport.gameObject().AddComponent<RectMask>();
  auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = MakeRect(viewport, "Content", {0.0f, 0.0f}, {200.0f, 1000.0f});
  content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  content.SetPivot({0.5f, 1.0f});
  content.SetSizeDelta({0.0f, 1000.0f});
  content.SetAnchoredPosition({0.0f, 0.0f});
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  Button& row = MakeButton(content, "Row", {0.0f, 0.0f}, {180.0f, 80.0f});
  row.rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  row.rectTransform()->SetAnchoredPosition({0.0f, -50.0f});  // its centre is 50 below the list's top
  int clicks = 0;
  row.OnClick().AddListener(row, [&] { ++clicks; });

  scroll.SetInertia(false);

  Vector2 onRow = Screen({0.0f, 50.0f});
  TouchBegin(0, onRow);
  EXPECT_TRUE(row.IsPressed());
  for (int i = 1; i <= 3; ++i) TouchMove(0, onRow + Vector2{0.0f, 15.0f * static_cast<float>(i)});
  EXPECT_FALSE(row.IsPressed());  // the list took the pointer: the button let go at once
  EXPECT_TRUE(scroll.IsDragging());
  TouchEnd(0, onRow + Vector2{0.0f, 45.0f});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll.IsDragging());
  // The content followed the finger from where the drag began (15 past the press).
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 30.0f);

  // A tap on the moved row clicks it; on its part outside the viewport it does not.
  MouseClick(Screen({0.0f, 50.0f + 30.0f}));
  EXPECT_EQ(clicks, 1);
  MouseClick(Screen({0.0f, 50.0f + 30.0f + 35.0f}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WorldSpaceCanvasIsHitThroughTheCamera) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
  Canvas& panel = MakeCanvas("Panel");
  panel.SetRenderMode(Canvas::RenderMode::WorldSpace);
  panel.rectTransform()->SetSizeDelta({400.0f, 200.0f});
  panel.rectTransform()->SetLocalScale({0.01f, 0.01f, 1.0f});
  panel.rectTransform()->SetPosition({2.0f, 1.0f, 0.0f});
  int clicks = 0;
  Button& button = MakeButton(panel.transform(), "Button", {100.0f, 0.0f}, {100.0f, 100.0f});
  button.OnClick().AddListener(button, [&] { ++clicks; });

  Vector2 onButton = camera.WorldToScreenPoint({3.0f, 1.0f, 0.0f}).xy();
  Vector2 beside = camera.WorldToScreenPoint({1.0f, 1.0f, 0.0f}).xy();
  MouseClick(beside);
  EXPECT_EQ(clicks, 0);
  MouseClick(onButton);
  EXPECT_EQ(clicks, 1);
  // Overlay canvases lie over the world ones.
  MakeImage(_canvas->transform(), "Cover", {0.0f, 0.0f}, {540.0f, 960.0f});
  MouseClick(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AnswersWhetherAPointerIsOverUi) {
  MakeImage(_canvas->transform(), "Panel", {0.0f, -300.0f}, {540.0f, 200.0f});
  EventSystem& events = EventSystem::Current();
  Input::FeedMousePosition(Screen({0.0f, -300.0f}));
  EXPECT_TRUE(events.IsPointerOverGameObject());
  Input::FeedMousePosition(Screen({0.0f, 200.0f}));
  EXPECT_FALSE(events.IsPointerOverGameObject());

  Input::FeedTouch(4, TouchPhase::Began, Screen({0.0f, -300.0f}));
  Input::FeedTouch(7, TouchPhase::Began, Screen({0.0f, 300.0f}));
  EXPECT_TRUE(events.IsPointerOverGameObject(4));
  EXPECT_FALSE(events.IsPointerOverGameObject(7));
  EXPECT_FALSE(events.IsPointerOverGameObject(9));  // no such finger
}

TEST_F(EventSystemTest, EachFingerPressesItsOwnTarget) {
  std::vector<std::string> log;
  MakeImage(_canvas->transform(), "L", {-150.0f, 0.0f}, {100.0f, 100.0f}).gameObject().AddComponent<EventLog>(log);
  MakeImage(_canvas->transform(), "R", {150.0f, 0.0f}, {100.0f, 100.0f}).gameObject().AddComponent<EventLog>(log);
  Input::FeedTouch(1, TouchPhase::Began, Screen({-150.0f, 0.0f}));
  Input::FeedTouch(2, TouchPhase::Began, Screen({150.0f, 0.0f}));
  Step();
  Input::FeedTouch(2, TouchPhase::Ended, Screen({150.0f, 0.0f}));
  Step();
  Input::FeedTouch(1, TouchPhase::Ended, Screen({-150.0f, 0.0f}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"L:down", "R:down", "R:up", "R:click", "L:up", "L:click"}));
}

TEST_F(EventSystemTest, DestroyedTargetsAreLeftAlone) {
  std::vector<std::string> log;
  GameObject& target = MakeImage(_canvas->transform(), "Gone", {0.0f, 0.0f}, {100.0f, 100.0f}).gameObject();
  target.AddComponent<EventLog>(log);
  TouchBegin(0, Screen({0.0f, 0.0f}));
  GameObject::Destroy(target);
  Step();
  TouchMove(0, Screen({50.0f, 0.0f}));
  TouchEnd(0, Screen({50.0f, 0.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"Gone:down"}));
}

// A handler that throws is reported to the log; the others still get the event.
class Thrower : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, AThrowingHandlerIsReportedAndDoesNotStopTheOthers) {
  Button& button = MakeButton(_canvas->transform(), "Button", {0.0f, 0.0f}, {100.0f, 100.0f});
  button.gameObject().AddComponent<Thrower>();
  int clicks = 0;
  button.OnClick().AddListener(button, [&] { ++clicks; });
  std::vector<std::string> errors;
  auto id = Log::Subscribe([&](std::string_view message, std::string_view, LogType type) {
    if (type == LogType::Exception) errors.emplace_back(message);
  });
  MouseClick(Screen({0.0f, 0.0f}));
  Log::Unsubscribe(id);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
}

}  // namespace

namespace {

using namespace engine;

// Counts clicks; the first one it gets may add another counter to its object.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  ClickCounter(int& clicks, bool addsAnother) : _clicks(clicks), _addsAnother(addsAnother) {}
  void OnPointerClick(PointerEventData&) override {
    ++_clicks;
    if (!_addsAnother) return;
    _addsAnother = false;
    gameObject().AddComponent<ClickCounter>(_clicks, false);
  }

 private:
  int& _clicks;
  bool _addsAnother;
};

// Many handlers of one kind on one object all get the event, each once, even when
// one of them adds a component meanwhile (the newcomer hears from the next event on).
TEST_F(EventSystemTest, EveryHandlerOnAnObjectGetsTheEventOnce) {
  constexpr int kHandlers = 12;  // more than an event keeps in place
  Button& button = MakeButton(_canvas->transform(), "Crowded", {0.0f, 0.0f}, {100.0f, 100.0f});
  int clicks = 0;
  for (int i = 0; i < kHandlers; ++i) button.gameObject().AddComponent<ClickCounter>(clicks, i == 3);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(clicks, kHandlers);
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(clicks, 2 * kHandlers + 1);
}

// The topmost canvas: highest sorting order first; at equal orders the one
// enabled last (drawn last) is on top.
TEST_F(EventSystemTest, CanvasesAreHitBySortingOrderThenByEnabling) {
  struct Layer {
    const char* name;
    int order;
  };
  const Layer layers[] = {{"A", 2}, {"B", 7}, {"C", 7}, {"D", -1}, {"E", 2}};
  _canvas->SetSortingOrder(0);
  MakeImage(_canvas->transform(), "Base", {0.0f, 0.0f}, {100.0f, 100.0f});
  std::vector<Canvas*> canvases;
  for (const Layer& layer : layers) {
    Canvas& canvas = MakeCanvas(layer.name);
    canvas.SetSortingOrder(layer.order);
    MakeImage(canvas.transform(), std::string(layer.name) + " image", {0.0f, 0.0f}, {100.0f, 100.0f});
    canvases.push_back(&canvas);
  }
  Step();
  auto topmost = [&] {
    GameObject* hit = EventSystem::RaycastTopmost(Screen({0.0f, 0.0f}));
    return hit ? hit->Name() : std::string("nothing");
  };
  EXPECT_EQ(topmost(), "C image");
  canvases[1]->SetEnabled(false);
  canvases[1]->SetEnabled(true);  // B enabled again: now the later of the two sevens
  EXPECT_EQ(topmost(), "B image");
  canvases[1]->SetEnabled(false);
  canvases[2]->SetEnabled(false);
  EXPECT_EQ(topmost(), "E image");
  canvases[4]->SetSortingOrder(-5);
  EXPECT_EQ(topmost(), "A image");
}

}  // namespace

namespace {

// A screen that shrinks away to nothing stays where it was, at scale 0: it
// must take no press, neither at its centre nor anywhere else.
TEST_F(EventSystemTest, ARectangleScaledToNothingTakesNoPress) {
  GameObject& under = MakeImage(_canvas->transform(), "Under", {0.0f, 0.0f}, {400.0f, 400.0f}).gameObject();
  GameObject& shrunk = MakeImage(_canvas->transform(), "Shrunk", {0.0f, 0.0f}, {100.0f, 100.0f}).gameObject();
  Step();
  ASSERT_EQ(EventSystem::RaycastTopmost(Screen({0.0f, 0.0f})), &shrunk);
  for (Vector3 scale : {Vector3{0, 0, 0}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
    shrunk.transform().SetLocalScale(scale);
    EXPECT_EQ(EventSystem::RaycastTopmost(Screen({0.0f, 0.0f})), &under);
    EXPECT_EQ(EventSystem::RaycastTopmost(Screen({150.0f, 150.0f})), &under);
  }
}

}  // namespace

namespace {

// What each drag event's record says lies under the pointer.
class UnderPointerLog : public Component, public IDragHandler, public IEndDragHandler {
 public:
  void OnDrag(PointerEventData& data) override { Write("drag", data); }
  void OnEndDrag(PointerEventData& data) override { Write("end", data); }
  std::vector<std::string> _seen;

 private:
  void Write(const char* what, const PointerEventData& data) {
    const GameObject* under = data.pointerCurrentRaycast.Get();
    _seen.push_back(std::string(what) + " over " + (under != nullptr ? under->Name() : "nothing"));
  }
};

}  // namespace

// A finger held down (dragged or still) is looked under only where it went down
// and where it comes up: what it passes over on the way costs no raycast.
TEST_F(EventSystemTest, WhatLiesUnderAPointerIsWhereItWentDownUntilItComesUp) {
  auto& log = MakeImage(_canvas->transform(), "A", {-100.0f, 0.0f}, {100.0f, 100.0f})
                  .gameObject()
                  .AddComponent<UnderPointerLog>();
  MakeImage(_canvas->transform(), "B", {100.0f, 0.0f}, {100.0f, 100.0f});
  TouchBegin(1, Screen({-100.0f, 0.0f}));
  TouchMove(1, Screen({0.0f, 0.0f}));
  TouchMove(1, Screen({100.0f, 0.0f}));
  TouchEnd(1, Screen({100.0f, 0.0f}));
  EXPECT_EQ(log._seen, (std::vector<std::string>{"drag over A", "drag over A", "end over B"}));
}
