#include "game/scenes/screen_style.h"

#include "engine/core/engine.h"

namespace game {

namespace {

// The style in use, one per engine, so that a test's style ends with its engine.
class StyleInUse : public engine::EngineService {
 public:
  ScreenStyle style = ScreenStyle::Default();
};

}  // namespace

const ScreenStyle& ScreenStyle::Current() { return engine::Engine::Current().Service<StyleInUse>().style; }

void ScreenStyle::Use(const ScreenStyle& style) { engine::Engine::Current().Service<StyleInUse>().style = style; }

}  // namespace game
