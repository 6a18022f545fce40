/*
 * Takes the parsed options through preparation, one of three ways of running the game, and
 * clean-up, and turns the result into an exit code. Preparation sets process-wide state (trace,
 * data folder, settings, platform flavour) before any engine exists, because the scenes and
 * services built later read it. An editor action, a headless run and a windowed run each build an
 * engine as a local, then a front end on it, and register the scenes last, since that also loads
 * the first one. Screenshots, sound capture and the closing line are dealt with around the frames,
 * mostly before the engine shuts down.
 */
#include "app/game_app.h"

#include "game/scenes/portrait_canvas.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/script_runner.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/audio/audio_capture_file.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace_log.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/net/placeholder_host.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/settings.h"
#include "engine/render/asset_folder.h"
#include "engine/render/font_library.h"
#include "game/debug/bitbucket_asset.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/showcase_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/services/asset_controller.h"

namespace app {

namespace {
// Used when no positive frame count was given and there is no script; a script runs for as long as
// its own commands take.
constexpr int DefaultHeadlessFrames = 600;
// Frames an editor action waits, so that the first scene is built and started.
constexpr int DefaultEditorActionFrames = 1;
// Without these the game would draw no text at all.
constexpr std::string_view RequiredAssetFiles[] = {engine::FontLibrary::kRegularFile, engine::FontLibrary::kBoldFile};
// Headless runs never reach for a sound card, and mix only what is captured.
void OpenLoopbackSound(bool mix) {
  // Comes before Open, so that the choice is already made when the output is opened. Both calls
  // run from a front end's openSoundOutput callback, where Engine::Current() is the engine of that
  // run.
  engine::AudioSystem::LeaveOutSoundCards();
  engine::Engine::Current().Service<engine::AudioSystem>().Open(
      {.mode = engine::AudioOutputMode::Loopback, .mix = mix});
}

}  // namespace

// The actions are added here and not in Run, because main prints their listing for the help text
// without ever calling Run.
GameApp::GameApp(Options options) : _options(std::move(options)) { RegisterEditorActions(); }

// The order matters. The trace starts first so that log lines from the later steps reach it, and
// ApplyRunMode reads the settings that ApplySettings has just made current. A failed data folder
// or asset check stops the rest.
bool GameApp::Prepare() {
  StartTrace();
  if (!ApplyDataFolder() || !FindAssets()) return false;
  ApplySettings();
  ApplyRunMode();
  return true;
}

// The code starts at 1, so a failed Prepare needs no branch of its own. An editor action is looked
// at first and therefore wins over the headless option.
int GameApp::Run() {
  int code = 1;
  if (Prepare()) {
    if (!_options.editorAction.empty())
      code = RunEditorAction();
    else
      code = _options.headless ? RunHeadless() : RunWindow();
  }
  // The engine was a local of the Run method that has returned, so whatever it logged while
  // closing down is already in the trace. Both clean-up steps also run after a failed Prepare,
  // which may have made the temporary folder before the assets were found missing.
  if (_options.trace) engine::TraceLog::Stop();
  RemoveTemporaryDataFolder();
  return code;
}

bool GameApp::FindAssets() {
  auto found = engine::AssetFolder::CheckFiles(RequiredAssetFiles);
  if (!found.Ok()) fmt::print(stderr, "chroma-catch: {}\n", found.Error());
  return found.Ok();
}

// The readme action captures `this` because it reads the options when it runs, not when it is
// added, so it must not be called once this object is gone.
void GameApp::RegisterEditorActions() {
  (void)_editorActions.Add(
      "write-settings-template", "rewrite assets/settings.default.json with every setting at its default", [] {
        const std::string path = engine::AssetFolder::Resolve("settings.default.json");
        // Writes a freshly built Settings object, not Settings::Current(), so values from the
        // user's own settings file stay out of the template.
        if (auto written = engine::SafeFile::Replace(path, engine::Settings().ToJsonText()); !written)
          return engine::Outcome<std::string>::Failure(written.Error());
        return engine::Outcome<std::string>::Success("wrote " + path);
      });
  (void)_editorActions.Add("write-project-readme",
                           "write README.md from the project information into the folder of --output",
                           [this] { return WriteProjectReadme(); });
}

// The scene's copy when the game scene is up (its store pages and sound
// effects then go in); otherwise the file itself, without them.
engine::Outcome<std::string> GameApp::WriteProjectReadme() const {
  using Result = engine::Outcome<std::string>;
  if (_options.outputDir.empty()) return Result::Failure("write-project-readme needs --output DIR");
  // Null unless a controller exists, which depends on the scene that the action's frames started.
  const game::AssetController* assets = game::AssetController::Instance;
  game::BitbucketAsset project;
  if (assets != nullptr && assets->BitbucketAsset()) {
    // Copies the asset, so both branches leave a local object to write from and the scene's own
    // one stays untouched.
    project = *assets->BitbucketAsset();
  } else {
    auto loaded = engine::DataAssetFile::Load<game::BitbucketAsset>(
        game::BitbucketAsset::kDataFile, engine::Engine::Current().Service<engine::AssetRegistry>());
    if (!loaded) return Result::Failure(loaded.Error());
    project = std::move(loaded.Value());
  }
  // Borrowed for the one call below; the controller keeps the ownership. Without a controller it
  // is null and the readme is written without the sound effects.
  const game::AudioAsset* audio = assets != nullptr ? assets->AudioAsset().get() : nullptr;
  auto written = project.WriteReadme(engine::AssetFolder::Path(), _options.outputDir, audio);
  if (!written) return Result::Failure(written.Error());
  return Result::Success("wrote " + written.Value().string());
}

int GameApp::RunEditorAction() {
  // Checked before the engine is built, so that a mistyped name fails at once. It returns 2, the
  // code main uses for a bad command line, while an action that ran and failed returns 1.
  if (auto known = _editorActions.Check(_options.editorAction); !known) {
    fmt::print(stderr, "chroma-catch: {}\n", known.Error());
    return 2;
  }
  // Replaces whatever flavour ApplyRunMode chose from the options and the settings.
  engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Editor);
  engine::Engine engine(engine::EngineConfig{.randomSeed = _options.seed});
  engine::HeadlessConfig config;
  config.randomSeed = 0;
  config.openSoundOutput = [] { OpenLoopbackSound(false); };
  engine::HeadlessFrontEnd frontEnd(engine, config);
  RegisterScenes();
  frontEnd.RunFrames(_options.frames > 0 ? _options.frames : DefaultEditorActionFrames);
  // Runs between the frames and the shutdown, because an action may read objects of the live
  // scene, as WriteProjectReadme does.
  auto done = _editorActions.Run(_options.editorAction);
  frontEnd.Shutdown();
  if (!done) {
    fmt::print(stderr, "chroma-catch: {}\n", done.Error());
    return 1;
  }
  fmt::print("{}: {}\n", _options.editorAction, done.Value());
  return 0;
}

