/*
 * Keeps tween records in the pool and steps the top-level ones once a frame through the player,
 * which does the moving. Creation acquires a record and lists its id; adding that tween to a
 * sequence sets its parent, after which the sequence drives it and the frame pass skips it. Every
 * call looks its id up afresh, so dead ids fall through. Killing only queues OnKill callbacks, so
 * each path that kills or completes ends by firing that queue.
 */
#include "engine/core/inplace_function.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/shake_path.h"

namespace engine {

namespace {

// Set by the constructor, so handles can look for a manager without causing one to be made.
TweenManager* current = nullptr;

// NaN also gives 0, because the comparison is false for it.
double NonNegative(double seconds) { return seconds > 0.0 ? seconds : 0.0; }

}  // namespace

TweenManager::TweenManager() : _engine(&Engine::Current()) {
  _engine->AddSystem(FramePhase::Tweens, *this);
  current = this;
}

TweenManager::~TweenManager() {
  _engine->RemoveSystem(FramePhase::Tweens, *this);
  // Cleared only if it still points here, so a manager made later is not forgotten when this one
  // goes.
  if (current == this) current = nullptr;
}

TweenManager& TweenManager::Instance() { return Engine::Current().Service<TweenManager>(); }

TweenManager* TweenManager::Existing() { return current; }

void TweenManager::Tick() {
  const double gameSeconds = Time::DeltaTime();
  const double realSeconds = Time::UnscaledDeltaTime();
  // Tweens started by callbacks during this pass wait for the next frame.
  const std::size_t count = _active.size();
  // By index and up to the saved count: callbacks may append to _active, which can reallocate it
  // and would invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord* record = _pool.Find(_active[i]);
    if (!record || record->InSequence()) continue;
    if (TweenPlayer::TargetSwitchedOff(*record)) {
      _player.Kill(*record);  // paused or waiting out its delay: it goes all the same
      continue;
    }
    if (record->paused) continue;
    _player.Advance(*record, record->realTime ? realSeconds : gameSeconds);
  }
  // Comes before the compaction below, so tweens killed by these callbacks are swept out in the
  // same pass.
  _player.FireKilled();
  if (_pool.PendingReclaim() > 0 || _nestedSinceCompaction) {
    // Keeps the order of the remaining ids, so tweens go on updating in creation order. It runs
    // before Reclaim because the pending count above is what shows that dead ids are there.
    std::erase_if(_active, [this](TweenId id) {
      const TweenRecord* record = _pool.Find(id);
      return !record || record->InSequence();
    });
    _nestedSinceCompaction = false;
  }
  _pool.Reclaim();
}

std::size_t TweenManager::ActiveCount() const {
  // Dead and nested ids stay in _active until the next Tick compacts it, so the size of the vector
  // would be too high.
  return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [this](TweenId id) {
    const TweenRecord* record = _pool.Find(id);
    return record && !record->InSequence();
  }));
}

bool TweenManager::IsMoving(const Object& target) const {
  return std::any_of(_active.begin(), _active.end(), [this, &target](TweenId id) {
    const TweenRecord* record = _pool.Find(id);
    return record && !record->InSequence() && !record->paused && !record->IsEndless() &&
           record->kind == TweenRecord::Kind::Tweener && record->shape == TweenShape::Lerp && !record->isRotation &&
           record->hasTarget && record->target.Get() == &target;
  });
}

void TweenManager::AddToHash(StateHash& hash) const {
  hash.Add(_pool.LiveCount());
  _pool.ForEachLive([&hash](TweenId id, const TweenRecord& r) {
    hash.Add(id.index);
    hash.Add(r.kind);
    hash.Add(r.time);
    hash.Add(r.started);
    hash.Add(r.paused);
    hash.Add(r.loop);
    hash.Add(r.position);
  });
}

// A null target means everything. Then nested tweens are skipped, as they go with their sequence:
// one loose tween and a sequence of two give 2. With a target, a matching nested tween is killed
// even when `complete` is set.
int TweenManager::KillMatching(bool complete, const Handle<Object>* target) {
  // Gathered first: completing runs callbacks, which may make or kill tweens.
  _scratch.clear();
  _pool.ForEachLive([&](TweenId id, const TweenRecord& record) {
    if (!target || (record.hasTarget && record.target == *target)) _scratch.push_back(id);
  });
  int count = 0;
  for (TweenId id : _scratch) {
    TweenRecord* record = _pool.Find(id);
    if (!record) continue;  // went with its sequence, or with a callback
    if (record->InSequence()) {
      if (!target) continue;  // its sequence is handled on its own
      _player.Kill(*record);
    } else if (complete) {
      _player.Complete(*record);
    } else {
      _player.Kill(*record);
    }
    ++count;
  }
  _player.FireKilled();
  return count;
}

int TweenManager::KillAllFor(Object& target, bool complete) {
  Handle<Object> handle(target);
  return KillMatching(complete, &handle);
}

int TweenManager::KillAll(bool complete) { return KillMatching(complete, nullptr); }

