#include "engine/core/inplace_function.h"
#include "engine/tween/tween_player.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/tween/easing.h"
#include "engine/tween/punch_curve.h"
#include "engine/tween/shake_path.h"

namespace engine {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();
// Clock sums of float frame times miss an end by a few ulps; this much short of
// an end counts as the end, so a 1 s tween stepped at 1/60 s ends on frame 60.
constexpr double EndSnap = 1e-6;
constexpr double NotReached = TweenRecord::Child::NotReached;

// Runs user code; an exception is logged and reported as false, never thrown on.
template <class F>
bool Guarded(F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(fmt::format("Tween callback threw: {}", e.what()), "TweenManager.Tick");
  } catch (...) {
    Log::Exception("Tween callback threw an unknown exception", "TweenManager.Tick");
  }
  return false;
}

// Loops as the clock sees them: -1 endless (top level only), else at least 1.
std::int64_t EffectiveLoops(const TweenRecord& r) {
  if (r.IsEndless()) return r.InSequence() ? 1 : -1;
  return std::max(1, r.loops);
}

// Which loop local time `local` (delay excluded) falls in, and where in it.
void Locate(const TweenRecord& r, double local, std::int64_t& loop, double& position) {
  std::int64_t loops = EffectiveLoops(r);
  if (r.duration <= 0.0) {
    loop = loops < 0 ? 0 : loops - 1;
    position = 0.0;
    return;
  }
  loop = static_cast<std::int64_t>(std::floor(local / r.duration));
  position = local - static_cast<double>(loop) * r.duration;
  if (loops >= 0 && loop >= loops) {
    loop = loops - 1;
    position = r.duration;
  }
  position = std::clamp(position, 0.0, r.duration);
}

bool Backwards(const TweenRecord& r, std::int64_t loop) { return r.loopType == LoopType::Yoyo && (loop & 1) != 0; }

float WrapAngle(float degrees) {
  float wrapped = degrees - 360.0f * std::floor(degrees / 360.0f);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

double ChildLocal(const TweenRecord::Child& child, double target) {
  double local = target - child.start;
  if (local >= child.length - EndSnap) return child.length;
  return std::max(0.0, local);
}

}  // namespace

double TweenPlayer::Length(const TweenRecord& r) {
  std::int64_t loops = EffectiveLoops(r);
  if (loops < 0) return Infinite;
  return r.delay + r.duration * static_cast<double>(loops);
}

void TweenPlayer::Advance(TweenRecord& r, double seconds) {
  if (!r.alive) return;
  double length = Length(r);
  double t = r.time + seconds;
  if (t >= length - EndSnap) t = length;
  Drive(r, t, false);
  if (t >= length) Kill(r);
}

void TweenPlayer::Complete(TweenRecord& r) {
  if (!r.alive) return;
  if (!r.IsEndless()) Drive(r, Length(r), false);
  Kill(r);
}

TweenPlayer::TweenPlayer(TweenPool& pool) : _pool(pool) {
  // Enough for a frame in which a whole wave of pooled objects goes back.
  _killed.reserve(256);
}

void TweenPlayer::Kill(TweenRecord& r) {
  if (!r.alive) return;
  _pool.Release(r.Id());  // dead from here on, so nothing below can reach it again
  if (r.onKill) {
    _killed.push_back(std::move(r.onKill));
    r.onKill = nullptr;
  }
  if (r.kind != TweenRecord::Kind::Sequence) return;
  for (const TweenRecord::Child& child : r.children)
    if (TweenRecord* c = _pool.Find(child.tween)) Kill(*c);
}

void TweenPlayer::Drive(TweenRecord& r, double t, bool silent) {
  if (!r.alive) return;
  if (r.kind == TweenRecord::Kind::Sequence)
    GotoSequence(r, t, silent);
  else
    GotoTweener(r, t, silent);
  if (!r.alive) return;
  if (t < Length(r)) {
    r.completeFired = false;
    return;
  }
  if (r.completeFired) return;
  r.completeFired = true;
  if (!silent && r.onComplete) Fire(r, &TweenRecord::onComplete);
}

bool TweenPlayer::TargetGone(const TweenRecord& r) { return r.hasTarget && !r.target.Alive(); }