bool GameApp::UsesTemporaryDataFolder() const {
  return _options.dataDir.empty() && (_options.headless || !_options.editorAction.empty());
}

bool GameApp::MakeTemporaryDataFolder() {
  std::error_code error;
  // The error_code overload reports failure without throwing; /tmp then stands in.
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "chroma-catch-XXXXXX").string();
  // mkdtemp creates the folder and overwrites the six X characters in place, so it needs a
  // writable buffer, and `pattern` holds the real name afterwards: "/tmp/chroma-catch-XXXXXX"
  // might become "/tmp/chroma-catch-a1B2c3".
  if (::mkdtemp(pattern.data()) == nullptr) {
    fmt::print(stderr, "chroma-catch: cannot make a temporary data folder in {}\n", base.string());
    return false;
  }
  // Set only after the folder was made. RemoveTemporaryDataFolder deletes whatever this names, so
  // it must never hold a folder the user chose.
  _temporaryDataFolder = pattern;
  engine::DataFolder::SetOverride(_temporaryDataFolder);
  return true;
}

void GameApp::RemoveTemporaryDataFolder() {
  if (_temporaryDataFolder.empty() || _options.keepData) return;
  // A failed removal is ignored, so a leftover folder does not change the exit code of the run.
  std::error_code error;
  std::filesystem::remove_all(_temporaryDataFolder, error);
}

