// A host-address lookup that does not hold up the frame. Resolving the device's
// own host name can take as long as the system's resolver wants (seconds, on a
// network whose name server does not answer), so the lookup runs on a thread
// of its own and the main thread polls Done() — from a timed routine, with
// WaitUntil — and then reads Result(). A lookup that has not answered within its
// timeout counts as failed; its thread is left to finish on its own and its late
// answer is dropped. Dropping the query object never waits for the thread.
// Start, Done and Result belong to one thread (the main thread).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class HostAddressQuery {
 public:
  using Addresses = std::vector<std::string>;
  // The blocking lookup to run (Device::HostAddresses in the game).
  using Resolver = std::function<Outcome<Addresses>()>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

  // Starts `resolver` on a new thread. If no thread can be made the query is
  // done at once, failed.
  static HostAddressQuery Start(Resolver resolver, std::chrono::milliseconds timeout = kDefaultTimeout);

  // A query that was never started: done, failed with "not started".
  HostAddressQuery();
  ~HostAddressQuery();
  HostAddressQuery(HostAddressQuery&&) noexcept;
  HostAddressQuery& operator=(HostAddressQuery&&) noexcept;
  HostAddressQuery(const HostAddressQuery&) = delete;
  HostAddressQuery& operator=(const HostAddressQuery&) = delete;

  // True once the answer is in or the timeout has passed; from then on Result()
  // no longer changes. Cheap: one lock and a clock read until then.
  bool Done();
  // The addresses, or why there are none (resolver error, timeout). Calling it
  // before Done() is true is a caller bug and throws std::logic_error.
  const Outcome<Addresses>& Result() const;

 private:
  struct Shared;

  std::shared_ptr<Shared> _shared;
  std::chrono::steady_clock::time_point _deadline{};
  std::optional<Outcome<Addresses>> _result;
};

}  // namespace engine
