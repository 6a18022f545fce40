/*
 * Opens a window on an engine of its own, fills it with a small scene and runs it either until it
 * closes or for a set number of frames, then reports the result as an exit code. RunWindowDemo
 * opens the front end before it calls BuildScene, so a failed window ends the run before any
 * object is made. The two components act once the scene runs: the caption registers with the
 * render system while enabled and draws its text as one batch, and the swing moves the paddle on
 * each update.
 */
#include "engine/frontend/sdl/window_demo.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// One line of text on top of everything, centred near the top of the canvas.
class DemoCaption : public Component, public Drawable {
 public:
  DrawSpace Space() const override { return DrawSpace::Overlay; }
  int SortingOrder() const override { return 0; }
  void Draw(Renderer& renderer, const DrawContext& context) override {
    // The font size follows the canvas, so the caption keeps its proportion: a canvas 1920 high
    // asks for size 80.
    Font& font = Engine::Current().Service<FontLibrary>().Get(context.canvasHeight / 24, true);
    float width = static_cast<float>(font.MeasureWidth(text_));
    // Half of the space left over goes before the text: 1080 wide with a text of 600 starts the
    // pen at 240.
    float pen = (static_cast<float>(context.canvasWidth) - width) * 0.5f;
    float top = static_cast<float>(context.canvasHeight) * 0.08f;
    QuadBatch batch(text_.size());
    // Each byte is taken as one character, which holds only while text_ is plain ASCII.
    for (char c : text_) {
      const Glyph* glyph = font.GlyphFor(static_cast<char32_t>(c));
      // Nothing has been drawn at this point, so a missing glyph leaves out the whole caption for
      // this frame.
      if (!glyph) return;
      // A glyph without width, such as a space, adds no rectangle but still advances the pen.
      if (glyph->width > 0.0f)
        batch.AddRect({pen + glyph->offsetX, top + glyph->offsetY, glyph->width, glyph->height}, glyph->uv,
                      Color{1.0f, 0.9f, 0.3f, 1.0f});
      pen += glyph->advance;
    }
    TextureRef atlas = font.Atlas();
    if (atlas) batch.Draw(renderer, atlas.get());
  }

 protected:
  void OnEnable() override { RenderSystem::Get().Register(*this); }
  void OnDisable() override { RenderSystem::Get().Unregister(*this); }

 private:
  std::string text_ = "Chroma Catch";
};

// Swings its object left and right, as a paddle would.
class DemoSwing : public Component {
 protected:
  void Update() override {
    // The position comes from the clock and not from the previous position, so the frame rate does
    // not change the path: x runs between -2 and 2, one full swing for every 3.14 of game time. It
    // also sets y, which is why BuildScene gives the paddle no position.
    float x = 2.0f * static_cast<float>(std::sin(Time::GameTime() * 2.0));
    transform().SetPosition({x, -6.0f, 0.0f});
  }
};

void BuildScene() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  // The game's field of view for a 9:16 screen; from z -30 the plane z = 0 is
  // about 17.5 units tall.
  cameraObject.transform().SetPosition({0.0f, 0.0f, -30.0f});
  Camera& camera = cameraObject.AddComponent<Camera>();
  // Comes to about 32.4 degrees.
  camera.SetFieldOfView(7.0f * (16.0f / 9.0f) + 20.0f);
  camera.SetBackgroundColor(Color{0.08f, 0.07f, 0.16f, 1.0f});

  GameObject& city = GameObject::Create("City");
  // At z 4 the skyline is 34 units from the camera, behind the coins at z 0. There a 9:16 view is
  // about 11.1 units wide, and 1024 pixels at 90 per unit give about 11.4, enough to span it.
  city.transform().SetPosition({0.0f, -3.0f, 4.0f});
  city.AddComponent<SpriteRenderer>(ShapeSprites::CitySkyline(1024, 384, 7, SpriteSettings{.pixelsPerUnit = 90.0f}),
                                    Color{0.4f, 0.3f, 0.9f, 0.8f});
  for (int i = 0; i < 3; ++i) {
    GameObject& coin = GameObject::Create("Coin");
    // Puts the coins on a rising diagonal: (-2, 1), (0, 2) and (2, 3).
    coin.transform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 1.0f + static_cast<float>(i), 0.0f});
    coin.AddComponent<SpriteRenderer>(ShapeSprites::Coin(128, SpriteSettings{.pixelsPerUnit = 128.0f}));
  }
  GameObject& paddle = GameObject::Create("Paddle");
  paddle.AddComponent<SpriteRenderer>(ShapeSprites::RoundedBar(256, 64, SpriteSettings{.pixelsPerUnit = 128.0f}),
                                      Color{1.0f, 0.2f, 0.3f, 1.0f});
  paddle.AddComponent<DemoSwing>();
  GameObject& burst = GameObject::Create("Burst");
  burst.transform().SetPosition({0.0f, 3.5f, 0.0f});
  burst.AddComponent<ParticleSystem>(ParticleSystemSettings{.startColor = Color{0.2f, 1.0f, 0.5f, 1.0f},
                                                            .startSize = 0.3f,
                                                            .startSpeed = 4.0f,
                                                            .burstCount = 24,
                                                            .gravity = 4.0f,
                                                            .duration = 0.8f,
                                                            .looping = true});
  GameObject::Create("Caption").AddComponent<DemoCaption>();
}

}  // namespace

int RunWindowDemo(const WindowDemoOptions& options) {
  Engine engine(EngineConfig{});
  SdlFrontEndConfig config;
  config.fullscreen = options.fullscreen;
  // Declared after the engine it is built on, so it is destroyed first.
  SdlFrontEnd frontEnd(engine, config);
  Outcome<void> opened = frontEnd.Open();
  if (!opened) {
    Log::Error(opened.Error());
    return 1;
  }
  BuildScene();
  if (options.frames <= 0) {
    frontEnd.Run();
    return 0;
  }
  for (int i = 0; i < options.frames; ++i) {
    // The request has to come before the last RunFrame, so that this frame is the one saved: with
    // 5 frames it is made at i = 4. A window closed earlier leaves the loop without a request.
    if (i + 1 == options.frames && !options.screenshotPath.empty()) frontEnd.RequestScreenshot(options.screenshotPath);
    if (!frontEnd.RunFrame()) break;
  }
  engine.Shutdown();
  if (!frontEnd.LastScreenshot()) return 1;
  return 0;
}

}  // namespace engine
