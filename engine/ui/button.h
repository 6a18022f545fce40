// A pressable widget: a click (press and release over it, without dragging
// away) calls its listeners, if it is interactable.
#pragma once

#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  ListenerList<>& OnClick() { return _onClick; }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  ListenerList<> _onClick;
};

}  // namespace engine
