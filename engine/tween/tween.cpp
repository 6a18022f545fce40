/*
 * Packs getters, setters and settings into a TweenerDef and passes it to the tween manager through
 * Create, where every route here ends. The To overloads differ only in the value type they give
 * Plain, Punch and Shake share Vector3Def, and DelayedCall is a tween with no value at all. None
 * of these functions sets a target itself, so the callables must stay valid or the caller must
 * name one.
 */
#include "engine/core/inplace_function.h"
#include "engine/tween/tween.h"

#include "engine/tween/shake_path.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

TweenerDef Vector3Def(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, float duration) {
  // No end here, since punches and shakes work as offsets around what the getter returns at the
  // start.
  return TweenerDef{
      .getter = [get = std::move(getter)] { return TweenValue::Of(get()); },
      .setter = [set = std::move(setter)](const TweenValue& value) { set(value.As<Vector3>()); },
      .duration = duration,
      .dimensions = 3,
  };
}

}  // namespace

TweenHandle Tween::Create(TweenerDef def) { return TweenHandle(TweenManager::Instance().Create(std::move(def))); }

TweenHandle Tween::To(InplaceFunction<float()> getter, InplaceFunction<void(float)> setter, float end, float duration) {
  // Naming float fixes dimensions at 1; the moves hand the callables on into Plain's lambdas.
  return Create(Plain<float>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(InplaceFunction<Vector2()> getter, InplaceFunction<void(Vector2)> setter, Vector2 end,
                      float duration) {
  return Create(Plain<Vector2>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, Vector3 end,
                      float duration) {
  return Create(Plain<Vector3>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(InplaceFunction<Color()> getter, InplaceFunction<void(Color)> setter, Color end, float duration) {
  return Create(Plain<Color>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::Punch(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, Vector3 punch,
                         float duration, int vibrato, float elasticity) {
  TweenerDef def = Vector3Def(std::move(getter), std::move(setter), duration);
  def.shape = TweenShape::Punch;
  def.ease = Ease::Linear;
  def.end = TweenValue::Of(punch);
  def.vibrato = vibrato;
  def.elasticity = elasticity;
  return Create(std::move(def));
}

TweenHandle Tween::Shake(InplaceFunction<Vector3()> getter, InplaceFunction<void(Vector3)> setter, float duration,
                         Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenerDef def = Vector3Def(std::move(getter), std::move(setter), duration);
  def.shape = TweenShape::Shake;
  def.ease = Ease::Linear;
  // Only the Planar kind is offered here, so z is not shaken whatever strength.z holds.
  def.shake = {ShakeSpec::Kind::Planar, strength, vibrato, randomness, fadeOut};
  return Create(std::move(def));
}

TweenHandle Tween::DelayedCall(float seconds, InplaceFunction<void()> callback, bool realTime) {
  // Getter and setter stay unset: the duration alone is the wait, and OnComplete fires when it
  // runs out.
  TweenerDef def{.duration = seconds, .ease = Ease::Linear};
  return Create(std::move(def)).SetUpdate(realTime).OnComplete(std::move(callback));
}

}  // namespace engine
