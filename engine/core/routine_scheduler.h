// Owns and resumes every running timed routine, once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; an already finished routine gives an invalid handle.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // The routine pass: resumes every routine whose wait is over.
  void Tick(double gameTime, double realTime, std::uint64_t frame);

 private:
  struct Slot {
    Routine::Handle top;
    Handle<Component> owner;
    std::uint32_t generation = 0;
    bool running = false;   // being resumed right now
    bool stopped = false;   // stop asked while running: freed once it yields
  };

  static Routine::Handle Innermost(Routine::Handle top);
  static bool WaitIsOver(Routine::promise_type& p, double gameTime, double realTime, std::uint64_t frame);
  // Resumes the innermost routine and climbs back up through finished children.
  void Advance(std::uint32_t index);
  // Is the routine's wait over? Frees it if its condition threw or stopped it.
  bool AskWait(std::uint32_t index, double gameTime, double realTime, std::uint64_t frame);
  void Free(std::uint32_t index);
  // Its owner was freed or is being destroyed: the routine goes without running again.
  bool OwnerGone(std::uint32_t index) const;
  void Report(const Slot& slot, std::exception_ptr error) const;

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _running = 0;
};

}  // namespace engine
