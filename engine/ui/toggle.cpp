/*
 * Routes clicks and both public setters through Set, which asks the group whether the change is
 * allowed, has it turn the others off, updates the checkmark and then tells listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

ToggleGroup* Toggle::Group() const { return static_cast<ToggleGroup*>(_group.Get()); }

void Toggle::SetGroup(ToggleGroup* group) {
  // Must come before _group is overwritten, since Group() reads it.
  if (ToggleGroup* old = Group()) old->Unregister(*this);
  _group = group;
  if (group) {
    group->Register(*this);
    // A toggle that joins while on wins: the members already on go off.
    if (_isOn) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetCheckmark(Graphic* graphic) {
  _checkmark = graphic;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* group = Group();
  // In a group that must keep one on, the one that is on stays on.
  if (!on && group && !group->AllowSwitchOff() && !group->AnyOtherToggleOn(*this)) return;
  // Stored before the group and the listeners run, so code they call reads the new state.
  _isOn = on;
  if (on && group) group->NotifyToggleOn(*this);
  ShowCheckmark();
  if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::ShowCheckmark() {
  if (Graphic* mark = _checkmark.Get()) mark->SetTint({1.0f, 1.0f, 1.0f, _isOn ? 1.0f : 0.0f});
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = Group()) group->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace engine
