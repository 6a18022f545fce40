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
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& SceneName() const { return sceneName_; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
  std::size_t stepsDone_ = 0;
  std::size_t partsDoneInStep_ = 0;
  std::size_t partsDone_ = 0;  // over all steps
  std::string error_;
  bool activated_ = false;
};

}  // namespace engine
