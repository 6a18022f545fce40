// The progress of an asynchronous scene load.
//
// Progress runs from 0 to 0.9 while the parts of the scene's load steps run (one
// per frame). A part that fails ends the load: Failed() turns true with the
// reason in Error(), progress stays where it was, and the scene is never built.
// While activation is held back it stops there; once allowed, the scene is built
// and activated in the scene pass of that frame, and IsDone() turns true, with
// progress 1, for the frames after.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool AllowSceneActivation() const { return _allowActivation; }
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
  const std::string& SceneName() const { return _sceneName; }
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

 private:
  friend class SceneManager;
  std::string _sceneName;
  float _progress = 0.0f;
  bool _done = false;
  bool _allowActivation = true;
  std::size_t _stepsDone = 0;
  std::size_t _partsDoneInStep = 0;
  std::size_t _partsDone = 0;  // over all steps
  std::string _error;
  bool _activated = false;
};

}  // namespace engine
