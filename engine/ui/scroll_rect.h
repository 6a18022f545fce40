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

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible window; the scroll rect's own rectangle when not set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  Movement MovementType() const { return movement_; }
  void SetMovementType(Movement type) { movement_ = type; }
  // Seconds the elastic pull back takes (roughly).
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the coasting speed kept after one second (0..1).
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  // Content speed, units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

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

  ListenerList<Vector2>& OnValueChanged() { return onValueChanged_; }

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
  // How far the content must move (after moving by delta) to sit within the viewport.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedOnAxis(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  Movement movement_ = Movement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Bounds viewBounds_;
  Bounds contentBounds_;
  Bounds previousViewBounds_;
  Bounds previousContentBounds_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;

  ListenerList<Vector2> onValueChanged_;
};

}  // namespace engine
