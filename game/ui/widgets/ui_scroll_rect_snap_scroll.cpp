/*
 * Moves a scroll widget's content so that one page at a time fills the viewport. Awake works out
 * one content position per page, and paging then comes down to choosing an index into that list.
 * LerpToPage only records the target and raises a flag; Update carries the content there over the
 * following frames, while SetPageNoAnimation and ShowPageAtOnce place it directly. A drag lowers
 * the flag when it begins, so that Update does not pull against it, and its release picks the page
 * to snap to.
 */
#include "game/ui/widgets/ui_scroll_rect_snap_scroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_tween.h"
#include "game/debug/debug.h"
#include "game/services/audio_controller.h"

namespace game {

namespace {

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void UIScrollRectSnapScroll::Awake() {
  _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  _scrollRectRectTransform = gameObject().rectTransform();
  if (engine::ScrollRect* scroll = _scrollRect.Get()) _containerRectTransform = scroll->Content();
  if (engine::RectTransform* container = _containerRectTransform.Get()) _pageCount = container->ChildCount();
  const engine::ScrollRect* scroll = _scrollRect.Get();
  const bool horizontalOnly = scroll != nullptr && scroll->Horizontal() && !scroll->Vertical();
  const bool verticalOnly = scroll != nullptr && scroll->Vertical() && !scroll->Horizontal();
  if (!horizontalOnly && !verticalOnly) Debug::Log(kBothDirections);
  // Stays horizontal when both axes are on, when both are off and when there is no scroll widget.
  _horizontal = !verticalOnly;
  _lerp = false;
  // The positions come first because LerpToPage does nothing while the list is empty; the button
  // check comes last because it reads the _currentPage that LerpToPage sets.
  SetPagePositions();
  LerpToPage(_startPage);
  ButtonPageCheck();
}

// Whole units throughout, so that pages sit on whole-unit positions and the
// middle page of an odd count sits exactly at the centre.
void UIScrollRectSnapScroll::SetPagePositions() {
  engine::RectTransform* viewport = _scrollRectRectTransform.Get();
  engine::RectTransform* container = _containerRectTransform.Get();
  _pagePositionList.clear();
  if (viewport == nullptr || container == nullptr) return;
  const engine::Rect rect = viewport->GetRect();
  const int size = static_cast<int>(_horizontal ? rect.width : rect.height);
  const int total = _pageCount * size;
  _fastSwipeThresholdMaxLimit = size;
  if (_horizontal) {
    container->SetSizeDelta({static_cast<float>(total), 0});
    container->SetAnchoredPosition({static_cast<float>(total / 2), 0});
  } else {
    container->SetSizeDelta({0, static_cast<float>(total)});
    container->SetAnchoredPosition({0, static_cast<float>(total / 2)});
  }
  for (int i = 0; i < _pageCount; ++i) {
    auto* page = dynamic_cast<engine::RectTransform*>(container->GetChild(i));
    // Three pages of 100 make a total of 300: horizontal pages sit at -100, 0 and 100, vertical
    // ones at 100, 0 and -100. The list stores the negated values, since the content has to shift
    // the opposite way to bring a page to the middle.
    const engine::Vector2 position = _horizontal
                                         ? engine::Vector2{static_cast<float>(i * size - total / 2 + size / 2), 0}
                                         : engine::Vector2{0, static_cast<float>(total / 2 - size / 2 - i * size)};
    if (page != nullptr) page->SetAnchoredPosition(position);
    _pagePositionList.push_back({0.0f - position.x, 0.0f - position.y});
  }
}

void UIScrollRectSnapScroll::Update() {
  if (!_lerp) return;
  // The share of the remaining way covered in this frame: 25 per second with a 0.02 second frame
  // gives 0.5. The cap at 1 keeps a long frame from overshooting the page.
  const float amount = std::min(_decelerationRate * engine::Time::DeltaTime(), 1.0f);
  const engine::Vector2 from = ContentPosition();
  const engine::Vector2 now{from.x + (_lerpTo.x - from.x) * amount, from.y + (_lerpTo.y - from.y) * amount};
  SetContentPosition(now);
  // Each step covers only a share of what is left, so the content is put exactly on the target
  // once it is within half a unit.
  if (SquaredDistance(now, _lerpTo) < kSnapDoneSquared) {
    SetContentPosition(_lerpTo);
    StopSnap();
  }
}

void UIScrollRectSnapScroll::NextPage() { SetPage(_currentPage + 1); }

void UIScrollRectSnapScroll::PreviousPage() { SetPage(_currentPage - 1); }

void UIScrollRectSnapScroll::SetPage(int index) {
  PlayClick();
  LerpToPage(index);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index) {
  PlayClick();
  _currentPage = index;
  if (index >= 0 && static_cast<std::size_t>(index) < _pagePositionList.size())
    SetContentPosition(_pagePositionList[static_cast<std::size_t>(index)]);
  StopSnap();
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::ShowPageAtOnce(int index) {
  if (_pagePositionList.empty()) return;
  _currentPage = std::clamp(index, 0, _pageCount - 1);
  SetContentPosition(_pagePositionList[static_cast<std::size_t>(_currentPage)]);
  // A snap still running would otherwise pull the content back to its old target on the next
  // Update.
  StopSnap();
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPage() {
  LerpToPage(0);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPage() {
  // One past the last index; the clamp in LerpToPage brings it back to the last page.
  LerpToPage(_pageCount);
  ButtonPageCheck();
}

void UIScrollRectSnapScroll::LerpToPage(int index) {
  // Without pages the upper bound of the clamp would be -1, below its lower bound, which
  // std::clamp does not allow.
  if (_pagePositionList.empty()) return;
  const int page = std::clamp(index, 0, _pageCount - 1);
  _lerpTo = _pagePositionList[static_cast<std::size_t>(page)];
  _lerp = true;
  // Changes as the snap starts, not when it arrives, so a second NextPage during a snap counts on
  // from the page being approached.
  _currentPage = page;
}

int UIScrollRectSnapScroll::GetNearestPage() const {
  const engine::Vector2 position = ContentPosition();
  int nearest = _currentPage;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < _pagePositionList.size(); ++i) {
    const float distance = SquaredDistance(_pagePositionList[i], position);
    // The strict comparison gives a tie to the lower index: with positions 100, 0 and -100,
    // content at 50 yields page 0.
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void UIScrollRectSnapScroll::ButtonPageCheck() {
  engine::Button* previous = _previousPageButton.Get();
  engine::Button* next = _nextPageButton.Get();
  if (previous == nullptr || next == nullptr) return;
  engine::Image* previousImage = _previousPageButtonChildImage.Get();
  CheckButton(*previous, previousImage, _currentPage != 0);
  if (previousImage == nullptr) return;
  engine::Image* nextImage = _nextPageButtonChildImage.Get();
  CheckButton(*next, nextImage, _currentPage + 1 != _pageCount);
}

void UIScrollRectSnapScroll::CheckButton(engine::Button& button, engine::Image* childImage, bool usable) const {
  button.SetInteractable(usable);
  if (childImage != nullptr) engine::UiTween::Fade(*childImage, usable ? 1.0f : _childFadeAmount, 0).SetUpdate(true);
}

void UIScrollRectSnapScroll::OnBeginDrag(engine::PointerEventData&) {
  _dragging = false;
  _lerp = false;
}

void UIScrollRectSnapScroll::OnDrag(engine::PointerEventData&) {
  // Only the first drag event of a gesture gets past this, so the swipe's time and distance are
  // measured from that event.
  if (_dragging) return;
  _dragging = true;
  _timeStamp = engine::Time::UnscaledTime();
  _startPosition = ContentPosition();
}

void UIScrollRectSnapScroll::OnEndDrag(engine::PointerEventData&) {
  const engine::Vector2 position = ContentPosition();
  // Positive means towards the next page on both axes, because the stored positions fall in x but
  // rise in y from page to page. Horizontal content dragged from 0 to -30 gives 30.
  const float moved = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
  const bool quick = engine::Time::UnscaledTime() - _timeStamp < _fastSwipeThresholdTime;
  const float distance = std::abs(moved);
  // Both limits are exclusive: with the default distance of 3 and pages of 100, a quick move must
  // be longer than 3 and shorter than 100 to turn the page.
  const bool fastSwipe = quick && distance > static_cast<float>(_fastSwipeThresholdDistance) &&
                         distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
  if (fastSwipe) {
    if (moved > 0)
      NextPage();
    else
      PreviousPage();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

void UIScrollRectSnapScroll::StopSnap() {
  _lerp = false;
  if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVelocity({0, 0});
}

engine::Vector2 UIScrollRectSnapScroll::ContentPosition() const {
  const engine::RectTransform* container = _containerRectTransform.Get();
  return container != nullptr ? container->AnchoredPosition() : engine::Vector2{};
}

void UIScrollRectSnapScroll::SetContentPosition(engine::Vector2 position) {
  if (engine::RectTransform* container = _containerRectTransform.Get()) container->SetAnchoredPosition(position);
}

void UIScrollRectSnapScroll::PlayClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

}  // namespace game
