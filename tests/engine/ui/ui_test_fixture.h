// A fresh engine per UI test (540 x 960 screen, quiet, seeded), the stand-in
// font for labels, builders for the usual UI objects and pointer input helpers
// that feed the engine's input state and run frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/fixed_font.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{
        .randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    engine::Label::SetFontSource(_fonts.Source());
  }
  void TearDown() override {
    _engine.reset();
    engine::Label::SetFontSource({});
  }

  void Step(int frames = 1, double dt = Frame) {
    for (int i = 0; i < frames; ++i) _engine->Step(dt);
  }

  engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
    return engine::GameObject::CreateUI(name).AddComponent<engine::Canvas>();
  }

  // A rectangle with point anchors at the parent's centre: `center` is its
  // centre relative to the parent's centre.
  static engine::RectTransform& MakeRect(engine::Transform& parent, const std::string& name, engine::Vector2 center,
                                         engine::Vector2 size) {
    engine::RectTransform& rt = *engine::GameObject::CreateUI(name, &parent).rectTransform();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(center);
    return rt;
  }
  static engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vector2 center,
                                  engine::Vector2 size) {
    return MakeRect(parent, name, center, size).gameObject().AddComponent<engine::Image>();
  }
  static engine::Button& MakeButton(engine::Transform& parent, const std::string& name, engine::Vector2 center,
                                    engine::Vector2 size) {
    engine::Image& image = MakeImage(parent, name, center, size);
    return image.gameObject().AddComponent<engine::Button>();
  }

  // Screen points are pixels from the bottom-left corner; the canvas centre is (270, 480).
  static engine::Vector2 Screen(engine::Vector2 fromCenter) { return {270.0f + fromCenter.x, 480.0f + fromCenter.y}; }

  void MouseClick(engine::Vector2 screen) {
    engine::Input::FeedMousePosition(screen);
    engine::Input::FeedMouseButton(0, true);
    Step();
    engine::Input::FeedMouseButton(0, false);
    Step();
  }
  void TouchBegin(int finger, engine::Vector2 screen) {
    engine::Input::FeedTouch(finger, engine::TouchPhase::Began, screen);
    Step();
  }
  void TouchMove(int finger, engine::Vector2 screen) {
    engine::Input::FeedTouch(finger, engine::TouchPhase::Moved, screen);
    Step();
  }
  void TouchEnd(int finger, engine::Vector2 screen) {
    engine::Input::FeedTouch(finger, engine::TouchPhase::Ended, screen);
    Step();
  }
  // Down at `from`, `moves` even steps to `to` (one frame each), up at `to`.
  void TouchDrag(int finger, engine::Vector2 from, engine::Vector2 to, int moves) {
    TouchBegin(finger, from);
    for (int i = 1; i <= moves; ++i)
      TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    TouchEnd(finger, to);
  }

  FixedFontSource _fonts;

 private:
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace ui_test
