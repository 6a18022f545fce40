// The background lines: a set of line objects that drift away from a start
// pose and stretch as they go, faster the farther they are, and are sent back
// to the start one at a time on a fixed period, in turn. With the defaults they
// sink from the horizon towards the paddles and widen like the lines of a
// floor coming closer.
//
// The lines move on the engine's frame time in every state of the game, paused
// screens included, as far as that time advances. Main thread only; nothing
// here allocates after the scene has set the lines.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class lineAnimator : public engine::Component {
 public:
  // Set by the scene before Start.
  std::vector<engine::Handle<engine::Transform>> _lineTransformArray;
  // World position a line is sent back to.
  engine::Vector3 _startPosition{0, 0.79f, 0};
  // With the start position, the direction the lines drift in.
  engine::Vector3 _endPosition{0, -5.1f, 0};
  // Local scale a line is sent back to.
  engine::Vector3 _startScale{2, 0, 1};
  // With the start scale, how fast the lines grow.
  engine::Vector3 _endScale{30, 0.2f, 1};
  // Seconds between two send-backs.
  float _resetTime = 3.0f;
  float _verticalSpeedMultiplier = 0.1f;
  float _scaleSpeedMultiplier = 0.1f;

  // The line sent back next.
  std::size_t Index() const { return index; }
  engine::Vector3 MoveBy() const { return _moveBy; }
  engine::Vector3 ScaleBy() const { return _scaleBy; }

  // Puts `line` where a line sent back `secondsAgo` seconds ago stands by now,
  // by the fields as they are: for a scene that spreads its lines out before the
  // first frame instead of letting them all start at the start pose.
  void PlaceLine(engine::Transform& line, float secondsAgo) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void MoveLine(engine::Transform& line, float frameTime) const;
  void SendBackNextLine();
  engine::Vector3 Drift() const { return _endPosition - _startPosition; }
  engine::Vector3 Growth() const;

  std::size_t index = 0;
  engine::Vector3 _moveBy;
  engine::Vector3 _moveDirection;  // _moveBy as a unit vector
  engine::Vector3 _scaleBy;
  float _resetTimer = 0;
};

}  // namespace game