std::string GameApp::ClosingLine(int framesRun) const {
  auto folder = engine::DataFolder::Path();
  std::string where = folder.Ok() ? folder.Value().string() : std::string("none");
  if (!_temporaryDataFolder.empty())
    where += _options.keepData ? " (kept)" : " (temporary, removed at exit; --keep-data keeps it)";
  const std::string shot = _options.screenshotPath.empty() ? std::string() : "; screenshot " + _options.screenshotPath;
  return fmt::format("chroma-catch: ran {} frames headless, ending in the {} scene{}; data folder {}; {}\n", framesRun,
                     engine::SceneManager::ActiveScene().Name(), shot, where,
                     _options.trace ? "the log lines are on standard error" : "--trace shows every log line");
}

bool GameApp::ApplyDataFolder() {
  // At most one override is set: UsesTemporaryDataFolder is false as soon as a data folder was
  // named. The Path() call then tests the result in every case, including the default folder of a
  // windowed run.
  if (!_options.dataDir.empty()) engine::DataFolder::SetOverride(_options.dataDir);
  if (UsesTemporaryDataFolder() && !MakeTemporaryDataFolder()) return false;
  auto folder = engine::DataFolder::Path();
  if (!folder.Ok()) {
    fmt::print(stderr, "chroma-catch: no data folder: {}\n", folder.Error());
    return false;
  }
  return true;
}

void GameApp::ApplySettings() {
  std::filesystem::path path = _options.settingsPath;
  if (path.empty()) {
    auto defaultPath = engine::Settings::DefaultPath();
    if (!defaultPath.Ok()) {
      // Having no default path is no reason to stop: the current settings simply stay as they are.
      engine::Log::Warning(fmt::format("Settings: {}; using the defaults", defaultPath.Error()));
      return;
    }
    path = defaultPath.Value();
  }
  engine::Settings::SetCurrent(engine::Settings::Load(path));
}

void GameApp::ApplyRunMode() {
  // The command line wins over the settings file.
  engine::Settings& settings = engine::Settings::Current();
  bool editor = _options.editor || settings.Bool("editor");
  std::string platform = _options.platform.value_or(settings.String("platform"));
  using Flavour = engine::Application::PlatformFlavourType;
  // Editor outranks the platform. Otherwise "ios" gives IPhone and every other string, an empty
  // one included, gives Android.
  engine::Application::SetPlatformFlavour(editor ? Flavour::Editor
                                                 : (platform == "ios" ? Flavour::IPhone : Flavour::Android));
  if (_options.buildType) (void)settings.Set("buildType", *_options.buildType);
}

// Any choice other than "game" and "showcase" opens the splash scene, so a new scene needs a line
// here as well as its registration.
std::string_view GameApp::SceneName(std::string_view choice) {
  if (choice == "game") return game::GameScene::Name;
  if (choice == "showcase") return game::ShowcaseScene::Name;
  return game::SplashScene::Name;
}

void GameApp::NoteUnconfiguredServers() {
  const engine::Settings& settings = engine::Settings::Current();
  std::vector<std::string_view> keys;
  std::string host;
  for (std::string_view key : {"adServerBaseUrl", "feedUrlTemplate"}) {
    const std::string url = settings.String(key);
    if (!engine::PlaceholderHost::InUrl(url)) continue;
    keys.push_back(key);
    // Only the first placeholder host is kept for the message, even when both keys name one.
    if (host.empty()) host = engine::PlaceholderHost::HostOf(url);
  }
  if (keys.empty()) return;
  engine::Log::Info(fmt::format(
      "Ad server: not configured ({} name the placeholder host {}); no custom banner or cross-promotion is asked for",
      fmt::join(keys, " and "), host));
}

