/*
 * Keeps the member list of a group and switches the other members off when one goes on. Members
 * are held by handles, which are tested before use.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  Handle<Toggle> handle(toggle);
  if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, Handle<Toggle>(toggle)); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& toggle) const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [&](const Handle<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff_;
  // Set refuses to switch off the last toggle that is on unless this flag is true, so it is raised
  // for the loop and then put back.
  allowSwitchOff_ = true;
  std::vector<Handle<Toggle>> toggles = toggles_;
  for (const Handle<Toggle>& t : toggles)
    if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
  allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Walks a copy, since a listener may call SetGroup and change toggles_ during the loop. Each
  // member's state is read when its turn comes, so one that a listener has already switched off is
  // not told twice.
  std::vector<Handle<Toggle>> toggles = toggles_;
  for (const Handle<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &toggle || !other->IsOn()) continue;
    other->isOn_ = false;
    other->ShowCheckmark();
    other->onValueChanged_.Invoke(false);
  }
}

}  // namespace engine
