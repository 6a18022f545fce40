/*
 * Moves the content by writing its anchored position, from two sources: OnDrag while a pointer
 * holds it, and LateUpdate for coasting, pull back and clamping. Both rely on _viewBounds and
 * _contentBounds, snapshots in the viewport's local space, so UpdateBounds has to run before
 * CalculateOffset is asked and again after the content moves. LateUpdate also measures the drag's
 * speed for the later coasting, and compares with the state it stored last frame to decide whether
 * listeners are called.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// The reference form lets the per-axis loops write x or y in place by index.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards target (the game-programming-gems form):
// moves `current` and updates `velocity`, never overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is set to zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step passed the target from the side it started on; landing exactly there with
  // no speed is what prevents oscillation.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = _viewport.Get()) return viewport;
  return rectTransform();
}

Vector2 ScrollRect::ContentPosition() const {
  RectTransform* content = _content.Get();
  return content ? content->AnchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
  if (RectTransform* content = _content.Get()) content->SetAnchoredPosition(position);
}

ScrollRect::Bounds ScrollRect::ContentBoundsInViewport() const {
  RectTransform* content = _content.Get();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return {};
  const Transform::WorldStamp contentStamp = content->WorldStampNow();
  const Transform::WorldStamp viewportStamp = viewport->WorldStampNow();
  Measured& measured = _measured;
  // Measured again only when either object or either stamp differs. Whatever the measurement reads
  // (corners, rectangle, pivot) must therefore show in a stamp, or old bounds would be returned.
  if (measured.content != content || measured.viewport != viewport || measured.contentStamp != contentStamp ||
      measured.viewportStamp != viewportStamp)
    measured = {content, viewport, contentStamp, viewportStamp, MeasureContentInViewport(*content, *viewport)};
  return measured.bounds;
}

ScrollRect::Bounds ScrollRect::MeasureContentInViewport(const RectTransform& content,
                                                        const RectTransform& viewport) const {
  auto corners = content.GetWorldCorners();
  Vector2 first = viewport.InverseTransformPoint(corners[0]).xy();
  Bounds bounds{first, first};
  // All four corners are taken, so rotated content still gets a box that encloses it on the
  // viewport's axes.
  for (const Vector3& corner : corners) {
    Vector2 p = viewport.InverseTransformPoint(corner).xy();
    bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
    bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
  }
  // Content smaller than the viewport is treated as viewport-sized, placed by its pivot.
  Rect view = viewport.GetRect();
  Vector2 size = bounds.Size();
  Vector2 centre = (bounds.min + bounds.max) * 0.5f;
  Vector2 pivot = content.Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float viewSize = axis == 0 ? view.width : view.height;
    float excess = viewSize - Along(size, axis);
    if (excess > 0.0f) {
      // Grows the box to the viewport's size while keeping the pivot's side in place. Content from
      // -30 to 30 in a viewport 100 wide has an excess of 40: pivot 0 shifts the centre by +20 and
      // gives -30..70, pivot 1 gives -70..30.
      Along(centre, axis) -= excess * (Along(pivot, axis) - 0.5f);
      Along(size, axis) = viewSize;
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

void ScrollRect::UpdateBounds() {
  RectTransform* viewport = Viewport();
  if (!viewport) return;
  Rect view = viewport->GetRect();
  _viewBounds = {view.Min(), view.Max()};
  _contentBounds = ContentBoundsInViewport();
}

// Uses the stored bounds, shifted by delta. With a view of 0..100, content at 10..210 yields -10
// and content at -150..50 yields +50. Since measured content is at least as large as the viewport,
// only one edge can be inside at a time. Locked axes and unrestricted movement yield zero, and the
// 0.001 margin keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (_movement == Movement::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !_horizontal : !_vertical) continue;
    float min = Along(_contentBounds.min, axis) + Along(delta, axis);
    float max = Along(_contentBounds.max, axis) + Along(delta, axis);
    float minOffset = Along(_viewBounds.min, axis) - min;
    float maxOffset = Along(_viewBounds.max, axis) - max;
    if (minOffset < -0.001f)
      Along(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      Along(offset, axis) = maxOffset;
  }
  return offset;
}

// Follows the pull less and less and never reaches viewSize: pulling 100 past the edge of a
// viewport of 100 shows about 35. The sign of the input is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  float stretched = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
  return overStretching < 0.0f ? -stretched : stretched;
}

// A locked axis keeps its present coordinate whatever the caller asks. The bounds are refreshed
// here so that they match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = _content.Get();
  if (!content) return;
  Vector2 current = content->AnchoredPosition();
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Coasting ends here, before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* viewport = Viewport();
  if (!IsActiveAndEnabled() || !_content || !viewport) return;
  UpdateBounds();
  // The pointer and content start positions form a pair that OnDrag measures from. If the pointer
  // can't be mapped into the viewport, _dragging stays unset and the following OnDrag calls do
  // nothing.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position,
                                                                eventData.PressEventCamera(), _pointerStartLocal))
    return;
  _contentStartPosition = ContentPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* viewport = Viewport();
  if (!_dragging || !IsActiveAndEnabled() || !_content || !viewport) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, eventData.position,
                                                                eventData.PressEventCamera(), local))
    return;
  UpdateBounds();
  // Worked out from the start of the drag, not from the last event, so the rubber-band reduction
  // doesn't build up from one event to the next.
  Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
  // The bounds describe the content where it is now, so the delta is taken from its current
  // position, not from the start of the drag.
  Vector2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  if (_movement == Movement::Elastic) {
    // The offset has just put the content on the edge; taking off the damped part lets it hang
    // over by that much.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is left alone, as LateUpdate coasts on with it.
void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { _dragging = false; }

// Makes the first LateUpdate only record the state, with no report and no speed taken from an old
// position.
void ScrollRect::OnEnable() { _hasPrevious = false; }

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = _content.Get();
  if (!content || !Viewport()) return;
  // A list scaled to nothing (a screen that grows in from zero) has no bounds to
  // keep: measured there, the content would be thrown off at a wild speed.
  const Vector3 scale = Viewport()->LossyScale();
  if (std::fabs(scale.x) < kSmallestScale || std::fabs(scale.y) < kSmallestScale) {
    _velocity = {};
    // The next frame at a usable scale then starts a fresh comparison, not one with the state
    // before the shrink.
    _hasPrevious = false;
    return;
  }
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // With no time passed there is nothing to move, and the speed measurement below would divide by
  // zero.
  if (dt > 0.0f) {
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
      Vector2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& speed = Along(_velocity, axis);
        if (_movement == Movement::Elastic && Along(offset, axis) != 0.0f) {
          float& p = Along(position, axis);
          // The spring's target is the edge itself: the present position plus the gap still to
          // close.
          p = SmoothDamp(p, p + Along(offset, axis), speed, _elasticity, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
        } else if (_inertia) {
          // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a
          // speed of 1000 is 135 after one second however many frames that took.
          speed *= std::pow(_decelerationRate, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
          Along(position, axis) += speed * dt;
        } else {
          speed = 0.0f;
        }
      }
      // The bounds still belong to the position before this step, so the step is passed as the
      // delta and the result is corrected before it is applied.
      if (_movement == Movement::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && _hasPrevious) {
      // Covers what the drag events did since the last LateUpdate. Blending by dt * 10 (0.2 for a
      // 0.02 s frame) evens out jerky input, and lets the speed fade if the pointer is held still
      // before release.
      Vector2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
      _velocity = Vector2::Lerp(_velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
  }
  UpdateBounds();
  bool moved = !_hasPrevious || _viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds ||
               content->AnchoredPosition() != _previousPosition;
  bool report = _hasPrevious && moved;
  // Stored before listeners run, so a listener that moves the content causes another report next
  // frame.
  _previousViewBounds = _viewBounds;
  _previousContentBounds = _contentBounds;
  _previousPosition = content->AnchoredPosition();
  _hasPrevious = true;
  if (report) _onValueChanged.Invoke(NormalizedPosition());
}

// Reads the bounds afresh, so it is right even between LateUpdates. With a view of 0..100 and
// content at -50..250, 200 units are hidden and 50 lie before the view: 0.25. The result isn't
// clamped, so content stretched past an edge reads below 0 or above 1.
Vector2 ScrollRect::NormalizedPosition() const {
  RectTransform* viewport = Viewport();
  if (!_content || !viewport) return {};
  Rect view = viewport->GetRect();
  Bounds viewBounds{view.Min(), view.Max()};
  Bounds content = ContentBoundsInViewport();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Along(content.Size(), axis) - Along(viewBounds.Size(), axis);
    float fromMin = Along(viewBounds.min, axis) - Along(content.min, axis);
    if (hidden <= 0.001f)
      Along(result, axis) = fromMin > 0.001f ? 1.0f : 0.0f;
    else
      Along(result, axis) = fromMin / hidden;
  }
  return result;
}

// The inverse of NormalizedPosition: 0.25 with 200 hidden units puts the content's minimum 50
// before the view's. It writes the position directly, so it also works on an axis locked for
// dragging, and neither clamps the value nor touches the velocity.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = _content.Get();
  if (!content || !Viewport()) return;
  UpdateBounds();
  float hidden = Along(_contentBounds.Size(), axis) - Along(_viewBounds.Size(), axis);
  float wantedMin = Along(_viewBounds.min, axis) - value * hidden;
  Vector2 position = content->AnchoredPosition();
  float moved = wantedMin - Along(_contentBounds.min, axis);
  // Tiny corrections are dropped, so writing back a value just read doesn't nudge the content.
  if (std::fabs(moved) < 0.01f) return;
  Along(position, axis) += moved;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

}  // namespace engine