void GameApp::RegisterScenes() {
  NoteUnconfiguredServers();
  engine::Log::Info("Game files from " + engine::AssetFolder::DataPath());
  // Set before LoadScene, so that the first scene already finds the insets in place.
  game::PortraitCanvas::SetSafeAreaInsets(_options.safeArea);
  engine::SceneManager::Register(game::SplashScene::Definition());
  engine::SceneManager::Register(game::GameScene::Definition());
  engine::SceneManager::Register(game::ShowcaseScene::Definition());
  // Comes after the registrations because it picks the scene by name. It returns nothing here;
  // SceneFailedToLoad asks the scene manager for the error later.
  engine::SceneManager::LoadScene(SceneName(_options.scene));
}

int GameApp::RunHeadless() {
  engine::Engine engine(engine::EngineConfig{.randomSeed = _options.seed, .echoLogToConsole = !_options.trace});
  engine::HeadlessConfig config;
  // The height is taken together with the width, so a width of 0 leaves both at the front end's
  // defaults.
  if (_options.width > 0) {
    config.width = _options.width;
    config.height = _options.height;
  }
  config.pacedToRealTime = _options.realTime;
  config.draw = !_options.noRender;
  config.randomSeed = 0;  // the engine was seeded above
  const bool capturing = !_options.captureAudioPath.empty();
  config.openSoundOutput = [capturing] { OpenLoopbackSound(capturing); };
  engine::HeadlessFrontEnd frontEnd(engine, config);
  engine::AudioCaptureFile capture;
  // Starts before RegisterScenes, so that sound from the first scene's first frame is in the file.
  if (capturing && !StartAudioCapture(capture)) return 1;
  // Headless runs never open a browser or mail program; they log what would have opened.
  engine::Application::SetUrlOpener([](const std::string& url) {
    engine::Log::Info(fmt::format("Would open {}", url));
    return true;
  });
  RegisterScenes();
  int code = 0;
  const int frames = _options.frames > 0 ? _options.frames : DefaultHeadlessFrames;
  if (_options.scriptPath.empty())
    frontEnd.RunFrames(frames);
  else
    code = RunScript(frontEnd);
  if (SceneFailedToLoad()) code = 1;
  // Taken while the scene is still up, before the shutdown below.
  if (!_options.screenshotPath.empty()) {
    auto saved = frontEnd.Screenshot(_options.screenshotPath);
    if (!saved.Ok()) {
      fmt::print(stderr, "chroma-catch: screenshot failed: {}\n", saved.Error());
      code = 1;
    }
  }
  if (!FinishAudioCapture(capture)) code = 1;
  // Built before the shutdown because it names the active scene, and printed after it. A script or
  // a failed run leaves it empty, and then nothing is printed.
  const std::string closing = _options.scriptPath.empty() && code == 0 ? ClosingLine(frames) : std::string();
  frontEnd.Shutdown();
  // Last, after the log lines the shutdown writes out.
  std::fflush(stderr);
  fmt::print("{}", closing);
  return code;
}

void GameApp::StartTrace() {
  if (!_options.trace) return;
  // Standard error carries the JSON lines alone.
  engine::Log::SetConsoleEcho(false);
  engine::TraceLog::Start(stderr);
}

int GameApp::RunScript(engine::HeadlessFrontEnd& frontEnd) {
  // The limit is unsigned, so a negative count is raised to 0 first; cast directly, -1 would
  // become 18446744073709551615.
  ScriptRunner runner(frontEnd, {.drawing = !_options.noRender,
                                 .frameLimit = static_cast<std::uint64_t>(std::max(_options.frames, 0))});
  return runner.RunAsProgram(_options.scriptPath);
}

