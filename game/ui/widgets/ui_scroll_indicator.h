// A thin bar beside a scroll list that says it scrolls: its thumb is as long,
// against its track, as the visible share of the list, and sits where the
// window is. Hidden while the whole list fits. Placed by the scene with its
// list, track and thumb (the thumb a child of the track). Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class UIScrollIndicator : public engine::Component {
 public:
  // The shortest thumb, as a share of the track: a long list still shows one to find.
  static constexpr float kShortestThumb = 0.12f;

  // Scene data.
  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _trackRectTransform;
  engine::Handle<engine::RectTransform> _thumbRectTransform;

  // The visible share of the list (1 when it all fits) and the thumb's span on the track, from 0 (bottom) to 1 (top).
  float VisibleShare() const;
  float ThumbBottom() const { return _thumbBottom; }
  float ThumbTop() const { return _thumbTop; }

 protected:
  // After the list has moved this frame.
  void LateUpdate() override;

 private:
  void Place();

  float _thumbBottom = 0;
  float _thumbTop = 1;
};

}  // namespace game
