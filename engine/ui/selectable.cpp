/*
 * Holds the interactable and pressed flags and shows them as a tint. Changes to the flags or
 * colours go through ApplyTint, where disabled wins over pressed; OnDisable instead clears the
 * press and returns the graphic to white.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  if (!_interactable) _pressed = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return _interactable && IsActiveAndEnabled(); }

Graphic* Selectable::TargetGraphic() const {
  // Once a target has been set, even to null, the object's own graphic is no longer used.
  if (_targetSet) return _target.Get();
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Must run before _target changes, or the old graphic would keep its tint.
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White());
  _target = graphic;
  _targetSet = true;
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  Color tint = _colors.normal;
  if (!_interactable)
    tint = _colors.disabled;
  else if (_pressed)
    tint = _colors.pressed;
  graphic->SetTint(tint);
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  _pressed = false;
  if (Graphic* graphic = TargetGraphic()) graphic->SetTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
  EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
  // Ignores releases whose press was refused or has since been cancelled.
  if (!_pressed) return;
  _pressed = false;
  ApplyTint();
}

}  // namespace engine
