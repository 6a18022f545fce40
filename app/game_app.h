// The program around the game: applies the command line and the settings, makes
// the engine, registers the scenes and runs them in a window or headless.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "engine/platform/editor_actions.h"

namespace engine {
class AudioCaptureFile;
class HeadlessFrontEnd;
class SdlFrontEnd;
}  // namespace engine

namespace app {

class GameApp {
 public:
  explicit GameApp(Options options);
  // Returns the process exit code.
  int Run();

  // The developer actions --editor-action can run; the game adds its own here.
  engine::EditorActions& EditorActions() { return _editorActions; }

  // What Run does before it opens a front end: the trace, the data folder, the
  // assets, the settings and the run mode. False (with the reason on standard
  // error) when the game cannot start.
  bool Prepare();
  // Registers the scenes and loads the first one.
  void RegisterScenes();

  // The scene a --scene choice (one of kSceneChoices) opens.
  static std::string_view SceneName(std::string_view choice);

 private:
  bool ApplyDataFolder();
  // A run without a window and without --data-dir gets a folder of its own,
  // so that it never reads or writes the player's save.
  bool UsesTemporaryDataFolder() const;
  bool MakeTemporaryDataFolder();
  void RemoveTemporaryDataFolder();
  // The one line a headless run without a script ends with: what ran, where it wrote, how to see more.
  std::string ClosingLine(int framesRun) const;
  bool FindAssets();
  void RegisterEditorActions();
  engine::Outcome<std::string> WriteProjectReadme() const;
  int RunEditorAction();
  void ApplySettings();
  void ApplyRunMode();
  // One info line when the settings still name a placeholder server (nothing is asked of it).
  static void NoteUnconfiguredServers();
  void StartTrace();
  int RunHeadless();
  // --capture-audio: the mixed sound goes to the file from the first frame on.
  bool StartAudioCapture(engine::AudioCaptureFile& capture) const;
  bool FinishAudioCapture(engine::AudioCaptureFile& capture) const;
  int RunScript(engine::HeadlessFrontEnd& frontEnd);
  int RunWindow();
  int RunWindowFrames(engine::SdlFrontEnd& frontEnd);
  // Says why on standard error when the last scene load failed.
  bool SceneFailedToLoad() const;

  Options _options;
  engine::EditorActions _editorActions;
  std::filesystem::path _temporaryDataFolder;  // empty unless UsesTemporaryDataFolder
};

}  // namespace app
