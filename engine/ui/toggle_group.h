// Keeps at most one of its toggles on. Toggles join by Toggle::SetGroup.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  // May the toggle that is on be clicked off, leaving none on?
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  bool AnyTogglesOn() const;
  bool AnyOtherToggleOn(const Toggle& toggle) const;
  void SetAllTogglesOff();

  // Called by Toggle.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `toggle` went on: the others go off (and tell their listeners).
  void NotifyToggleOn(Toggle& toggle);

 private:
  std::vector<Handle<Toggle>> _toggles;
  bool _allowSwitchOff = false;
};

}  // namespace engine
