/*
 * Reads the list's sizes and scroll position after each frame's movement and turns them into the
 * thumb's span, written as anchors on the track.
 */
#include "game/ui/widgets/ui_scroll_indicator.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

float UIScrollIndicator::VisibleShare() const {
  const engine::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr || scroll->Content() == nullptr || scroll->Viewport() == nullptr) return 1.0f;
  const float content = scroll->Content()->Size().y;
  const float window = scroll->Viewport()->Size().y;
  // A window of 400 over content of 1600 gives 0.25.
  return content > window && content > 0 ? window / content : 1.0f;
}

void UIScrollIndicator::LateUpdate() { Place(); }

void UIScrollIndicator::Place() {
  engine::RectTransform* track = _trackRectTransform.Get();
  engine::RectTransform* thumb = _thumbRectTransform.Get();
  const engine::ScrollRect* scroll = _scrollRect.Get();
  if (track == nullptr || thumb == nullptr || scroll == nullptr) return;
  const float share = VisibleShare();
  const bool scrolls = share < 1.0f;
  if (track->gameObject().ActiveSelf() != scrolls) track->gameObject().SetActive(scrolls);
  if (!scrolls) return;
  const float length = std::max(share, kShortestThumb);
  const float top = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
  // A share of 0.05 is raised to 0.12; half way up, the thumb spans 0.44 to 0.56. The clamp above
  // keeps it on the track.
  _thumbBottom = (1.0f - length) * top;
  _thumbTop = _thumbBottom + length;
  // With zero size delta and offset, the thumb fills exactly its anchored span.
  thumb->SetAnchors({0, _thumbBottom}, {1, _thumbTop});
  thumb->SetSizeDelta({0, 0});
  thumb->SetAnchoredPosition({0, 0});
}

}  // namespace game
