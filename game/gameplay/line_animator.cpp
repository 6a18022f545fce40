#include "game/gameplay/line_animator.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

namespace {

// The x of the growth is stretched beyond the end scale, so that a line is
// wider than the field well before it is sent back.
constexpr float kWidthGrowthFactor = 1.5f;

}  // namespace

engine::Vector3 lineAnimator::Growth() const {
  engine::Vector3 growth = _endScale - _startScale;
  growth.x *= kWidthGrowthFactor;
  return growth;
}

void lineAnimator::Start() {
  _moveBy = Drift();
  _moveDirection = _moveBy.Normalized();
  _scaleBy = Growth();
}

void lineAnimator::PlaceLine(engine::Transform& line, float secondsAgo) const {
  // Each frame adds rate x (offset + unit drift) x frame time to the offset, so
  // from the start it has grown to the unit drift times (e^(rate t) - 1).
  const float reach = std::exp(_verticalSpeedMultiplier * secondsAgo) - 1.0f;
  line.SetPosition(_startPosition + Drift().Normalized() * reach);
  line.SetLocalScale(_startScale + Growth() * (_scaleSpeedMultiplier * secondsAgo));
}

void lineAnimator::Update() {
  const float frameTime = engine::Time::DeltaTime();
  for (const auto& line : _lineTransformArray)
    if (engine::Transform* live = line.Get()) MoveLine(*live, frameTime);
  _resetTimer += frameTime;
  if (_resetTimer <= _resetTime) return;
  _resetTimer = 0;
  SendBackNextLine();
}

void lineAnimator::MoveLine(engine::Transform& line, float frameTime) const {
  // The step is the line's offset from the start plus one unit along the drift,
  // so a line at the start moves off and a line far out speeds up.
  const engine::Vector3 position = line.Position();
  const engine::Vector3 step = (_startPosition - position - _moveDirection) * frameTime;
  line.SetPosition(position - step * _verticalSpeedMultiplier);
  line.SetLocalScale(line.LocalScale() + _scaleBy * (frameTime * _scaleSpeedMultiplier));
}

void lineAnimator::SendBackNextLine() {
  if (_lineTransformArray.empty()) return;
  if (index >= _lineTransformArray.size()) index = 0;
  if (engine::Transform* line = _lineTransformArray[index].Get()) {
    line->SetPosition(_startPosition);
    line->SetLocalScale(_startScale);
  }
  index = (index + 1) % _lineTransformArray.size();
}

}  // namespace game
