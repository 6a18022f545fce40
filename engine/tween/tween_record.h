// One tween or sequence in the pool, with its settings and its progress.
// Internal to the tween module: the game holds TweenHandle / Sequence instead.
//
// Time is kept as a local clock (`time`, seconds since the tween was first
// updated, delay included), and the value is always computed from that clock,
// never accumulated, so loops and sequence children land exactly on their ends.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/inplace_function.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_value.h"
#include "engine/tween/tweener_def.h"

namespace engine {

struct TweenRecord {
  enum class Kind : std::uint8_t { Tweener, Sequence };

  // An entry on a sequence's timeline: a tween (or nested sequence), or a callback.
  struct Child {
    TweenId tween;                   // unset for a callback
    double start = 0.0;              // seconds on the sequence's timeline
    double length = 0.0;             // the child's delay plus all its loops
    InplaceFunction<void()> callback;  // for a callback entry
    // Where the child was last sent on its own clock in the current pass;
    // NotReached until the timeline gets to it (a callback: until it has run).
    double position = NotReached;
    static constexpr double NotReached = -1.0;
  };

  // --- identity ---
  std::uint32_t index = 0;  // place in the pool
  std::uint32_t serial = 0;
  bool alive = false;  // false once killed or completed; the record waits to be reclaimed
  Kind kind = Kind::Tweener;
  TweenId parent;      // the sequence that drives this one, if any

  // --- settings ---
  Ease ease = Easing::Default;
  double delay = 0.0;
  double duration = 0.0;  // one loop, seconds
  int loops = 1;          // -1: endless
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool paused = false;
  bool relative = false;
  bool hasFrom = false;
  TweenValue from;
  bool hasTarget = false;
  bool killWhenInactive = false;  // killed once the target's object is switched off
  Handle<Object> target;
  InplaceFunction<void()> onComplete;
  InplaceFunction<void()> onKill;
  InplaceFunction<void()> onUpdate;

  // --- progress ---
  double time = 0.0;           // local clock, delay included
  bool started = false;        // start value read (tweener) / timeline entered (sequence)
  bool completeFired = false;  // OnComplete ran for the current pass
  std::int64_t loop = 0;       // sequence: the loop its children are in
  double position = 0.0;       // sequence: the (eased) timeline position its children are at

  // --- a tween of one value ---
  TweenShape shape = TweenShape::Lerp;
  bool isRotation = false;
  RotateMode rotateMode = RotateMode::Fast;
  int dimensions = 1;
  TweenValue start;
  TweenValue end;
  TweenGetter getter;
  TweenSetter setter;
  int vibrato = 10;
  float elasticity = 1.0f;
  std::vector<TweenValue> path;

  // --- a sequence ---
  std::vector<Child> children;  // sorted by start; fixed once the sequence has started
  double lastStart = 0.0;       // where the last entry went, for Join

  TweenId Id() const { return {index, serial}; }
  bool IsEndless() const { return loops < 0; }
  bool InSequence() const { return parent.IsSet(); }

  // Makes the record a fresh one, keeping the capacity of its buffers.
  void Reset(Kind newKind, std::uint32_t newIndex, std::uint32_t newSerial);
  // Drops what the record holds on to (callbacks and their captures).
  void Clear();
};

}  // namespace engine
