/*
 * Passes a click on to the listeners while the widget is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  _onClick.Invoke();
}

}  // namespace engine
