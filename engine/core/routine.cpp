/*
 * Carries out the suspending half of co_await: it starts a child routine, or notes in the promise
 * what ends the wait.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace engine {

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  child.promise().parent = parent;
  child.resume();
  if (child.done()) return false;  // finished without waiting: the parent goes straight on
  parent.promise().child = child;
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle routine) const {
  auto& p = routine.promise();
  p.waitKind = kind;
  p.suspendedInFrame = Time::FrameCount();
  // The promise outlives each wait, so clear what an earlier timed condition left;
  // TimedConditionAwaiter sets its own deadline after this call.
  p.conditionDeadline = 0.0;
  p.timedOut = false;
  switch (kind) {
    case WaitKind::GameSeconds: p.waitUntil = Time::GameTime() + seconds; break;
    case WaitKind::RealSeconds: p.waitUntil = Time::RealtimeSinceStartup() + seconds; break;
    case WaitKind::Condition:
    case WaitKind::NextFrame: break;
  }
}

double RealDeadline(double seconds) { return Time::RealtimeSinceStartup() + seconds; }

}  // namespace engine
