// A floating text on the UI canvas: it rises, grows a little and fades, then
// returns its own object to the pool controller's Text pool. The pool controller
// sets the text, size, colour, scale and place before starting it (DisplayText);
// scale and alpha are left as the animation ends them.
//
// Sits on the root of a Text pool member, beside a label. Main thread only;
// tweens and the wait run on game time. The wait is a delayed call of the tween
// library rather than a coroutine, whose frame would cost an allocation per
// text; like a routine it ends when the object is switched off.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class UITextMiscAnimateAndPool : public engine::Component {
 public:
  enum class AnimationType { PositionToUp = 0, PositionToRandomUp = 1 };
  friend constexpr auto EnumNameTable(AnimationType) {
    using enum AnimationType;
    return std::to_array<engine::EnumName<AnimationType>>(
        {{PositionToUp, "PositionToUp"}, {PositionToRandomUp, "PositionToRandomUp"}});
  }

  // How far PositionToUp rises and the height PositionToRandomUp ends at, in canvas units.
  static constexpr float kRise = 30.0f;
  // PositionToRandomUp ends at an x drawn from [-kRandomSpread, kRandomSpread].
  static constexpr float kRandomSpread = 30.0f;
  static constexpr float kEndScale = 1.1f;

  // Starts the rise-and-return animation; one already running is stopped first.
  void StartAnimationAndPool(AnimationType animationType);
  // Stops the animation where it is (the text stays until the pool takes it back).
  void StopAnimation();

  bool Animating() const { return _coroutine.IsActive(); }
  AnimationType Animation() const { return _animation; }

 protected:
  void Awake() override;
  // A text back in its pool, or switched off by anyone, does nothing more.
  void OnDisable() override;

 private:
  // Starts the movement, growth and fade towards `end` (anchored position) over `duration`.
  void StartTweens(engine::Vector2 end, float duration);
  // The wait is over: the text takes its end values and goes back.
  void FinishAndReturn();
  void ReturnToPool();

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Label> _text;
  AnimationType _animation = AnimationType::PositionToUp;
  // The running rise-and-return: the wait that ends it by returning the text.
  engine::TweenHandle _coroutine;
  std::array<engine::TweenHandle, 3> _tweens;
};

}  // namespace game
