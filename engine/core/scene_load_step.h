// One step of a scene's load: reading data, decoding clips, registering what the
// scene's objects will name. A step has one or more parts; an asynchronous load
// runs one part per frame, so a splash keeps animating and the load's progress
// moves part by part. A part that fails stops the load with its message.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/outcome.h"

namespace engine {

class SceneLoadStep {
 public:
  // Runs part `part` (0 .. parts - 1, in order, each once per load).
  using PartFunction = std::function<Outcome<void>(std::size_t part)>;

  // A step done in one call that cannot fail.
  template <class F>
  requires(std::invocable<F&>&& std::is_void_v<std::invoke_result_t<F&>>)
      SceneLoadStep(F once)  // NOLINT(google-explicit-constructor): steps are written as plain lambdas
      : _parts(1), _run([once = std::move(once)](std::size_t) mutable {
          once();
          return Outcome<void>::Success();
        }) {}

  SceneLoadStep(std::size_t parts, PartFunction run) : _parts(parts), _run(std::move(run)) {}

  std::size_t Parts() const { return _parts; }
  Outcome<void> Run(std::size_t part) const { return _run(part); }

 private:
  std::size_t _parts;
  PartFunction _run;
};

}  // namespace engine
