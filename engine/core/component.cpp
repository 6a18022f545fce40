/*
 * Connects a component to what surrounds it: transforms come from its game object, routines run in
 * the current engine under this component as owner, and changes of the enabled flag are passed to
 * Lifecycle. Stopping routines does nothing without an engine, so components may outlive it, but
 * starting one needs it.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

// Routines are stopped on destruction already; this only guards a component freed some other way.
Component::~Component() {
  if (Engine::Exists()) Engine::Current().Routines().StopAllOwnedBy(*this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

RectTransform* Component::rectTransform() const { return _gameObject->rectTransform(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not notify Lifecycle twice.
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_gameObject != nullptr) _gameObject->transform().MarkSubtreeChanged();
  Lifecycle::OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroying && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (Engine::Exists()) Engine::Current().Routines().Stop(handle);
  // Cleared even when there is no engine, so the caller never keeps a stale handle.
  handle = {};
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Current().Routines().StopAllOwnedBy(*this);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free; if it fails, the mangled
  // name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
