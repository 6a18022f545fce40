/*
 * Readies a pooled record for its next tween, and strips a finished one of its callbacks, buffers'
 * contents and target.
 */
#include "engine/tween/tween_record.h"

namespace engine {

void TweenRecord::Reset(Kind newKind, std::uint32_t newIndex, std::uint32_t newSerial) {
  // Both vectors are moved out first, since assigning a fresh record would replace them and lose
  // their capacity.
  std::vector<Child> keptChildren = std::move(children);
  std::vector<TweenValue> keptPath = std::move(path);
  *this = TweenRecord{};
  keptChildren.clear();
  keptPath.clear();
  children = std::move(keptChildren);
  path = std::move(keptPath);
  kind = newKind;
  index = newIndex;
  serial = newSerial;
  alive = true;
  ease = newKind == Kind::Sequence ? Ease::Linear : Easing::Default;
}

void TweenRecord::Clear() {
  alive = false;
  onComplete = nullptr;
  onKill = nullptr;
  onUpdate = nullptr;
  getter = nullptr;
  setter = nullptr;
  children.clear();
  path.clear();
  target.Reset();
}

}  // namespace engine