bool TweenPlayer::TargetSwitchedOff(const TweenRecord& r) {
  if (!r.killWhenInactive || !r.hasTarget) return false;
  const Object* target = r.target.Get();
  if (const auto* object = dynamic_cast<const GameObject*>(target)) return !object->ActiveInHierarchy();
  if (const auto* component = dynamic_cast<const Component*>(target))
    return !component->gameObject().ActiveInHierarchy();
  return false;
}

void TweenPlayer::FireKilled() {
  if (_firingKilled) return;  // the outer call reaches what this one would
  _firingKilled = true;
  // By index: a callback may kill more tweens, which queues their callbacks behind.
  for (std::size_t i = 0; i < _killed.size(); ++i) {
    InplaceFunction<void()> callback = std::move(_killed[i]);
    _killed[i] = nullptr;
    Guarded(callback);
  }
  _killed.clear();
  _firingKilled = false;
}

void TweenPlayer::Fire(TweenRecord& r, InplaceFunction<void()> TweenRecord::*callback) {
  // Moved out while it runs: the callback may set a new one or kill the tween.
  InplaceFunction<void()> running = std::move(r.*callback);
  r.*callback = nullptr;
  Guarded(running);
  if (r.alive && !(r.*callback)) r.*callback = std::move(running);
}

// --- tweens of one value ---

void TweenPlayer::GotoTweener(TweenRecord& r, double t, bool silent) {
  r.time = t;
  if (!r.started && t < r.delay) return;
  if (TargetGone(r) || TargetSwitchedOff(r)) {
    Kill(r);
    return;
  }
  if (!r.started && !StartTweener(r)) return;
  std::int64_t loop = 0;
  double position = 0.0;
  Locate(r, std::max(0.0, t - r.delay), loop, position);
  if (!Apply(r, loop, position)) return;
  if (!silent && r.onUpdate) Fire(r, &TweenRecord::onUpdate);
}

bool TweenPlayer::StartTweener(TweenRecord& r) {
  TweenValue current;
  if (r.getter && !Guarded([&] { current = r.getter(); })) {
    Kill(r);
    return false;
  }
  if (!r.alive) return false;
  if (r.isRotation)
    for (int i = 0; i < r.dimensions; ++i) current[i] = WrapAngle(current[i]);
  r.start = r.hasFrom ? r.from : current;
  if (r.shape == TweenShape::Lerp) {
    for (int i = 0; i < r.dimensions; ++i) {
      if (r.relative)
        r.end[i] = r.start[i] + r.end[i];
      else if (r.isRotation && r.rotateMode == RotateMode::Fast)
        r.end[i] = r.start[i] + Mathf::DeltaAngle(r.start[i], r.end[i]);
    }
  }
  r.started = true;
  return true;
}

bool TweenPlayer::Apply(TweenRecord& r, std::int64_t loop, double position) {
  double u = r.duration > 0.0 ? position / r.duration : 1.0;
  if (Backwards(r, loop)) u = 1.0 - u;
  float eased = Easing::Evaluate(r.ease, static_cast<float>(u));
  TweenValue value;
  switch (r.shape) {
    case TweenShape::Lerp: {
      TweenValue from = r.start;
      TweenValue to = r.end;
      if (r.loopType == LoopType::Incremental && loop > 0) {
        for (int i = 0; i < r.dimensions; ++i) {
          float shift = (r.end[i] - r.start[i]) * static_cast<float>(loop);
          from[i] += shift;
          to[i] += shift;
        }
      }
      // This form lands on both ends exactly.
      for (int i = 0; i < r.dimensions; ++i) value[i] = from[i] * (1.0f - eased) + to[i] * eased;
      break;
    }
    case TweenShape::Punch: {
      float factor = PunchCurve::Evaluate(Mathf::Clamp01(eased), r.vibrato, r.elasticity);
      for (int i = 0; i < r.dimensions; ++i) value[i] = r.start[i] + r.end[i] * factor;
      break;
    }
    case TweenShape::Shake: {
      TweenValue offset = ShakePath::Evaluate(r.path, Mathf::Clamp01(eased));
      for (int i = 0; i < r.dimensions; ++i) value[i] = r.start[i] + offset[i];
      break;
    }
  }
  if (r.isRotation && r.rotateMode == RotateMode::Fast)
    for (int i = 0; i < r.dimensions; ++i) value[i] = WrapAngle(value[i]);
  if (r.setter && !Guarded([&] { r.setter(value); })) {
    Kill(r);
    return false;
  }
  return r.alive;
}

// --- sequences ---

