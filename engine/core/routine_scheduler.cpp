/*
 * Keeps coroutines in reusable slots and resumes each one when its wait is over. Start puts a
 * routine in a slot and runs it at once; Tick then asks the innermost awaited child of each slot
 * whether it may go on, and Advance resumes it and climbs to its parents as they finish. Routines
 * can start or stop others, or themselves, while they run, so stopping a slot marked running only
 * flags it, and it is freed afterwards. A handle pairs a slot index with a generation, which tells
 * a reused slot from its earlier use.
 */
#include "engine/core/routine_scheduler.h"

#include <fmt/core.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Accumulated float frame times land a hair short of round figures; do not lose a frame to that.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : _slots)
    if (slot.top) slot.top.destroy();
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle top) {
  Routine::Handle h = top;
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool RoutineScheduler::WaitIsOver(Routine::promise_type& p, double gameTime, double realTime,
                                  std::uint64_t frame) {
  // A wait cannot end in the frame it began, so even a wait of zero seconds costs one frame.
  if (frame <= p.suspendedInFrame) return false;
  switch (p.waitKind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return gameTime + TimeEpsilon >= p.waitUntil;
    case WaitKind::RealSeconds: return realTime + TimeEpsilon >= p.waitUntil;
    case WaitKind::Condition:
      // The condition is asked before the deadline, so one that holds in the very frame the limit
      // passes is not a timeout.
      if (!p.conditionCall || p.conditionCall(p.conditionObject)) return true;
      p.timedOut = p.conditionDeadline > 0.0 && realTime + TimeEpsilon >= p.conditionDeadline;
      return p.timedOut;
  }
  return true;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // From here the frame belongs to the scheduler: each way out must destroy it or leave it in a
  // slot.
  Routine::Handle top = routine.Release();
  if (!top) return {};
  if (!owner.gameObject().ActiveInHierarchy() || owner.IsBeingDestroyed()) {
    Log::Warning(fmt::format("Routine not started: '{}' is inactive or going", owner.gameObject().Name()));
    top.destroy();
    return {};
  }
  std::uint32_t index;
  if (_freeSlots.empty()) {
    _slots.push_back({});
    index = static_cast<std::uint32_t>(_slots.size() - 1);
  } else {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  }
  Slot& slot = _slots[index];
  slot.top = top;
  slot.owner = owner;
  // Skips 0, which marks an empty handle. Free raises the number too, so old handles stop
  // matching: a new slot runs its first routine as 1, goes to 2 when freed, and runs the next as
  // 3.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.stopped = false;
  ++_running;
  RoutineHandle handle{index, slot.generation};
  Advance(index);
  // The routine may have ended or been stopped during that first run; the caller then gets an
  // empty handle.
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Advance(std::uint32_t index) {
  // The slot vector may grow while a routine runs (it can start others): index, never a reference.
  _slots[index].running = true;
  Routine::Handle top = _slots[index].top;
  Routine::Handle inner = Innermost(top);
  inner.resume();
  while (inner.done() && inner != top) {
    Routine::Handle parent = inner.promise().parent;
    // Unlinked before the parent resumes and the child's frame goes, or Innermost would follow a
    // dangling handle. If top awaits A and A awaits B, the end of B resumes A, and if A ends as
    // well, top, all in this one call.
    parent.promise().child = {};
    inner = parent;
    inner.resume();  // past its co_await; the finished child's frame goes with the awaiting expression
  }
  _slots[index].running = false;
  if (top.done()) {
    if (top.promise().error) Report(_slots[index], top.promise().error);
    Free(index);
  } else if (_slots[index].stopped) {
    Free(index);
  }
}

void RoutineScheduler::Report(const Slot& slot, std::exception_ptr error) const {
  const Component* owner = slot.owner.Get();
  std::string where = owner ? owner->TypeName() + ".Routine ()" : std::string("Routine ()");
  try {
    // Rethrown only to tell a std::exception, whose text can be logged, from anything else.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

void RoutineScheduler::Free(std::uint32_t index) {
  Slot& slot = _slots[index];
  // An empty slot is left alone, so its index cannot enter _freeSlots twice.
  if (!slot.top) return;
  slot.top.destroy();
  slot.top = {};
  slot.owner.Reset();
  slot.stopped = false;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  _freeSlots.push_back(index);
  --_running;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = _slots[handle.index];
  if (slot.running)
    slot.stopped = true;  // freed once it reaches its next wait
  else
    Free(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  for (std::uint32_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    if (!slot.top || slot.owner.Get() != &owner) continue;
    if (slot.running)
      slot.stopped = true;
    else
      Free(i);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.Valid() || handle.index >= _slots.size()) return false;
  const Slot& slot = _slots[handle.index];
  // A routine flagged as stopped reads as not running at once, even while its slot still waits to
  // be freed.
  return slot.top && slot.generation == handle.generation && !slot.stopped;
}

std::size_t RoutineScheduler::RunningCount() const { return _running; }

bool RoutineScheduler::OwnerGone(std::uint32_t index) const {
  const Component* owner = _slots[index].owner.Get();
  return owner == nullptr || owner->IsBeingDestroyed();
}

void RoutineScheduler::Tick(double gameTime, double realTime, std::uint64_t frame) {
  // Counted before the pass, so slots appended by routines started during it are first visited in
  // the next one.
  std::size_t count = _slots.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!_slots[i].top || _slots[i].stopped || _slots[i].running) continue;
    // Checked before AskWait, so that no condition is called for an owner that is gone.
    if (OwnerGone(i)) {
      Free(i);
      continue;
    }
    if (!AskWait(i, gameTime, realTime, frame)) continue;
    Advance(i);
  }
}

bool RoutineScheduler::AskWait(std::uint32_t index, double gameTime, double realTime, std::uint64_t frame) {
  // A condition is game code: it may stop its own routine or throw. While it runs the
  // routine counts as running, so that its frame (which holds the condition) stays.
  _slots[index].running = true;
  bool over = false;
  std::exception_ptr error;
  try {
    over = WaitIsOver(Innermost(_slots[index].top).promise(), gameTime, realTime, frame);
  } catch (...) {
    error = std::current_exception();
  }
  _slots[index].running = false;
  if (error) Report(_slots[index], error);
  // A condition that throws ends the whole routine: the error is logged rather than raised inside
  // the coroutine. Report comes before Free, which clears the owner it names.
  if (error || _slots[index].stopped) {
    Free(index);
    return false;
  }
  return over;
}

}  // namespace engine
