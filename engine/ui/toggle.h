// An on/off switch: a click flips it, the checkmark graphic shows while it is
// on (its tint's alpha goes to 1 or 0), and listeners hear every change. In a
// toggle group, turning one on turns the others off, and the one that is on
// cannot be clicked off unless the group allows it.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Graphic* Checkmark() const { return _checkmark.Get(); }
  void SetCheckmark(Graphic* graphic);

  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);

  ListenerList<bool>& OnValueChanged() { return _onValueChanged; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowCheckmark();

  bool _isOn = true;
  Handle<Graphic> _checkmark;
  Handle<Component> _group;  // a ToggleGroup (complete only in the source)
  ListenerList<bool> _onValueChanged;
};

}  // namespace engine