void TweenPlayer::GotoSequence(TweenRecord& r, double t, bool silent) {
  r.time = t;
  if (!r.started) {
    if (t < r.delay) return;
    r.started = true;
    r.loop = 0;
    r.position = 0.0;
  }
  if (TargetGone(r) || TargetSwitchedOff(r) || EveryChildGone(r)) {
    Kill(r);
    return;
  }
  std::int64_t loop = 0;
  double position = 0.0;
  Locate(r, std::max(0.0, t - r.delay), loop, position);
  const bool restarts = r.loopType != LoopType::Yoyo;
  // Finish every loop the clock has left behind, then set up the next one.
  while (r.loop < loop) {
    MoveChildren(r, Backwards(r, r.loop) ? 0.0 : r.duration, silent);
    if (!r.alive) return;
    ++r.loop;
    if (restarts) MoveChildren(r, -Infinite, true);
    if (!r.alive) return;
  }
  // A nested sequence can be sent back by a parent that plays backwards.
  while (r.loop > loop) {
    MoveChildren(r, Backwards(r, r.loop) ? r.duration : 0.0, silent);
    if (!r.alive) return;
    --r.loop;
    if (restarts) MoveChildren(r, Infinite, true);
    if (!r.alive) return;
  }
  double u = Backwards(r, loop) ? r.duration - position : position;
  double eased = u;
  if (r.ease != Ease::Linear && r.duration > 0.0) {
    float fraction = Easing::Evaluate(r.ease, static_cast<float>(u / r.duration));
    eased = std::clamp(r.duration * static_cast<double>(fraction), 0.0, r.duration);
  }
  MoveChildren(r, eased, silent);
  if (!r.alive) return;
  if (!silent && r.onUpdate) Fire(r, &TweenRecord::onUpdate);
}

// A sequence of tweens only, all killed (their targets went): nothing is left to play.
bool TweenPlayer::EveryChildGone(const TweenRecord& r) const {
  if (r.children.empty()) return false;
  for (const TweenRecord::Child& child : r.children) {
    if (!child.tween.IsSet()) return false;  // a callback still has something to do
    const TweenRecord* c = _pool.Find(child.tween);
    if (c && c->alive) return false;
  }
  return true;
}

void TweenPlayer::MoveChildren(TweenRecord& r, double target, bool silent) {
  if (target >= r.position)
    MoveChildrenForward(r, target, silent);
  else
    MoveChildrenBackward(r, target, silent);
  if (r.alive) r.position = std::clamp(target, 0.0, r.duration);
}

// In timeline order, so a child that follows another on the same value reads
// its start value after the earlier one has written its end. The children never
// change once the sequence runs, so references into them hold across callbacks.
void TweenPlayer::MoveChildrenForward(TweenRecord& r, double target, bool silent) {
  for (TweenRecord::Child& child : r.children) {
    bool reached = child.position != NotReached;
    if (!reached && target < child.start) continue;
    if (!child.tween.IsSet()) {
      if (reached) continue;
      child.position = 0.0;
      if (!silent) Guarded(child.callback);
      if (!r.alive) return;
      continue;
    }
    TweenRecord* c = _pool.Find(child.tween);
    if (!c) continue;
    double local = ChildLocal(child, target);
    if (local == child.position) continue;
    child.position = local;
    Drive(*c, local, silent);
    if (!r.alive) return;
  }
}

// In reverse, so the earliest child's start value is the one left standing.
void TweenPlayer::MoveChildrenBackward(TweenRecord& r, double target, bool silent) {
  for (std::size_t i = r.children.size(); i-- > 0;) {
    TweenRecord::Child& child = r.children[i];
    if (child.position == NotReached) continue;
    bool before = target < child.start;
    if (!child.tween.IsSet()) {
      if (!before) continue;
      child.position = NotReached;
      if (!silent) Guarded(child.callback);
      if (!r.alive) return;
      continue;
    }
    TweenRecord* c = _pool.Find(child.tween);
    if (!c) continue;
    double local = ChildLocal(child, target);
    // A zero-length child has no earlier look to go back to; it is simply replayed.
    if (local != child.position && child.length > 0.0) {
      Drive(*c, local, silent);
      if (!r.alive) return;
    }
    if (!before) {
      child.position = local;
      continue;
    }
    // Sent back before its start: it is reached, and completes, afresh.
    child.position = NotReached;
    c->completeFired = false;
  }
}

}  // namespace engine
