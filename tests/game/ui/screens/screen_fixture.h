// The screen stack's world: a fresh quiet engine and data folder, the game's
// log file (so the routing's messages can be read back), a save controller,
// the scene's canvas with the screen controller, its backdrop and both dialogs
// as the game scene builds them, and stand-in screens for the others that note
// each Display and Hide as "Pause Display(true)" and follow the contract.
//
// Awake is deferred while the world is built, as in a scene; the first Step
// runs Start (the launch layout, the "Hacked" check).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "engine/ui/button.h"
#include "game/debug/debug_file.h"
#include "game/scenes/portrait_canvas.h"
#include "game/scenes/screen_prefabs.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_animator.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_info.h"
#include "game/ui/screens/ui_screen.h"
#include "tests/support/temp_folder.h"

namespace screentest {

using UIType = game::UIController::UIType;

// A screen that only follows the contract, noting what it was asked.
class StandInScreen : public game::UIScreen {
 public:
  StandInScreen(UIType type, std::vector<std::string>& calls) : UIScreen(type), _calls(calls) {}
  void Display(bool displayUIBackground) override {
    _calls.push_back(Note("Display", displayUIBackground));
    UIScreen::Display(displayUIBackground);
  }
  void Hide(bool hideUIBackground) override {
    _calls.push_back(Note("Hide", hideUIBackground));
    UIScreen::Hide(hideUIBackground);
  }

 private:
  std::string Note(const char* what, bool flag) const {
    return engine::EnumNames::Name(ScreenType()) + " " + what + (flag ? "(true)" : "(false)");
  }
  std::vector<std::string>& _calls;
};

// The controller with its click made audible to the test.
class ListeningUIController : public game::UIController {
 public:
  int clicks = 0;

 protected:
  void PlayButtonClick() override { ++clicks; }
};

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine::DataFolder::SetOverride(_folder.Path());
    NewEngine();
  }
  void TearDown() override {
    _engine.reset();
    engine::DataFolder::SetOverride({});
  }

  void NewEngine() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  }

  // The world, with stand-ins for `standIns` (every other screen, by default).
  void Build(std::initializer_list<UIType> standIns = {
                 UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop, UIType::Mission,
                 UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame}) {
    engine::DeferAwakeScope asSceneBuilding;
    engine::GameObject& debug = engine::GameObject::Create("Debug");
    // Room for every line a test writes: a count of lines is what the tests read.
    debug.AddComponent<game::DebugFile>().SetMaxMessages(10000);
    engine::GameObject::Create("Save Game Controller").AddComponent<game::SaveGameController>();
    engine::RectTransform& canvas = game::PortraitCanvas::Create();
    auto& controller = canvas.gameObject().AddComponent<ListeningUIController>();
    controller._uiBackgroundPrefab = game::ScreenPrefabs::UIBackgroundTemplate();
    _controller = &controller;
    for (UIType type : standIns) StandIn(canvas, type);
    _confirm = &game::ScreenPrefabs::BuildConfirm(canvas, controller);
    _info = &game::ScreenPrefabs::BuildInfo(canvas, controller);
  }

  // A new run on the same data folder: the notes so far cleared, the world
  // built again with every stand-in and its first frame stepped.
  void Rebuild() {
    NewEngine();
    _calls.clear();
    Build();
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  void PressBack() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Step();
  }

  // Puts the stack in a state by pushes alone: no screen moves.
  void Stack(const std::vector<UIType>& above) {
    for (UIType type : above) _controller->PushUI(type);
  }
  std::vector<UIType> StackNow() const { return _controller->UIStack(); }
  static std::vector<UIType> Of(std::initializer_list<UIType> entries) { return entries; }

  game::SaveGameData& Record() const { return game::SaveGameController::Instance->SaveGameData(); }
  game::UIScreen& ScreenOf(UIType type) const { return *_controller->Screen(type); }
  engine::RectTransform& Backdrop() const { return *_controller->UIBackgroundRectTransform(); }
  engine::Button& BackdropButton() const { return *_controller->UIBackgroundGO()->GetComponent<engine::Button>(); }

  // The lines of the game's log so far.
  std::vector<std::string> LogLines() const {
    if (auto* file = engine::GameObject::FindObjectOfType<game::DebugFile>()) file->Flush();
    auto text = engine::TextFile::Read(_folder / "Debug.dat");
    return text.Ok() ? engine::TextFile::SplitLines(text.Value()) : std::vector<std::string>{};
  }
  int Logged(const std::string& message) const {
    int count = 0;
    for (const std::string& line : LogLines()) count += line.ends_with(message) ? 1 : 0;
    return count;
  }

  std::unique_ptr<engine::Engine> _engine;
  testsupport::TempFolder _folder;
  ListeningUIController* _controller = nullptr;
  game::UIConfirm* _confirm = nullptr;
  game::UIInfo* _info = nullptr;
  std::vector<std::string> _calls;

 private:
  void StandIn(engine::RectTransform& canvas, UIType type) {
    engine::GameObject& screen = engine::GameObject::CreateUI(engine::EnumNames::Name(type), &canvas);
    engine::RectTransform& rect = *screen.rectTransform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    screen.AddComponent<game::UIAnimator>();
    engine::RectTransform& content = *engine::GameObject::CreateUI("Content", &rect).rectTransform();
    content.SetAnchors({0, 0}, {1, 1});
    content.SetSizeDelta({0, 0});
    _controller->RegisterScreen(screen.AddComponent<StandInScreen>(type, _calls));
  }
};

}  // namespace screentest
