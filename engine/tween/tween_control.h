// The chainable controls shared by TweenHandle and Sequence.
//
//   handle.SetEase(Ease::OutBack).SetDelay(0.2f).SetUpdate(true).OnComplete([] { ... });
//
// Every call is checked: on a tween that has completed or been killed (or on a
// handle that never held one) setters do nothing and queries answer "not active".
// Settings that shape the timeline (delay, loops, relative, From) must come
// before the tween's first update and before it is put in a sequence; later
// they are ignored with a warning in the log.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/inplace_function.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_value.h"

namespace engine {

template <class Self>
class TweenControl {
 public:
  // Curve of the whole tween (a sequence: of its whole timeline). Default OutQuad;
  // punches, shakes, timers and sequences start as Linear.
  Self& SetEase(Ease ease) { return Do([&](TweenManager& m) { m.SetEase(_id, ease); }); }
  // Seconds to wait before starting; the start value is read when the delay is over.
  Self& SetDelay(float seconds) { return Do([&](TweenManager& m) { m.SetDelay(_id, seconds); }); }
  // `loops` plays in all; -1 loops for ever (inside a sequence: counted as one).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Do([&](TweenManager& m) { m.SetLoops(_id, loops, type); });
  }
  // true: real time, ignores the time scale (runs while the game is paused).
  Self& SetUpdate(bool realTime) { return Do([&](TweenManager& m) { m.SetRealTime(_id, realTime); }); }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) { return Do([&](TweenManager& m) { m.SetRelative(_id, relative); }); }
  // Starts from `value` instead of reading the current one (float, Vector2, Vector3 or Color).
  template <class V>
  Self& From(const V& value) {
    return Do([&](TweenManager& m) { m.SetFrom(_id, TweenValue::Of(value)); });
  }
  // The object the tween animates: once it is gone the tween is killed, before it would touch it.
  Self& SetTarget(Handle<Object> target) { return Do([&](TweenManager& m) { m.SetTarget(_id, target); }); }
  // Runs once when the tween reaches its end (not when it is killed).
  Self& OnComplete(InplaceFunction<void()> callback) {
    return Do([&](TweenManager& m) { m.SetOnComplete(_id, std::move(callback)); });
  }
  // Runs once when the tween goes, for whatever reason: completed, killed, its
  // target gone or switched off. It runs at the end of the frame's tween pass,
  // or as the Kill / Complete call that ended the tween returns.
  Self& OnKill(InplaceFunction<void()> callback) {
    return Do([&](TweenManager& m) { m.SetOnKill(_id, std::move(callback)); });
  }
  // With the target's object: once that object is switched off (inactive in the
  // hierarchy, as a pooled object going back to its pool) the tween is killed,
  // paused or not. Needs SetTarget (the tween helpers set it).
  Self& SetKillWhenInactive(bool on = true) {
    return Do([&](TweenManager& m) { m.SetKillWhenInactive(_id, on); });
  }
  // Runs after every update that moved the tween.
  Self& OnUpdate(InplaceFunction<void()> callback) {
    return Do([&](TweenManager& m) { m.SetOnUpdate(_id, std::move(callback)); });
  }
  Self& Pause() { return Do([&](TweenManager& m) { m.SetPaused(_id, true); }); }
  Self& Play() { return Do([&](TweenManager& m) { m.SetPaused(_id, false); }); }

  // Stops the tween where it is; with `complete` it first jumps to its end and fires OnComplete.
  void Kill(bool complete = false) {
    Do([&](TweenManager& m) { m.Kill(_id, complete); });
  }
  // Jumps to the end (firing what lies on the way and OnComplete), then ends. An endless tween is only killed.
  void Complete() {
    Do([&](TweenManager& m) { m.Complete(_id); });
  }

  // Still running (not completed, not killed)?
  bool IsActive() const { return Ask(false, [&](const TweenManager& m) { return m.IsActive(_id); }); }
  // Active and not paused.
  bool IsPlaying() const { return Ask(false, [&](const TweenManager& m) { return m.IsPlaying(_id); }); }
  // Seconds played since the delay ended, all loops counted.
  float Elapsed() const {
    return Ask(0.0f, [&](const TweenManager& m) { return static_cast<float>(m.Elapsed(_id)); });
  }
  // Seconds of one loop, or of all loops (infinite when endless); 0 once the tween is gone.
  float Duration(bool includeLoops = true) const {
    return Ask(0.0f, [&](const TweenManager& m) { return static_cast<float>(m.Duration(_id, includeLoops)); });
  }

  TweenId Id() const { return _id; }
  // Forgets the tween (it goes on running).
  void Reset() { _id = {}; }

 protected:
  TweenControl() = default;
  explicit TweenControl(TweenId id) : _id(id) {}

  template <class F>
  Self& Do(F&& action) {
    if (TweenManager* m = TweenManager::Existing(); m && _id.IsSet()) action(*m);
    return static_cast<Self&>(*this);
  }
  template <class R, class F>
  R Ask(R fallback, F&& query) const {
    const TweenManager* m = TweenManager::Existing();
    return m && _id.IsSet() ? query(*m) : fallback;
  }

  TweenId _id;
};

}  // namespace engine
