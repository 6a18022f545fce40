// Moves tweens and sequences along their clocks: reads start values, writes
// values, walks sequence timelines and fires callbacks on the way.
//
// Every move is "go to local time t": a value is computed from the clock, never
// accumulated, so a frame that crosses a loop end or a sequence child's end
// finishes that part exactly and spends the rest of the frame on what follows.
// User code (getters, setters, callbacks) may kill, complete or start tweens at
// any point; after each call the player checks that the record it works on is
// still alive (records are not reused before the pool's Reclaim, see TweenPool).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/inplace_function.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_record.h"

namespace engine {

class TweenPlayer {
 public:
  explicit TweenPlayer(TweenPool& pool);

  // One frame of a live top-level tween: `seconds` more on its clock; a tween
  // that reaches its end fires OnComplete and is killed.
  void Advance(TweenRecord& record, double seconds);
  // Runs a live top-level tween to its end at once, firing what it passes, then
  // kills it. An endless tween has no end: it is only killed.
  void Complete(TweenRecord& record);
  // Kills a tween and everything inside it; only OnKill fires, later, in
  // FireKilled. No-op on a dead record.
  void Kill(TweenRecord& record);
  // Runs the OnKill callbacks of the tweens killed since the last call, in the
  // order they went. The manager calls it where no loop of its own is under way,
  // so that a callback may start or kill tweens freely.
  void FireKilled();
  // The tween asked to stop with its target's object, and that object is switched off.
  static bool TargetSwitchedOff(const TweenRecord& record);

  // Delay plus all loops, seconds; infinite for an endless top-level tween (inside
  // a sequence an endless tween counts as one loop).
  static double Length(const TweenRecord& record);

 private:
  // Goes to local time t, then fires OnComplete when t reaches the end.
  void Drive(TweenRecord& record, double t, bool silent);
  void GotoTweener(TweenRecord& record, double t, bool silent);
  void GotoSequence(TweenRecord& record, double t, bool silent);
  // Brings the children to timeline position `target` (may lie beyond either end).
  void MoveChildren(TweenRecord& sequence, double target, bool silent);
  void MoveChildrenForward(TweenRecord& sequence, double target, bool silent);
  void MoveChildrenBackward(TweenRecord& sequence, double target, bool silent);
  bool StartTweener(TweenRecord& record);
  bool Apply(TweenRecord& record, std::int64_t loop, double position);
  static bool TargetGone(const TweenRecord& record);
  bool EveryChildGone(const TweenRecord& record) const;
  // Runs one of the record's own callbacks so that it may replace or kill itself.
  static void Fire(TweenRecord& record, InplaceFunction<void()> TweenRecord::*callback);

  TweenPool& _pool;
  std::vector<InplaceFunction<void()>> _killed;  // OnKill callbacks waiting for FireKilled
  bool _firingKilled = false;
};

}  // namespace engine
