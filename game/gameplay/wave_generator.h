// The hand-made wave patterns: for a wave type, the random rolls its table
// asks for (in the table's order) and the circles, changers and gaps they give,
// placed through WorldController's queue operations. Tracks and kinds are
// written as designed; the queue applies the wave's mirror and colour swap.
//
// Made on the stack for one wave; keeps nothing between waves.
#pragma once

#include "game/gameplay/play_field_types.h"
#include "game/gameplay/world_controller.h"

namespace game {

class WaveGenerator {
 public:
  using SpawnDelayType = WorldController::SpawnDelayType;
  using WaveType = WorldController::WaveType;

  explicit WaveGenerator(WorldController& world) : _world(world) {}

  // The steps of wave type `type` (a WaveType value); another value is logged and spawns nothing.
  void SpawnPattern(int type);

 private:
  void ZigZag();
  void PingPong();
  void WW();
  void Stairs();
  void Loops();

  // Adjusts the mirror and colour swap so that the circles suit the paddles
  // after changer `p`, then queues it.
  void AdjustAndQueueChanger(PaddleStateType p);
  void Circle(TrackType track, CircleType kind, SpawnDelayType delay = SpawnDelayType::Short);
  void Changer(PaddleStateType state, SpawnDelayType delay = SpawnDelayType::Short);
  // The paddles are queued to stand apart.
  bool Separated() const;
  bool Won() const;

  WorldController& _world;
};

}  // namespace game
