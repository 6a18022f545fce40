// The engine's tweens: an engine service that owns every tween and sequence and
// advances them once per frame in the Tweens phase (after timed routines).
//
// Game-time tweens move by Time::DeltaTime() (frozen at time scale 0), real-time
// tweens (SetUpdate(true)) by Time::UnscaledDeltaTime(). Records live in a pool
// and are reused; a running frame allocates nothing. Callbacks (OnComplete,
// OnUpdate, OnKill, sequence callbacks) run here, on the main thread, and may start,
// kill or complete any tween, their own included. A tween started during the
// frame's tween pass gets its first update in the next frame.
//
// Game code makes tweens through Tween, TransformTween and Sequence and keeps
// TweenHandle / Sequence values; the id-based calls below are what those use.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/inplace_function.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/state_hash.h"
#include "engine/tween/easing.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_player.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tweener_def.h"

namespace engine {

class TweenManager final : public EngineService, public FrameSystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the current engine, made on first use.
  static TweenManager& Instance();
  // The manager if one exists, else nullptr (handles use this: no manager, no live tween).
  static TweenManager* Existing();

  // The frame's tween pass (FramePhase::Tweens).
  void Tick() override;

  // Kills (or completes, firing OnComplete) every tween and sequence whose target
  // is `target`; tweens inside sequences are killed only. Returns how many.
  int KillAllFor(Object& target, bool complete = false);
  // The same for every top-level tween and sequence.
  int KillAll(bool complete = false);
  // Live top-level tweens and sequences.
  std::size_t ActiveCount() const;
  // Whether a live, unpaused top-level tween that ends is moving or resizing
  // `target` now: a slide or a scale in or out. Endless tweens, tweens inside
  // sequences (the attention animators' pulses), rotations, punches and shakes
  // leave an object where it is, so they do not count.
  bool IsMoving(const Object& target) const;
  // Folds every live tween's place in the pool, clock and progress into `hash`.
  void AddToHash(StateHash& hash) const;
  // Records the pool holds, live or free (for tests and tools).
  std::size_t PoolCapacity() const { return _pool.Capacity(); }

  // --- making (what Tween, TransformTween and Sequence call) ---
  TweenId Create(TweenerDef def);
  TweenId CreateSequence();
  enum class Placement { Append, Join, Insert };
  // `time` is used by Insert only (seconds on the sequence's timeline).
  void AddToSequence(TweenId sequence, TweenId child, Placement placement, double time = 0.0);
  void AddCallbackToSequence(TweenId sequence, InplaceFunction<void()> callback, Placement placement,
                             double time = 0.0);
  void AddInterval(TweenId sequence, double seconds, bool prepend);

  // --- control of one tween (what the handles call); a dead id is ignored ---
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, double seconds);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetRealTime(TweenId id, bool realTime);
  void SetRelative(TweenId id, bool relative);
  void SetFrom(TweenId id, const TweenValue& from);
  void SetTarget(TweenId id, Handle<Object> target);
  void SetOnComplete(TweenId id, InplaceFunction<void()> callback);
  void SetOnUpdate(TweenId id, InplaceFunction<void()> callback);
  void SetOnKill(TweenId id, InplaceFunction<void()> callback);
  void SetKillWhenInactive(TweenId id, bool on);
  void SetPaused(TweenId id, bool paused);
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id);
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  double Elapsed(TweenId id) const;
  double Duration(TweenId id, bool includeLoops) const;

 private:
  // The live record for a setting that shapes the timeline, or nullptr (with a
  // warning) once it has started or sits in a sequence.
  TweenRecord* Unstarted(TweenId id, const char* setting);
  TweenRecord* OpenSequence(TweenId id, const char* operation);
  bool Contains(TweenId outer, TweenId inner) const;
  int KillMatching(bool complete, const Handle<Object>* target);

  Engine* _engine;
  TweenPool _pool;
  TweenPlayer _player{_pool};
  std::vector<TweenId> _active;   // top-level tweens and sequences, in creation order
  bool _nestedSinceCompaction = false;  // some entry of _active went into a sequence
  std::vector<TweenId> _scratch;  // reused by the kill-all calls
};

}  // namespace engine
