// Per-call times of a benchmark loop, for the percentiles a mean hides: each
// iteration times itself into storage reserved beforehand (so the timing does
// not allocate inside a counted stretch), and Report adds p50, p99, p99.9 and
// max in microseconds to the benchmark's counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class LatencySamples {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LatencySamples(std::size_t capacity) { _samples.reserve(capacity); }

  void Add(Clock::duration took) {
    if (_samples.size() < _samples.capacity()) _samples.push_back(took);
  }

  // `prefix` tells two sets of samples of one benchmark apart ("cpu_p99_us").
  void Report(benchmark::State& state, const std::string& prefix = "") {
    if (_samples.empty()) return;
    std::sort(_samples.begin(), _samples.end());
    state.counters[prefix + "p50_us"] = Microseconds(At(0.50));
    state.counters[prefix + "p99_us"] = Microseconds(At(0.99));
    state.counters[prefix + "p999_us"] = Microseconds(At(0.999));
    state.counters[prefix + "max_us"] = Microseconds(_samples.back());
  }

 private:
  Clock::duration At(double fraction) const {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(_samples.size() - 1));
    return _samples[index];
  }
  static double Microseconds(Clock::duration took) { return std::chrono::duration<double, std::micro>(took).count(); }

  std::vector<Clock::duration> _samples;
};
