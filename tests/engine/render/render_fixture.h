// A fresh quiet engine with SDL's software renderer attached, a main camera
// helper and pixel reading, for the drawing tests (no display needed).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/backend/sdl/sdl_renderer.h"

using Rgba = std::array<std::uint8_t, 4>;

inline Rgba PixelAt(const engine::PixelBuffer& pixels, int x, int y) {
  std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)) * 4;
  return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2], pixels.rgba[at + 3]};
}

// Channels within `tolerance` of each other (anti-aliasing and rounding).
inline bool Near(Rgba a, Rgba b, int tolerance = 2) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(int{a[i]} - int{b[i]}) > tolerance) return false;
  return true;
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int Width = 90;
  static constexpr int Height = 160;
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = Width, .screenHeight = Height, .echoLogToConsole = false});
    _renderer = engine::SdlRenderer::Offscreen(Width, Height);
    engine::RenderSystem::Get().SetRenderer(_renderer.get());
  }
  void TearDown() override {
    engine::RenderSystem::Get().SetRenderer(nullptr);
    _engine.reset();
    _renderer.reset();
  }

  // A main camera at (0, 0, -10) looking along +z; with fov 90 the view at z = 0 is 20 units tall.
  engine::Camera& MakeCamera(engine::Color background = {0.0f, 0.0f, 1.0f, 1.0f}, float fov = 90.0f) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(fov);
    camera.SetBackgroundColor(background);
    return camera;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(Frame);
  }
  engine::PixelBuffer Draw() {
    Step();
    return _renderer->ReadPixels();
  }
  engine::SdlRenderer& renderer() { return *_renderer; }
  engine::Engine& engine() { return *_engine; }

 private:
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::SdlRenderer> _renderer;
};
