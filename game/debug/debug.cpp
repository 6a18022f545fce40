#include "game/debug/debug.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

namespace {

// The facade's one lookup, kept per engine: made on the first call of a run and
// gone with the engine, so a later run looks again.
class DebugFileLookup : public engine::EngineService {
 public:
  DebugFile* Get() {
    if (!lookedUp_) {
      lookedUp_ = true;
      debugFile_ = engine::GameObject::FindObjectOfType<DebugFile>();
    }
    return debugFile_.Get();
  }

 private:
  bool lookedUp_ = false;
  engine::Handle<DebugFile> debugFile_;
};

}  // namespace

void Debug::ForwardText(std::string_view message, DebugFile::LogType logType) {
  if (!engine::Engine::Exists()) return;
  if (DebugFile* debugFile = engine::Engine::Current().Service<DebugFileLookup>().Get()) {
    debugFile->Log(message, logType);
  }
}

}  // namespace game
