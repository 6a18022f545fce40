// A scroll list that pages: each child of the scroll widget's content is one
// page the size of the viewport, and a release snaps the content to a page. A
// quick, short swipe turns one page in its direction; any other release snaps
// to the nearest page. Optional previous / next buttons are switched off (and
// their images faded) at the ends.
//
// Sits on the object that carries the engine's ScrollRect (this object's
// rectangle is the viewport); the scroll widget must scroll along one axis
// only, else a message is logged and it pages horizontally. The layout is made
// in Awake from the content's children at that moment. The snap runs on game
// time, the swipe is timed on real time. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class UIScrollRectSnapScroll : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  static constexpr const char* kBothDirections =
      "Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.";
  // A snap ends once the content is closer to its page than this, squared.
  static constexpr float kSnapDoneSquared = 0.25f;

  // Scene data, set before the object wakes.
  std::int32_t _startPage = 0;
  float _fastSwipeThresholdTime = 20.0f;  // real seconds
  std::int32_t _fastSwipeThresholdDistance = 3;
  float _decelerationRate = 25.0f;  // per second
  engine::Handle<engine::Button> _previousPageButton;
  engine::Handle<engine::Image> _previousPageButtonChildImage;
  engine::Handle<engine::Button> _nextPageButton;
  engine::Handle<engine::Image> _nextPageButtonChildImage;
  float _childFadeAmount = 0.6f;

  std::int32_t CurrentPage() const { return _currentPage; }
  std::int32_t PageCount() const { return _pageCount; }
  bool Horizontal() const { return _horizontal; }
  bool Lerping() const { return _lerp; }
  engine::Vector2 LerpTarget() const { return _lerpTo; }
  // The content position that shows each page.
  const std::vector<engine::Vector2>& PagePositions() const { return _pagePositionList; }
  std::int32_t FastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }

  // With the click sound.
  void NextPage();
  void PreviousPage();
  void SetPage(int index);
  // `index` must be a page: it is not clamped.
  void SetPageNoAnimation(int index);
  // Without the click sound.
  // Shows a page at once, stopping any snap; `index` is clamped to the pages.
  void ShowPageAtOnce(int index);
  void FirstPage();
  void LastPage();
  bool OnFirstPage() const { return _currentPage == 0; }
  bool OnLastPage() const { return _currentPage + 1 == _pageCount; }
  // Starts the snap to a page, clamped to the pages there are.
  void LerpToPage(int index);
  int GetNearestPage() const;
  void ButtonPageCheck();
  void SetPagePositions();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The content stays where it is: no snap, no fling left over.
  void StopSnap();
  engine::Vector2 ContentPosition() const;
  void SetContentPosition(engine::Vector2 position);
  static void PlayClick();
  void CheckButton(engine::Button& button, engine::Image* childImage, bool usable) const;

  std::int32_t _fastSwipeThresholdMaxLimit = 0;
  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _scrollRectRectTransform;
  engine::Handle<engine::RectTransform> _containerRectTransform;
  bool _horizontal = true;
  std::int32_t _pageCount = 0;
  std::int32_t _currentPage = 0;
  bool _lerp = false;
  engine::Vector2 _lerpTo;
  std::vector<engine::Vector2> _pagePositionList;
  bool _dragging = false;
  double _timeStamp = 0;
  engine::Vector2 _startPosition;
};

}  // namespace game