int GameApp::RunWindow() {
  engine::Engine engine(engine::EngineConfig{.randomSeed = _options.seed, .echoLogToConsole = !_options.trace});
  engine::SdlFrontEndConfig config;
  if (_options.width > 0) {
    config.windowWidth = _options.width;
    config.windowHeight = _options.height;
  }
  // Muted, the sources play on with the clock and nothing is mixed.
  const auto mode = UsesSoundCard(_options) ? engine::AudioOutputMode::Device : engine::AudioOutputMode::Loopback;
  config.openSoundOutput = [mode] {
    engine::Engine::Current().Service<engine::AudioSystem>().Open({.mode = mode, .mix = false});
  };
  engine::SdlFrontEnd frontEnd(engine, config);
  auto opened = frontEnd.Open();
  if (!opened.Ok()) {
    fmt::print(stderr,
               "chroma-catch: cannot open the window: {}\n"
               "Run it without a window with --headless, or on a virtual display: xvfb-run -a chroma-catch\n",
               opened.Error());
    return 1;
  }
  RegisterScenes();
  // Without a frame count the window runs until RunFrame returns false.
  if (_options.frames <= 0) {
    // A scene that cannot load would leave an empty window open for ever.
    while (frontEnd.RunFrame())
      if (SceneFailedToLoad()) break;
    engine.Shutdown();
    return SceneFailedToLoad() ? 1 : 0;
  }
  return RunWindowFrames(frontEnd);
}

bool GameApp::SceneFailedToLoad() const {
  const std::string& error = engine::SceneManager::LoadError();
  if (error.empty()) return false;
  fmt::print(stderr, "chroma-catch: {}\n", error);
  return true;
}

int GameApp::RunWindowFrames(engine::SdlFrontEnd& frontEnd) {
  // Runs one frame fewer than asked, so that the screenshot can be requested just before the last
  // one. With 3 frames, i takes the values 1 and 2, and the call after the request is the third.
  for (int i = 1; i < _options.frames; ++i)
    if (!frontEnd.RunFrame()) break;
  if (!_options.screenshotPath.empty()) frontEnd.RequestScreenshot(_options.screenshotPath);
  frontEnd.RunFrame();
  engine::Engine::Current().Shutdown();
  if (SceneFailedToLoad()) return 1;
  if (!frontEnd.LastScreenshot().Ok()) {
    fmt::print(stderr, "chroma-catch: screenshot failed: {}\n", frontEnd.LastScreenshot().Error());
    return 1;
  }
  return 0;
}

bool GameApp::StartAudioCapture(engine::AudioCaptureFile& capture) const {
  auto& audio = engine::Engine::Current().Service<engine::AudioSystem>();
  // The channel count and sample rate come from the audio system, so the file's format matches the
  // samples the tap delivers.
  if (auto opened = capture.Open(_options.captureAudioPath, engine::AudioSystem::kOutputChannels, audio.SampleRate());
      !opened) {
    fmt::print(stderr, "chroma-catch: --capture-audio: {}\n", opened.Error());
    return false;
  }
  // The tap keeps a reference to `capture`, so the caller must keep that object alive until
  // FinishAudioCapture has taken the tap away.
  audio.SetRenderTap([&capture](std::span<const float> samples) { capture.Write(samples); });
  return true;
}

bool GameApp::FinishAudioCapture(engine::AudioCaptureFile& capture) const {
  // A capture that was never opened counts as success, so RunHeadless can call this without
  // asking.
  if (!capture.IsOpen()) return true;
  // The tap goes first, so that no samples are written to a file that is already closed.
  engine::Engine::Current().Service<engine::AudioSystem>().SetRenderTap(nullptr);
  if (auto closed = capture.Close(); !closed) {
    fmt::print(stderr, "chroma-catch: --capture-audio: {}\n", closed.Error());
    return false;
  }
  return true;
}

}  // namespace app
