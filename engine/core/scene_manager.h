// Scenes by name, the active scene, the scene that outlives scene changes, and loading.
//
// A scene is made by code: a definition names it, lists load steps (data to read,
// clips to decode; one part of a step runs per frame during an asynchronous
// load, see SceneLoadStep) and a build function that creates its objects. A step
// that fails stops the load: the scene is not built, the previous one stays, and
// the reason is logged and kept (LoadError, AsyncOperation::Error). Building runs with Awake deferred, so every
// object of the scene exists, with its fields set, before the first Awake, which
// then run in creation order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/function_ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_load_step.h"

namespace engine {

class GameObject;
class Transform;

struct SceneDefinition {
  std::string name;
  std::vector<SceneLoadStep> loadSteps;
  std::function<void(Scene&)> build;
};

class SceneManager {
 public:
  static void Register(SceneDefinition definition);
  static bool IsRegistered(std::string_view name);

  // Replaces the active scene at the end of this frame.
  static void LoadScene(std::string_view name);
  // Starts loading in the background; see AsyncOperation. Returns nullptr for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  // Why the last load that ended failed ("Scene 'Game' did not load: ..."); empty
  // when it succeeded.
  static const std::string& LoadError();

  static Scene& ActiveScene();
  // The scene of objects kept across scene changes.
  static Scene& PersistentScene();

  // Visits the roots of the active scene, then of the persistent scene, in order;
  // the visitor returns false to stop.
  static void ForEachRoot(FunctionRef<bool(GameObject&)> visitor);

  // --- the engine's side ---
  // The scene pass of the frame: advances loads, activates scenes.
  static void Tick();
  // Destroys every object of every scene (shutdown).
  static void UnloadAll();
  static void Reset();

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Transform;
  struct State;
  static State& S();
  static void Activate(const SceneDefinition& definition);
  // Synchronous load: every part of every step; false (noted) at the first failure.
  static bool RunAllSteps(const SceneDefinition& definition);
  // Asynchronous load: the next part; false (noted in the operation) when it fails.
  static bool RunNextPart(AsyncOperation& op, const SceneDefinition& definition);
  static void NoteLoadFailure(const SceneDefinition& definition, const std::string& reason);
  // Object storage, for GameObject.
  static GameObject& Adopt(std::string name, Scene& scene);
  static void AttachTransform(GameObject& object, std::unique_ptr<Transform> transform, Transform* parent);
  static void MakePersistent(GameObject& object);
  static void SetSceneOfSubtree(GameObject& object, Scene& scene);
  static void Release(GameObject& object);
  static const SceneDefinition* Definition(std::string_view name);
};

}  // namespace engine
