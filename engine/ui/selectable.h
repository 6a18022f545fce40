// The base of the widgets a player presses: an interactable switch and a
// colour-tint look on a target graphic (normal, pressed while the pointer that
// pressed it is held, disabled while not interactable). The look is applied as
// the target graphic's tint, so colour tweens of the graphic keep working.
//
// The target graphic defaults to the first graphic on the same object. A
// non-interactable widget still catches pointers (nothing under it is hit) but
// does nothing with them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable and active and enabled.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  bool IsPressed() const { return _pressed; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The look for the current state, on the target graphic.
  void ApplyTint();

 private:
  bool _interactable = true;
  bool _pressed = false;
  bool _targetSet = false;
  Handle<Graphic> _target;
  ColorBlock _colors;
};

}  // namespace engine
