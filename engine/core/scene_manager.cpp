/*
 * Owns the live GameObjects and carries out scene changes from one shared State. LoadScene and
 * LoadSceneAsync only record a request; Tick later runs the definition's load steps and, once they
 * have succeeded, Activate tears down the old active scene and builds the new one. A Scene's root
 * list holds plain pointers while the objects list owns the objects, so code that makes, moves or
 * frees an object has to keep the two in agreement.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <fmt/core.h>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

struct SceneManager::State {
  std::vector<SceneDefinition> definitions;
  std::vector<std::unique_ptr<GameObject>> objects;  // every live object, any scene
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  std::string pendingLoad;  // a LoadScene waiting for the scene pass
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  std::string loadError;
};

SceneManager::State& SceneManager::S() {
  static State state;
  return state;
}

// Names stay unique: a second registration drops the first and goes to the end of the list. The
// erase comes before the move because it still reads definition.name.
void SceneManager::Register(SceneDefinition definition) {
  auto& defs = S().definitions;
  std::erase_if(defs, [&](const SceneDefinition& d) { return d.name == definition.name; });
  defs.push_back(std::move(definition));
}

// The pointer goes into the definitions vector, so it holds only until the next Register or Reset.
const SceneDefinition* SceneManager::Definition(std::string_view name) {
  for (const auto& d : S().definitions)
    if (d.name == name) return &d;
  return nullptr;
}

bool SceneManager::IsRegistered(std::string_view name) { return Definition(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error(fmt::format("Scene '{}' is not registered", name));
    return;
  }
  // A single slot: a second request before the next Tick replaces the first, while an unknown name
  // leaves an earlier request standing.
  S().pendingLoad = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error(fmt::format("Scene '{}' is not registered", name));
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>(std::string(name));
  S().loads.push_back(operation);
  return operation;
}

const std::string& SceneManager::LoadError() { return S().loadError; }

void SceneManager::NoteLoadFailure(const SceneDefinition& definition, const std::string& reason) {
  S().loadError = fmt::format("Scene '{}' did not load: {}", definition.name, reason);
  Log::Error(S().loadError);
}

Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }

void SceneManager::ForEachRoot(FunctionRef<bool(GameObject&)> visitor) {
  for (Scene* scene : {S().active.get(), S().persistent.get()}) {
    for (std::size_t i = 0; i < scene->_roots.size(); ++i)
      if (!visitor(scene->_roots[i]->gameObject())) return;
  }
}

GameObject& SceneManager::Adopt(std::string name, Scene& scene) {
  auto& objects = S().objects;
  objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
  GameObject& object = *objects.back();
  object._storeIndex = objects.size() - 1;
  return object;
}

void SceneManager::AttachTransform(GameObject& object, std::unique_ptr<Transform> transform, Transform* parent) {
  Transform& t = *transform;
  object.Attach(std::move(transform));
  object._transform = &t;
  if (parent) {
    t._parent = parent;
    parent->_children.push_back(&t);
  } else {
    object._scene->_roots.push_back(&t);
  }
  object._activeInHierarchy = parent == nullptr || parent->gameObject().ActiveInHierarchy();
  t.MarkSubtreeChanged();
  // A child made under an object that is going goes with it.
  object._destroying = parent != nullptr && parent->gameObject().IsBeingDestroyed();
}

void SceneManager::SetSceneOfSubtree(GameObject& object, Scene& scene) {
  object._scene = &scene;
  Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) SetSceneOfSubtree(t.GetChild(i)->gameObject(), scene);
}

void SceneManager::MakePersistent(GameObject& object) {
  // Only roots are listed in a scene, so a child first becomes a root of its own scene, keeping
  // its place in the world, and then moves to the persistent list.
  if (object.transform().Parent()) object.transform().SetParent(nullptr, true);
  Scene& persistent = *S().persistent;
  if (object._scene == &persistent) return;
  std::erase(object._scene->_roots, &object.transform());
  persistent._roots.push_back(&object.transform());
  SetSceneOfSubtree(object, persistent);
}

void SceneManager::Release(GameObject& object) {
  auto& objects = S().objects;
  std::size_t index = object._storeIndex;
  if (index >= objects.size() || objects[index].get() != &object) return;
  // The last object fills the gap, so nothing else shifts. With A, B, C, releasing A puts C in
  // slot 0 with index 0, then pops and destroys A; the list is therefore not in creation order.
  if (index != objects.size() - 1) {
    std::swap(objects[index], objects.back());
    objects[index]->_storeIndex = index;
  }
  objects.pop_back();
}

void SceneManager::Activate(const SceneDefinition& definition) {
  State& s = S();
  // The old scene goes first, with its callbacks, while the objects kept across changes stay.
  while (!s.active->_roots.empty()) Lifecycle::DestroyImmediate(s.active->_roots.back()->gameObject());
  s.active = std::make_unique<Scene>(definition.name);
  {
    DeferAwakeScope deferred;
    if (definition.build) definition.build(*s.active);
  }
  Time::MarkLevelLoaded();
}

namespace {

std::size_t TotalParts(const SceneDefinition& definition) {
  std::size_t parts = 0;
  for (const auto& step : definition.loadSteps) parts += step.Parts();
  return parts;
}

}  // namespace

bool SceneManager::RunAllSteps(const SceneDefinition& definition) {
  for (const auto& step : definition.loadSteps) {
    for (std::size_t part = 0; part < step.Parts(); ++part) {
      if (auto ran = step.Run(part); !ran) {
        NoteLoadFailure(definition, ran.Error());
        return false;
      }
    }
  }
  return true;
}

bool SceneManager::RunNextPart(AsyncOperation& op, const SceneDefinition& definition) {
  const auto& steps = definition.loadSteps;
  // Steps that are used up or have no parts are passed over first. With steps of 2, 0 and 1 parts,
  // the third call skips the empty step and runs part 0 of the last.
  while (op._stepsDone < steps.size() && op._partsDoneInStep >= steps[op._stepsDone].Parts()) {
    ++op._stepsDone;
    op._partsDoneInStep = 0;
  }
  if (op._stepsDone >= steps.size()) return true;
  if (auto ran = steps[op._stepsDone].Run(op._partsDoneInStep++); !ran) {
    NoteLoadFailure(definition, ran.Error());
    // The operation keeps its own copy, since a later successful load clears the shared message.
    op._error = S().loadError;
    return false;
  }
  ++op._partsDone;
  return true;
}

void SceneManager::Tick() {
  State& s = S();
  if (!s.pendingLoad.empty()) {
    // Emptied before a step runs, so that a LoadScene made by a step or by the new scene waits for
    // the next Tick instead of being wiped out.
    std::string name = std::move(s.pendingLoad);
    s.pendingLoad.clear();
    if (const SceneDefinition* d = Definition(name); d && RunAllSteps(*d)) {
      s.loadError.clear();
      Activate(*d);
    }
  }
  for (std::size_t i = 0; i < s.loads.size(); ++i) {
    // Code run below may start another load and make the vector grow; the index and this extra
    // reference stay good through that.
    std::shared_ptr<AsyncOperation> op = s.loads[i];
    const SceneDefinition* d = Definition(op->_sceneName);
    if (!d) continue;
    const std::size_t parts = TotalParts(*d);
    if (op->_partsDone < parts) {
      // Loading fills the first 0.9 of the progress, activation the rest. With 3 parts the ticks
      // report 0.3, 0.6 and 0.9, and activation comes on the fourth tick at the earliest, because
      // a tick that ran a part goes no further.
      if (RunNextPart(*op, *d)) op->_progress = 0.9f * static_cast<float>(op->_partsDone) / static_cast<float>(parts);
      continue;
    }
    op->_progress = 0.9f;
    if (op->_allowActivation && !op->_activated) {
      op->_activated = true;
      s.loadError.clear();
      Activate(*d);
      op->_progress = 1.0f;
      op->_done = true;
    }
  }
  std::erase_if(s.loads, [](const std::shared_ptr<AsyncOperation>& op) { return op->_done || op->Failed(); });
}

void SceneManager::UnloadAll() {
  State& s = S();
  // Each loop ends because a destroyed root leaves the list; testing the list again also catches
  // roots that callbacks add on the way.
  for (Scene* scene : {s.active.get(), s.persistent.get()})
    while (!scene->_roots.empty()) Lifecycle::DestroyImmediate(scene->_roots.back()->gameObject());
}

void SceneManager::Reset() {
  State& s = S();
  // Frees the objects directly, without the DestroyImmediate calls that UnloadAll makes.
  s.objects.clear();
  s.active = std::make_unique<Scene>("Untitled");
  s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  s.pendingLoad.clear();
  s.loads.clear();
  s.loadError.clear();
  s.definitions.clear();
}

}  // namespace engine
