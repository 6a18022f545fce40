// A floating text on the UI canvas: it rises, grows a little and fades, then
// returns its own object to the pool controller's Text pool. The pool controller
// sets the text, size, colour, scale and place before starting it (DisplayText);
// scale and alpha are left as the animation ends them.
//
// Sits on the root of a Text pool member, beside a label. Main thread only;
// tweens and waits run on game time.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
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

  bool Animating() const;
  AnimationType Animation() const { return _animation; }

 protected:
  void Awake() override;

 private:
  engine::Routine RiseAndReturn();
  // Starts the three tweens towards `end` (anchored position) over `duration`.
  void StartTweens(engine::Vector2 end, float duration);
  void KillTweens();
  void ReturnToPool();

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Label> _text;
  AnimationType _animation = AnimationType::PositionToUp;
  engine::RoutineHandle _coroutine;
  std::array<engine::TweenHandle, 3> tweens_;
};

}  // namespace game
