/*
 * Holds handles to the joined toggles and, when one goes on, switches off the others, skipping
 * handles that no longer resolve.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  Handle<Toggle> handle(toggle);
  if (std::find(_toggles.begin(), _toggles.end(), handle) == _toggles.end()) _toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, Handle<Toggle>(toggle)); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& toggle) const {
  return std::any_of(_toggles.begin(), _toggles.end(),
                     [&](const Handle<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = _allowSwitchOff;
  // Without this the last toggle on would stay on, since Toggle::Set refuses when switching off is
  // not allowed and no other is on.
  _allowSwitchOff = true;
  std::vector<Handle<Toggle>> toggles = _toggles;
  for (const Handle<Toggle>& t : toggles)
    if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
  _allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Iterates over a copy because a listener may call SetGroup, which changes _toggles during the
  // loop.
  std::vector<Handle<Toggle>> toggles = _toggles;
  for (const Handle<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &toggle || !other->IsOn()) continue;
    // Written directly rather than through Set, so the switch-off rule is not consulted here.
    other->_isOn = false;
    other->ShowCheckmark();
    other->_onValueChanged.Invoke(false);
  }
}

}  // namespace engine
