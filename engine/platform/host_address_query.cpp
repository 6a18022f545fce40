/*
 * Runs a resolver on a detached thread and lets the caller poll for its answer. Start gives the
 * thread a share of Shared; the thread puts the answer there under the mutex, and Done moves it
 * into _result, which Done leaves alone from then on. The deadline ends the waiting, not the
 * lookup: a resolver that is still busy runs on and its late answer goes unread.
 */
#include "engine/platform/host_address_query.h"

#include <fmt/format.h>

#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/thread_support.h"

namespace engine {

// Owned jointly by the query and its thread, so whichever goes last frees it.
struct HostAddressQuery::Shared {
  std::mutex mutex;
  std::optional<Outcome<Addresses>> answer;
};

namespace {

using Addresses = HostAddressQuery::Addresses;

// An exception leaving the thread's function would end the program, so whatever the resolver
// throws becomes a failure.
Outcome<Addresses> RunGuarded(const HostAddressQuery::Resolver& resolver) {
  try {
    return resolver();
  } catch (const std::exception& error) {
    return Outcome<Addresses>::Failure(fmt::format("host address lookup failed: {}", error.what()));
  } catch (...) {
    return Outcome<Addresses>::Failure("host address lookup failed with an unknown error");
  }
}

}  // namespace

HostAddressQuery::HostAddressQuery() : _result(Outcome<Addresses>::Failure("host address lookup not started")) {}
HostAddressQuery::~HostAddressQuery() = default;
HostAddressQuery::HostAddressQuery(HostAddressQuery&&) noexcept = default;
HostAddressQuery& HostAddressQuery::operator=(HostAddressQuery&&) noexcept = default;

HostAddressQuery HostAddressQuery::Start(Resolver resolver, std::chrono::milliseconds timeout) {
  HostAddressQuery query;
  query._result.reset();
  query._shared = std::make_shared<Shared>();
  query._deadline = std::chrono::steady_clock::now() + timeout;
  if constexpr (!kThreadsAvailable) {
    // A page has no threads, and its resolver asks no name server: it answers from memory at once.
    query._result = RunGuarded(resolver);
    return query;
  }
  try {
    // The lambda holds no pointer to the query, which may be moved or destroyed while the lookup
    // runs.
    std::thread([shared = query._shared, resolver = std::move(resolver)] {
      Outcome<Addresses> answer = RunGuarded(resolver);
      // Taken only after the resolver has returned, so Done does not wait for a lookup.
      std::lock_guard lock(shared->mutex);
      shared->answer = std::move(answer);
    }).detach();
  } catch (const std::system_error& error) {
    query._result = Outcome<Addresses>::Failure(
        fmt::format("host address lookup could not start a thread: {}", error.what()));
  }
  return query;
}

bool HostAddressQuery::Done() {
  if (_result) return true;
  if (!_shared) {  // moved from
    _result = Outcome<Addresses>::Failure("host address lookup not started");
    return true;
  }
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->answer) _result = std::move(*_shared->answer);
  }
  // Tested after the answer, so one that has arrived counts even past the deadline.
  if (!_result && std::chrono::steady_clock::now() >= _deadline) {
    _result = Outcome<Addresses>::Failure("host address lookup timed out");
  }
  // Must stay outside the block above: this may free the mutex, which has to be unlocked by then.
  if (_result) _shared.reset();
  return _result.has_value();
}

const Outcome<HostAddressQuery::Addresses>& HostAddressQuery::Result() const {
  if (!_result) throw std::logic_error("HostAddressQuery::Result() asked before Done()");
  return *_result;
}

}  // namespace engine
