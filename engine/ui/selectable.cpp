/*
 * Keeps the interactable and pressed flags and shows them as a tint on the target graphic.
 * ApplyTint derives the tint from the flags each time, so it has to follow any change to them;
 * disabling the component puts the graphic back to white.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Otherwise a widget switched off while held would look pressed once switched on again.
  if (!interactable_) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

Graphic* Selectable::TargetGraphic() const {
  if (targetSet_) return target_.Get();
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The graphic being left gets its untinted look back, as nothing here will update it again.
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White());
  target_ = graphic;
  targetSet_ = true;
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  Color tint = colors_.normal;
  if (!interactable_)
    tint = colors_.disabled;
  else if (pressed_)
    tint = colors_.pressed;
  graphic->SetTint(tint);
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* graphic = TargetGraphic()) graphic->SetTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
  EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
  if (!pressed_) return;
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
