// A flash of an image's colour: to _animationColor and back to the captured one, then a rest.
    //
    // On the object it animates; the look is captured on creation. Main thread only.
    #pragma once

    #include "engine/core/handle.h"
    #include "engine/math/color.h"
#include "engine/ui/image.h"
    #include "game/ui/animators/tween_animator.h"

    namespace game {

    class UIImageColorAnimator : public TweenAnimator {
     public:
      // Scene data.
      engine::Color _animationColor{};

      UIImageColorAnimator();

      engine::Color SourceColor() const { return _sourceColor; }
      float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

     protected:
      void Capture() override;
      bool BuildCycle(engine::Sequence& cycle) override;
      bool BuildRestore(engine::Sequence& restore) override;

     private:
      engine::Handle<engine::Image> _image;
      engine::Color _sourceColor{};
    };

    }  // namespace game
