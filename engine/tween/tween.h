// Making tweens of any value: through a getter and a setter, or through a
// component's own accessors. The helpers for transforms are in TransformTween.
//
// The start value is read when the tween starts (after its delay), not when it
// is made; the default ease is OutQuad. A tween of a component should name it
// as its target, so that it dies with the component instead of writing into a
// freed object: ToTarget and Property do that for you.
//
//   // one coordinate of a rectangle (as UiTween::AnchoredPositionX does):
//   Tween::ToTarget(rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
//                   [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); }, 0.0f, 0.3f);
//   // an accessor pair (how the UI and audio modules add fill, fade, volume...):
//   Tween::Property(image, &Image::FillAmount, &Image::SetFillAmount, 1.0f, 0.3f);
//   // the alpha of a colour:
//   Tween::ToTarget(image, [](Image& i) { return i.GetColor().a; },
//                   [](Image& i, float a) { Color c = i.GetColor(); c.a = a; i.SetColor(c); }, 0.0f, 0.5f);
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/inplace_function.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_value.h"
#include "engine/tween/tweener_def.h"

namespace engine {

class Tween {
 public:
  // From the getter's value now (read at the start) to `end` over `duration` seconds.
  static TweenHandle To(InplaceFunction<float()> getter, InplaceFunction<void(float)> setter, float end, float duration);
  static TweenHandle To(InplaceFunction<Vector2()> getter, InplaceFunction<void(Vector2)> setter, Vector2 end,
                        float duration);
  static TweenHandle To(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, Vector3 end,
                        float duration);
  static TweenHandle To(InplaceFunction<Color()> getter, InplaceFunction<void(Color)> setter, Color end,
                        float duration);

  // A tween of something on `target` (a component or game object), with `target`
  // as the tween's target. get(C&) -> V, set(C&, V); V is float, Vector2, Vector3 or Color.
  template <class C, class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get&, C&>>>
  static TweenHandle ToTarget(C& target, Get get, Set set, std::type_identity_t<V> end, float duration);

  // The same through a getter and a setter of the target's class (or a base of it).
  template <class C, class B1, class B2, class V, class Arg>
  static TweenHandle Property(C& target, V (B1::*getter)() const, void (B2::*setter)(Arg),
                              std::type_identity_t<V> end, float duration);

  // A punch of a Vector3: swings `vibrato` times around the start, by up to
  // `punch`, and comes back to the start exactly. Linear unless eased otherwise.
  static TweenHandle Punch(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, Vector3 punch,
                           float duration, int vibrato = 10, float elasticity = 1.0f);
  // A shake of a Vector3 in the x-y plane, within `strength` on each axis, ending on the start.
  static TweenHandle Shake(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, float duration,
                           Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // A timer: `callback` runs once `seconds` have passed (game time, or real time).
  // Give it a target (SetTarget) when the callback belongs to an object that may go first.
  static TweenHandle DelayedCall(float seconds, InplaceFunction<void()> callback, bool realTime = false);

  // Any tween described in full.
  static TweenHandle Create(TweenerDef def);

 private:
  // get() -> V and set(V) packed into a tween definition (one call layer each).
  template <class V, class Get, class Set>
  static TweenerDef Plain(Get getter, Set setter, V end, float duration);
};

template <class V, class Get, class Set>
TweenerDef Tween::Plain(Get getter, Set setter, V end, float duration) {
  static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                    std::is_same_v<V, Color>,
                "tweens carry float, Vector2, Vector3 or Color");
  constexpr int dimensions = std::is_same_v<V, float>     ? 1
                             : std::is_same_v<V, Vector2> ? 2
                             : std::is_same_v<V, Vector3> ? 3
                                                          : 4;
  return TweenerDef{
      .getter = [get = std::move(getter)]() { return TweenValue::Of(static_cast<V>(get())); },
      .setter = [set = std::move(setter)](const TweenValue& value) { set(value.template As<V>()); },
      .end = TweenValue::Of(end),
      .duration = duration,
      .dimensions = dimensions,
  };
}

template <class C, class Get, class Set, class V>
TweenHandle Tween::ToTarget(C& target, Get get, Set set, std::type_identity_t<V> end, float duration) {
  Handle<C> handle(target);
  // The manager checks the target before each call; the lambdas check again, so
  // they are safe on their own too.
  TweenerDef def = Plain<V>(
      [handle, get = std::move(get)]() -> V {
        C* c = handle.Get();
        return c ? static_cast<V>(get(*c)) : V{};
      },
      [handle, set = std::move(set)](V value) {
        if (C* c = handle.Get()) set(*c, value);
      },
      end, duration);
  def.hasTarget = true;
  def.target = handle;
  return Create(std::move(def));
}

template <class C, class B1, class B2, class V, class Arg>
TweenHandle Tween::Property(C& target, V (B1::*getter)() const, void (B2::*setter)(Arg),
                            std::type_identity_t<V> end, float duration) {
  static_assert(std::is_base_of_v<B1, C> && std::is_base_of_v<B2, C>, "the accessors must belong to the target");
  return ToTarget(
      target, [getter](C& c) -> V { return (c.*getter)(); }, [setter](C& c, V value) { (c.*setter)(value); }, end,
      duration);
}

}  // namespace engine
