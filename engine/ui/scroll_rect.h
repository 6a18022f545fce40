// A scroll list: the content rectangle moves inside a viewport (its parent,
// usually with a RectMask) when the player drags, on the axes allowed.
//
// Released, the content coasts on at the drag's velocity, which decays by the
// deceleration rate (the part of the speed kept after one second); past an edge
// it is pulled back (elastic, with a rubber-band stretch while dragging, the
// elasticity being the time of the pull back), held at the edge (clamped), or
// left where it is (unrestricted). Content smaller than the viewport settles on
// the side its pivot names. The movement runs on real time in LateUpdate, so
// lists keep working while the game is paused; listeners hear the normalized
// position whenever the content or the viewport moved.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/rect.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/listener_list.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  // The visible window; the scroll rect's own rectangle when not set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }

  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  Movement MovementType() const { return _movement; }
  void SetMovementType(Movement type) { _movement = type; }
  // Seconds the elastic pull back takes (roughly).
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  // Fraction of the coasting speed kept after one second (0..1).
  float DecelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }

  // Content speed, units per second.
  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {}; }
  bool IsDragging() const { return _dragging; }

  // The content's anchored position.
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 position);

  // 0 at the left / bottom end, 1 at the right / top end; content no larger
  // than the viewport reads 0 (or 1 when it sits above).
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  ListenerList<Vector2>& OnValueChanged() { return _onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static constexpr float kSmallestScale = 1e-4f;

  struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  void UpdateBounds();
  Bounds ContentBoundsInViewport() const;
  Bounds MeasureContentInViewport(const RectTransform& content, const RectTransform& viewport) const;
  // How far the content must move (after moving by delta) to sit within the viewport.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedOnAxis(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  Handle<RectTransform> _content;
  Handle<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  Movement _movement = Movement::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStartLocal;
  Vector2 _contentStartPosition;
  Bounds _viewBounds;
  Bounds _contentBounds;
  Bounds _previousViewBounds;
  Bounds _previousContentBounds;
  Vector2 _previousPosition;
  bool _hasPrevious = false;
  // The content's bounds are asked for several times a frame (the movement, the
  // listeners, a scroll bar) and mostly nothing has moved since they were measured.
  struct Measured {
    const RectTransform* content = nullptr;
    const RectTransform* viewport = nullptr;
    Transform::WorldStamp contentStamp;
    Transform::WorldStamp viewportStamp;
    Bounds bounds;
  };
  mutable Measured _measured;

  ListenerList<Vector2> _onValueChanged;
};

}  // namespace engine
