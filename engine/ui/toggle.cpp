/*
 * Holds the on/off state of a toggle and keeps it in step with its group, its checkmark and its
 * listeners. Clicks and both setters go through Set, which drops a call that changes nothing.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

ToggleGroup* Toggle::Group() const { return static_cast<ToggleGroup*>(group_.Get()); }

// Leaves the old group before joining the new one. A toggle that joins while on turns off
// whichever member was on there.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = Group()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetCheckmark(Graphic* graphic) {
  checkmark_ = graphic;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = Group();
  // In a group that must keep one on, the one that is on stays on.
  if (!on && group && !group->AllowSwitchOff() && !group->AnyOtherToggleOn(*this)) return;
  // The state changes before the group hears of it, so listeners of the toggles going off already
  // see this one on. They run before this toggle's own listeners, and they run even when notify is
  // false.
  isOn_ = on;
  if (on && group) group->NotifyToggleOn(*this);
  ShowCheckmark();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
  if (Graphic* mark = checkmark_.Get()) mark->SetTint({1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f});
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
  SetIsOn(!isOn_);
}

}  // namespace engine
