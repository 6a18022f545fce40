// A pool test's world: a fresh quiet engine (540 x 960 screen, seeded), the
// stand-in font for labels, a log recorder, small templates for each kind of
// pool member, and StartPools, which configures a pool controller the way a
// scene does (before it wakes) and wakes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/services/pool_controller.h"
#include "game/ui/widgets/ui_text_misc_animate_and_pool.h"
#include "tests/engine/ui/fixed_font.h"
#include "tests/support/log_capture.h"

class PoolTest : public ::testing::Test {
 protected:
  using PoolController = game::PoolController;
  using PoolType = PoolController::PoolType;
  using PoolParticleType = PoolController::PoolParticleType;
  using Template = std::shared_ptr<const engine::ObjectTemplate>;
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    engine::Label::SetFontSource(_fonts.Source());
  }
  void TearDown() override {
    _engine.reset();
    engine::Label::SetFontSource({});
  }

  void Step(int frames = 1, double dt = Frame) {
    for (int i = 0; i < frames; ++i) _engine->Step(dt);
  }
  // Frames of 1/60 s until `seconds` of game time have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // A plain member: a root with one child.
  static Template PlainTemplate(const std::string& name = "Member") {
    auto made = std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate::ObjectSettings{.name = name});
    made->AddChild(made->Root(), {.name = "Part"});
    return made;
  }

  // A floating text: a UI rectangle with a label and the animation.
  static Template TextTemplate() {
    auto made = std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate::ObjectSettings{
        .name = "Floating Text", .rect = engine::ObjectTemplate::RectSettings{}});
    made->Add<engine::Label>(made->Root());
    made->Add<game::UITextMiscAnimateAndPool>(made->Root());
    return made;
  }

  // A burst: a particle system on the root, on its direct child "Spark" and on
  // Spark's child "Ember"; every one would play on awake if left so.
  static Template BurstTemplate() {
    auto made = std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate::ObjectSettings{.name = "Burst"});
    auto spark = made->AddChild(made->Root(), {.name = "Spark"});
    auto ember = made->AddChild(spark, {.name = "Ember"});
    auto settings = [](engine::ParticleSystem& system) {
      system.SetSettings({.startLifetime = 1.0f, .burstCount = 5, .duration = 1.0f, .playOnAwake = true});
    };
    made->Add<engine::ParticleSystem>(made->Root(), settings);
    made->Add<engine::ParticleSystem>(spark, settings);
    made->Add<engine::ParticleSystem>(ember, settings);
    return made;
  }

  static engine::AssetRef<engine::ObjectTemplate> Ref(Template made) {
    engine::AssetRef<engine::ObjectTemplate> ref(made->Settings(made->Root()).name);
    ref.Resolve(std::move(made));
    return ref;
  }

  // Every pool configured: one member per object pool (Text with the text
  // template), no particle members; `configure` changes that before Awake.
  PoolController& StartPools(const std::function<void(PoolController&)>& configure = {}) {
    engine::DeferAwakeScope asSceneBuilding;
    engine::GameObject& object = engine::GameObject::Create("Pool Controller");
    auto& pools = object.AddComponent<PoolController>();
    for (PoolType type :
         {PoolType::Text, PoolType::Coin, PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin})
      pools._poolDictionary[type] = {.GameObjectPrefab =
                                         Ref(type == PoolType::Text ? TextTemplate() : PlainTemplate())};
    for (PoolParticleType type : {PoolParticleType::CircleParticles, PoolParticleType::XParticles})
      pools._poolParticleDictionary[type] = {.GameObjectPrefab = Ref(BurstTemplate())};
    if (configure) configure(pools);
    return pools;
  }

  // Where taken members go: a parent of the caller's own.
  engine::Transform& Field() {
    if (!_field) _field = engine::GameObject::Create("Field").transform();
    return *_field;
  }
  // What a caller does with a member it took.
  engine::GameObject& Take(PoolController& pools, PoolType type) {
    engine::GameObject* member = pools.GetPooledObject(type);
    EXPECT_NE(member, nullptr);
    member->SetActive(true);
    member->transform().SetParent(&Field());
    return *member;
  }

  bool Logged(engine::LogType type, const std::string& part) const {
    for (const auto& entry : _log.Entries())
      if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::LogCapture _log;

 private:
  std::unique_ptr<engine::Engine> _engine;
  ui_test::FixedFontSource _fonts;
  engine::Handle<engine::Transform> _field;
};
