/*
 * Runs the whole app::GameApp in short headless runs and judges it by exit code, console output
 * and what an editor action sees from inside. The order matters: a test fills the options, builds
 * the game, adds its own action through EditorActions(), starts capturing output and only then
 * calls Run(). The fixture supplies the options and a data folder, and clears the asset path,
 * which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/scene_manager.h"
#include "engine/render/asset_folder.h"
#include "tests/support/temp_folder.h"

using engine::Outcome;

namespace {

class GameAppTest : public ::testing::Test {
 protected:
  // Runs after each test, also when an ASSERT ended it early. Without it, a test that redirects
  // the asset folder would leave later tests looking for fonts in the wrong place.
  void TearDown() override { engine::AssetFolder::SetPath(""); }

  app::Options HeadlessOptions() {
    app::Options options;
    options.headless = true;
    // A small frame limit lets Run() return by itself.
    options.frames = 2;
    options.seed = 3;
    options.dataDir = _data.Path().string();
    return options;
  }

  testsupport::TempFolder _data;
};

}  // namespace

TEST_F(GameAppTest, AnEditorActionRunsOnceTheFirstSceneHasStarted) {
  app::Options options = HeadlessOptions();
  options.editorAction = "name-the-scene";
  app::GameApp game(options);
  // Both locals are captured by reference and written during Run(), so they must outlive that
  // call.
  std::string sceneSeen;
  int runs = 0;
  ASSERT_TRUE(game.EditorActions()
                  .Add("name-the-scene", "",
                       [&] {
                         ++runs;
                         sceneSeen = engine::SceneManager::ActiveScene().Name();
                         return Outcome<std::string>::Success("seen");
                       })
                  .Ok());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(game.Run(), 0);
  // The full output is compared, so any other text the game prints to standard output fails this
  // test.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "name-the-scene: seen\n");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sceneSeen, "Splash");
}

TEST_F(GameAppTest, EverySceneChoiceNamesARegisteredScene) {
  app::Options options = HeadlessOptions();
  options.editorAction = "check-the-scenes";
  app::GameApp game(options);
  // Names are collected and checked after the run, because a fatal gtest assertion cannot be used
  // in a lambda that returns a value.
  std::vector<std::string> missing;
  ASSERT_TRUE(game.EditorActions()
                  .Add("check-the-scenes", "",
                       [&] {
                         for (std::string_view choice : app::kSceneChoices)
                           if (!engine::SceneManager::IsRegistered(app::GameApp::SceneName(choice)))
                             missing.emplace_back(choice);
                         return Outcome<std::string>::Success("checked");
                       })
                  .Ok());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(game.Run(), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  // Registration alone would also pass if two choices led to the same scene; these pairs fix which
  // scene each one opens.
  const std::pair<std::string_view, std::string_view> opens[] = {
      {"splash", "Splash"}, {"game", "Game"}, {"showcase", "Showcase"}};
  for (const auto& [choice, scene] : opens) EXPECT_EQ(app::GameApp::SceneName(choice), scene) << choice;
}

TEST_F(GameAppTest, EditorActionFailuresAndUnknownNamesEndWithAnError) {
  struct Case {
    const char* action;
    int exitCode;
    const char* mentions;
  };
  // An unknown name exits with 2 and an action that ran and failed exits with 1. The first row
  // expects an action this test never adds, so the message has to list the game's own actions too.
  const Case cases[] = {
      {"no-such-action", 2, "write-settings-template"},  // lists what is known
      {"fail-on-purpose", 1, "nothing to write"},
  };
  for (const Case& c : cases) {
    app::Options options = HeadlessOptions();
    options.editorAction = c.action;
    app::GameApp game(options);
    ASSERT_TRUE(game.EditorActions()
                    .Add("fail-on-purpose", "", [] { return Outcome<std::string>::Failure("nothing to write"); })
                    .Ok());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(game.Run(), c.exitCode) << c.action;
    std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.action << ": " << error;
  }
}

TEST_F(GameAppTest, WithoutItsFontsTheProgramStopsWithOneMessage) {
  testsupport::TempFolder emptyAssets;
  engine::AssetFolder::SetPath(emptyAssets.Path().string());
  app::GameApp game(HeadlessOptions());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game.Run(), 1);
  std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("fonts/DejaVuSans.ttf"), std::string::npos) << error;
  // The first line break must be the last character, which means exactly one line. For an empty
  // text both sides would be npos, so the font check above is what requires a message.
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
  EXPECT_TRUE(std::filesystem::is_empty(_data.Path())) << "nothing was started";
}
