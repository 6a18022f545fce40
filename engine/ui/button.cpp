/*
 * Passes a click on to the listeners while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

}  // namespace engine
