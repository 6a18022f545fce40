/*
 * Keeps coroutines in reusable slots and resumes them as their waits end. Start takes over a
 * coroutine frame, files it in a slot and runs it to its first wait; from then on Tick walks the
 * slots, puts the question to AskWait and hands those that are ready to Advance. Free gives a
 * frame back, at once for an idle routine, but after control has returned for a running one, since
 * a coroutine must not be destroyed while it executes.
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
  for (auto& slot : slots_)
    if (slot.top) slot.top.destroy();
}

// Nested routines form a chain through child, and the wait that counts is the one at its end.
Routine::Handle RoutineScheduler::Innermost(Routine::Handle top) {
  Routine::Handle h = top;
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool RoutineScheduler::WaitIsOver(Routine::promise_type& p, double gameTime, double realTime,
                                  std::uint64_t frame) {
  // With suspendedInFrame at 10, the wait is first looked at in frame 11, even if its time is
  // already up.
  if (frame <= p.suspendedInFrame) return false;
  switch (p.waitKind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return gameTime + TimeEpsilon >= p.waitUntil;
    case WaitKind::RealSeconds: return realTime + TimeEpsilon >= p.waitUntil;
    // The condition is asked before the deadline, so one that comes true in the very frame of its
    // deadline is not a timeout. A deadline of 0 or less means none.
    case WaitKind::Condition:
      if (!p.conditionCall || p.conditionCall(p.conditionObject)) return true;
      p.timedOut = p.conditionDeadline > 0.0 && realTime + TimeEpsilon >= p.conditionDeadline;
      return p.timedOut;
  }
  return true;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle top = routine.Release();
  if (!top) return {};
  // Release has handed the frame to this function, so a refused routine has to be destroyed here
  // or it would leak.
  if (!owner.gameObject().ActiveInHierarchy() || owner.IsBeingDestroyed()) {
    Log::Warning(fmt::format("Routine not started: '{}' is inactive or going", owner.gameObject().Name()));
    top.destroy();
    return {};
  }
  std::uint32_t index;
  if (freeSlots_.empty()) {
    slots_.push_back({});
    index = static_cast<std::uint32_t>(slots_.size() - 1);
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.top = top;
  slot.owner = owner;
  // Start and Free both move the generation on, skipping 0: a first use gets 1, Free makes it 2,
  // the next use gets 3, so a handle from the first use no longer matches.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.stopped = false;
  ++running_;
  // Built before Advance, which may free the slot or grow the vector and leave the reference
  // dangling.
  RoutineHandle handle{index, slot.generation};
  Advance(index);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Advance(std::uint32_t index) {
  // The slot vector may grow while a routine runs (it can start others): index, never a reference.
  slots_[index].running = true;
  Routine::Handle top = slots_[index].top;
  Routine::Handle inner = Innermost(top);
  inner.resume();
  // If A awaits B and B awaits C, the end of C resumes B and the end of B resumes A, all in this
  // call. Clearing child first keeps Innermost from following a finished coroutine.
  while (inner.done() && inner != top) {
    Routine::Handle parent = inner.promise().parent;
    parent.promise().child = {};
    inner = parent;
    inner.resume();  // past its co_await; the finished child's frame goes with the awaiting expression
  }
  slots_[index].running = false;
  if (top.done()) {
    if (top.promise().error) Report(slots_[index], top.promise().error);
    Free(index);
  } else if (slots_[index].stopped) {
    Free(index);
  }
}

void RoutineScheduler::Report(const Slot& slot, std::exception_ptr error) const {
  const Component* owner = slot.owner.Get();
  std::string where = owner ? owner->TypeName() + ".Routine ()" : std::string("Routine ()");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

void RoutineScheduler::Free(std::uint32_t index) {
  Slot& slot = slots_[index];
  // Keeps a second call from listing the index as free twice, which would give two routines one
  // slot.
  if (!slot.top) return;
  slot.top.destroy();
  slot.top = {};
  slot.owner.Reset();
  slot.stopped = false;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  --running_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.index];
  if (slot.running)
    slot.stopped = true;  // freed once it reaches its next wait
  else
    Free(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.top || slot.owner.Get() != &owner) continue;
    if (slot.running)
      slot.stopped = true;
    else
      Free(i);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.Valid() || handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
  // A routine asked to stop is reported as not running at once, though RunningCount includes it
  // until Free.
  return slot.top && slot.generation == handle.generation && !slot.stopped;
}

std::size_t RoutineScheduler::RunningCount() const { return running_; }

bool RoutineScheduler::OwnerGone(std::uint32_t index) const {
  const Component* owner = slots_[index].owner.Get();
  return owner == nullptr || owner->IsBeingDestroyed();
}

void RoutineScheduler::Tick(double gameTime, double realTime, std::uint64_t frame) {
  // Slots added during the pass wait for the next Tick.
  std::size_t count = slots_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!slots_[i].top || slots_[i].stopped || slots_[i].running) continue;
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
  slots_[index].running = true;
  bool over = false;
  std::exception_ptr error;
  try {
    over = WaitIsOver(Innermost(slots_[index].top).promise(), gameTime, realTime, frame);
  } catch (...) {
    error = std::current_exception();
  }
  slots_[index].running = false;
  if (error) Report(slots_[index], error);
  if (error || slots_[index].stopped) {
    Free(index);
    return false;
  }
  return over;
}

}  // namespace engine