// --- making ---

TweenId TweenManager::Create(TweenerDef def) {
  TweenId id = _pool.Acquire(TweenRecord::Kind::Tweener);
  TweenRecord& r = *_pool.Find(id);
  r.getter = std::move(def.getter);
  r.setter = std::move(def.setter);
  r.end = def.end;
  r.duration = NonNegative(def.duration);
  // The player loops over this many components of a value, so it must stay in range.
  r.dimensions = std::clamp(def.dimensions, 1, 4);
  r.shape = def.shape;
  r.ease = def.ease;
  r.isRotation = def.isRotation;
  r.rotateMode = def.rotateMode;
  r.vibrato = def.vibrato;
  r.elasticity = def.elasticity;
  if (def.shape == TweenShape::Shake) ShakePath::Build(r.path, def.shake);
  r.hasTarget = def.hasTarget;
  r.target = def.target;
  _active.push_back(id);
  return id;
}

TweenId TweenManager::CreateSequence() {
  TweenId id = _pool.Acquire(TweenRecord::Kind::Sequence);
  _active.push_back(id);
  return id;
}

// A dead id gives nullptr silently, misuse gives it with a warning. A started sequence is refused
// because the player holds references into its children across callbacks, a nested one because its
// parent has already stored its length.
TweenRecord* TweenManager::OpenSequence(TweenId id, const char* operation) {
  TweenRecord* s = _pool.Find(id);
  if (!s) return nullptr;
  if (s->kind != TweenRecord::Kind::Sequence) {
    Log::Warning(fmt::format("Tween: {} needs a sequence; ignored", operation));
    return nullptr;
  }
  if (s->started || s->InSequence()) {
    Log::Warning(fmt::format("Tween: {} on a sequence that has started or is nested; ignored", operation));
    return nullptr;
  }
  return s;
}

// Climbs the parent links from `inner`. With C in B and B in A, Contains(A, C) passes B and then
// finds A. It does not count a sequence as containing itself; the caller tests that.
bool TweenManager::Contains(TweenId outer, TweenId inner) const {
  for (const TweenRecord* r = _pool.Find(inner); r && r->InSequence(); r = _pool.Find(r->parent))
    if (r->parent == outer) return true;
  return false;
}

namespace {

void InsertInOrder(std::vector<TweenRecord::Child>& children, TweenRecord::Child child) {
  // upper_bound places a child after those with the same start, so children that start together
  // play in the order they were added.
  auto at = std::upper_bound(children.begin(), children.end(), child.start,
                             [](double start, const TweenRecord::Child& c) { return start < c.start; });
  children.insert(at, std::move(child));
}

double PlacementStart(const TweenRecord& s, TweenManager::Placement placement, double time) {
  switch (placement) {
    case TweenManager::Placement::Append: return s.duration;
    case TweenManager::Placement::Join: return s.lastStart;
    case TweenManager::Placement::Insert: return NonNegative(time);
  }
  return s.duration;
}

}  // namespace

void TweenManager::AddToSequence(TweenId sequence, TweenId child, Placement placement, double time) {
  TweenRecord* s = OpenSequence(sequence, "adding a tween");
  TweenRecord* c = _pool.Find(child);
  if (!s || !c) return;
  if (child == sequence || Contains(child, sequence)) {
    Log::Warning("Tween: a sequence cannot contain itself; ignored");
    return;
  }
  // The clock is tested as well because a tween waiting out its delay has time above 0 but is not
  // yet started.
  if (c->InSequence() || c->started || c->time > 0.0) {
    Log::Warning("Tween: only a tween that has not started and is in no sequence can join one; ignored");
    return;
  }
  // Must be set before Length is called: an endless tween counts as one loop only when it is in a
  // sequence, and otherwise its length, and so the sequence's, would be infinite.
  c->parent = sequence;
  _nestedSinceCompaction = true;
  double start = PlacementStart(*s, placement, time);
  // Includes the child's own delay and loops: delay 0.5, duration 1 and 2 loops take up 2.5
  // seconds.
  double length = TweenPlayer::Length(*c);
  InsertInOrder(s->children, TweenRecord::Child{.tween = child, .start = start, .length = length});
  s->lastStart = start;
  // A child that ends inside the timeline leaves the duration alone; one that ends past it extends
  // it.
  s->duration = std::max(s->duration, start + length);
}

void TweenManager::AddCallbackToSequence(TweenId sequence, InplaceFunction<void()> callback, Placement placement,
                                         double time) {
  TweenRecord* s = OpenSequence(sequence, "adding a callback");
  if (!s || !callback) return;
  double start = PlacementStart(*s, placement, time);
  InsertInOrder(s->children, TweenRecord::Child{.start = start, .callback = std::move(callback)});
  // A later Join starts together with this callback.
  s->lastStart = start;
  s->duration = std::max(s->duration, start);
}

void TweenManager::AddInterval(TweenId sequence, double seconds, bool prepend) {
  TweenRecord* s = OpenSequence(sequence, "adding an interval");
  if (!s) return;
  seconds = NonNegative(seconds);
  if (prepend) {
    // Children and lastStart shift by the same amount, so the order holds and a later Join still
    // meets the same child.
    for (TweenRecord::Child& child : s->children) child.start += seconds;
    s->lastStart += seconds;
  } else {
    // A later Join starts where the interval begins. After a 1 s tween and a 0.5 s interval, Join
    // starts at 1 and Append at 1.5.
    s->lastStart = s->duration;
  }
  s->duration += seconds;
}

// --- control ---

TweenRecord* TweenManager::Unstarted(TweenId id, const char* setting) {
  TweenRecord* r = _pool.Find(id);
  if (!r) return nullptr;
  // Delay and loops feed the length a parent copies on joining, while relative and From are read
  // once at the start. A tween still in its delay passes, as it has not started.
  if (r->started || r->InSequence()) {
    Log::Warning(fmt::format("Tween: {} must be set before the tween starts or joins a sequence; ignored", setting));
    return nullptr;
  }
  return r;
}

void TweenManager::SetEase(TweenId id, Ease ease) {
  if (TweenRecord* r = _pool.Find(id)) r->ease = ease;
}

void TweenManager::SetDelay(TweenId id, double seconds) {
  if (TweenRecord* r = Unstarted(id, "the delay")) r->delay = NonNegative(seconds);
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
  if (TweenRecord* r = Unstarted(id, "the loops")) {
    // Any negative count becomes -1, and 0 becomes 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
}

void TweenManager::SetRealTime(TweenId id, bool realTime) {
  // Tick reads this for top-level records only; a nested tween follows the clock of its sequence.
  if (TweenRecord* r = _pool.Find(id)) r->realTime = realTime;
}

void TweenManager::SetRelative(TweenId id, bool relative) {
  if (TweenRecord* r = Unstarted(id, "relative")) r->relative = relative;
}

void TweenManager::SetFrom(TweenId id, const TweenValue& from) {
  if (TweenRecord* r = Unstarted(id, "the start value")) {
    r->hasFrom = true;
    r->from = from;
  }
}

void TweenManager::SetTarget(TweenId id, Handle<Object> target) {
  if (TweenRecord* r = _pool.Find(id)) {
    // Tells a target that has gone, which gets the tween killed, from having no target at all.
    r->hasTarget = true;
    r->target = target;
  }
}

void TweenManager::SetOnComplete(TweenId id, InplaceFunction<void()> callback) {
  if (TweenRecord* r = _pool.Find(id)) r->onComplete = std::move(callback);
}

void TweenManager::SetOnUpdate(TweenId id, InplaceFunction<void()> callback) {
  if (TweenRecord* r = _pool.Find(id)) r->onUpdate = std::move(callback);
}

void TweenManager::SetOnKill(TweenId id, InplaceFunction<void()> callback) {
  if (TweenRecord* r = _pool.Find(id)) r->onKill = std::move(callback);
}

void TweenManager::SetKillWhenInactive(TweenId id, bool on) {
  if (TweenRecord* r = _pool.Find(id)) r->killWhenInactive = on;
}

void TweenManager::SetPaused(TweenId id, bool paused) {
  if (TweenRecord* r = _pool.Find(id)) r->paused = paused;
}

void TweenManager::Kill(TweenId id, bool complete) {
  TweenRecord* r = _pool.Find(id);
  if (!r) return;
  // A nested tween is only killed, even with `complete`: its sequence keeps its progress and
  // decides when it ends.
  if (complete && !r->InSequence())
    _player.Complete(*r);
  else
    _player.Kill(*r);
  _player.FireKilled();
}

void TweenManager::Complete(TweenId id) {
  TweenRecord* r = _pool.Find(id);
  if (!r) return;
  if (r->InSequence()) {
    Log::Warning("Tween: a tween inside a sequence is completed by its sequence; ignored");
    return;
  }
  _player.Complete(*r);
  _player.FireKilled();
}

bool TweenManager::IsActive(TweenId id) const { return _pool.Find(id) != nullptr; }

bool TweenManager::IsPlaying(TweenId id) const {
  const TweenRecord* r = _pool.Find(id);
  return r && !r->paused;
}

double TweenManager::Elapsed(TweenId id) const {
  const TweenRecord* r = _pool.Find(id);
  // The clock includes the delay: with a delay of 0.5, time 0.3 gives 0 and time 2 gives 1.5.
  return r ? NonNegative(r->time - r->delay) : 0.0;
}

double TweenManager::Duration(TweenId id, bool includeLoops) const {
  const TweenRecord* r = _pool.Find(id);
  if (!r) return 0.0;
  if (!includeLoops) return r->duration;
  // Length counts the delay once, so it is taken off: delay 0.5, duration 1 and 3 loops give 3.5 -
  // 0.5 = 3. An endless top-level tween stays infinite.
  return TweenPlayer::Length(*r) - r->delay;
}

}  // namespace engine
