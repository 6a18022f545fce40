/*
 * Checks how argument lists become an app::Options, or an error message for the person at the
 * terminal. ParseCommandLine gets the arguments without a program name and returns an outcome, so
 * the tests look at Ok() before they trust Value(), and at Error() for refusals. Rules about what
 * exists on disk sit apart in CheckNamedFiles, which takes finished options, and UsesSoundCard
 * derives its answer from the parsed options. The larger tests are tables of rows run through one
 * loop, so a new rule usually needs just a new row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "tests/support/temp_folder.h"

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  // The options are given together, so this also pins that they can be combined: the screenshot is
  // accepted here because the run is headless and the name ends in .png.
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x",
                             "--platform", "ios", "--editor", "--build-type", "qa", "--screenshot", "s.png",
                             "--realtime", "--settings", "conf.json", "--scene", "showcase", "--size", "1080x1920"});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_TRUE(r.Value().headless);
  EXPECT_EQ(r.Value().frames, 120);
  EXPECT_EQ(r.Value().seed, 42u);
  EXPECT_EQ(r.Value().dataDir, "/tmp/x");
  // Comparing with a filled optional makes a missing platform a plain test failure; dereferencing
  // an empty one would be undefined.
  EXPECT_EQ(r.Value().platform, std::optional<std::string>("ios"));
  EXPECT_TRUE(r.Value().editor);
  EXPECT_EQ(r.Value().buildType, std::optional<std::string>("qa"));
  EXPECT_EQ(r.Value().screenshotPath, "s.png");
  EXPECT_TRUE(r.Value().realTime);
  EXPECT_EQ(r.Value().settingsPath, "conf.json");
  EXPECT_EQ(r.Value().scene, "showcase");
  EXPECT_EQ(r.Value().width, 1080);
  EXPECT_EQ(r.Value().height, 1920);
  EXPECT_EQ(ParseCommandLine({}).Value().scene, "splash") << "the splash opens the game unless told otherwise";
}

TEST(CommandLineTest, RejectsBadInputWithAMessage) {
  struct Case {
    // Each row needs at least one argument, because the failure texts below read args[0].
    std::vector<std::string> args;
    // A fragment the message must contain, not the whole text, so the wording around it can change
    // freely.
    const char* mentions;
  };
  // Rows cover missing values, malformed values and options that are fine alone but not together.
  // For --size, "1080x1920x3" fails by its form, while "5000x1920" has the accepted form and fails
  // by its numbers.
  const Case cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--platform", "windows"}, "--platform"},
      {{"--build-type", "release"}, "--build-type"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--script"}, "--script"},
      {{"--script", "run.txt"}, "add --headless"},
      {{"--no-render"}, "add --headless"},
      {{"--headless", "--no-render", "--screenshot", "a.png"}, "drop --no-render"},
      {{"--editor-action"}, "--editor-action"},
      {{"--scene"}, "splash, game, showcase"},
      {{"--scene", "Game"}, "splash, game, showcase"},  // the choices are the lower-case names
      {{"--editor-action", ""}, "--editor-action"},
      {{"--size"}, "--size"},
      {{"--size", "1080"}, "WxH"},
      {{"--size", "1080x"}, "WxH"},
      {{"--size", "0x0"}, "WxH"},
      {{"--size", "1080x1920x3"}, "WxH"},
      {{"--size", "5000x1920"}, "WxH"},
      // A window keeps running until closed, so a screenshot of "the last frame" needs a last frame.
      {{"--screenshot", "shot.png"}, "--frames"},
      {{"--headless", "--screenshot", "shot.jpg"}, ".png"},
      {{"--frames", "3", "--screenshot", "shot"}, ".png"},
      {{"--editor-action", "write-readme", "--frames", "3", "--screenshot", "shot.png"}, "--editor-action"},
      {{"--output"}, "--output"},
      {{"--output", "out"}, "--editor-action"},  // only an action writes into it
      {{"--headless", "--capture-audio"}, "--capture-audio needs"},
      {{"--capture-audio", "song.wav"}, "add --headless"},
      {{"--headless", "--mute", "--capture-audio", "song.wav"}, "drop --mute"},
      {{"--headless", "--capture-audio", "song.ogg"}, ".wav"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.Ok()) << c.args[0];
    EXPECT_NE(r.Error().find(c.mentions), std::string::npos) << c.args[0] << " gave '" << r.Error() << "'";
  }
}

TEST(CommandLineTest, ReadsTheScriptedRunOptions) {
  // The lone "-" must be taken as the value of --script although it starts like an option.
  // --headless has to be there, since --script and --no-render are refused without it.
  auto r = ParseCommandLine({"--headless", "--script", "-", "--no-render", "--trace"});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_EQ(r.Value().scriptPath, "-");
  EXPECT_TRUE(r.Value().noRender);
  EXPECT_TRUE(r.Value().trace);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
  auto r = ParseCommandLine({});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_FALSE(r.Value().headless);
  EXPECT_FALSE(r.Value().platform) << "not given: the settings decide";
  EXPECT_FALSE(r.Value().buildType);
}

TEST(CommandLineTest, ScreenshotsNeedAnEndInHeadlessRunsOrWithFrames) {
  // Either --headless or --frames is enough to give the run a last frame, and the .png ending is
  // matched in any letter case.
  const std::vector<std::vector<std::string>> accepted = {
      {"--headless", "--screenshot", "shot.png"},
      {"--frames", "30", "--screenshot", "shot.png"},
      {"--frames", "30", "--screenshot", "SHOT.PNG"},
  };
  for (const auto& args : accepted) {
    auto r = ParseCommandLine(args);
    EXPECT_TRUE(r.Ok()) << args.back() << ": " << r.Error();
  }
}

TEST(CommandLineTest, ReadsTheEditorAction) {
  auto r = ParseCommandLine({"--editor-action", "write-readme", "--output", "out"});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_EQ(r.Value().editorAction, "write-readme");
  EXPECT_EQ(r.Value().outputDir, "out");
}

TEST(CommandLineTest, SettingsMustNameAnExistingFile) {
  testsupport::TempFolder folder;
  // CheckNamedFiles looks at the real file system, so the file and the folder must exist before
  // the loop runs.
  const std::filesystem::path file = folder / "settings.json";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // checked.
  std::ofstream(file) << "{}";
  std::filesystem::create_directory(folder / "settings-folder");
  struct Case {
    std::string path;
    const char* mentions;  // nullptr: accepted
  };
  // An empty path means no settings file was named and passes. /dev/null exists but is neither a
  // folder nor a regular file, so it needs a refusal of its own.
  const Case cases[] = {
      {"", nullptr},
      {file.string(), nullptr},
      {(folder / "missing.json").string(), "no file"},
      {(folder / "settings-folder").string(), "folder"},
      {"/dev/null", "not a regular file"},
  };
  for (const Case& c : cases) {
    app::Options options;
    options.settingsPath = c.path;
    std::string error = app::CheckNamedFiles(options);
    // Accepted rows must branch off first, because passing a null pointer to find() is undefined.
    if (c.mentions == nullptr) {
      EXPECT_EQ(error, "") << c.path;
    } else {
      EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << " gave '" << error << "'";
      EXPECT_NE(error.find(c.path), std::string::npos) << "the message names the path: " << error;
    }
  }
}

TEST(CommandLineTest, OnlyAnUnmutedWindowSendsSoundToTheSoundCard) {
  struct Case {
    std::vector<std::string> args;
    bool mute;
    bool soundCard;
  };
  // The two results are independent: plain --headless leaves mute false and still keeps the sound
  // card unused, so UsesSoundCard cannot be replaced by !mute.
  const Case cases[] = {
      {{}, false, true},
      {{"--mute"}, true, false},
      {{"--frames", "30", "--mute"}, true, false},
      {{"--headless"}, false, false},
      {{"--headless", "--mute"}, true, false},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.Ok()) << r.Error();
    // The label is the argument count, not args[0], because the first row has no arguments.
    EXPECT_EQ(r.Value().mute, c.mute) << c.args.size();
    EXPECT_EQ(app::UsesSoundCard(r.Value()), c.soundCard) << c.args.size();
  }
  EXPECT_NE(app::HelpText().find("--mute"), std::string::npos);
}

TEST(CommandLineTest, ReadsTheFileHeadlessSoundIsCapturedTo) {
  // The ending is matched in any letter case, yet the path is kept exactly as typed. Capturing to
  // a file must not turn the sound card on.
  for (const char* name : {"song.wav", "SONG.WAV"}) {
    auto r = ParseCommandLine({"--headless", "--capture-audio", name});
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r.Value().captureAudioPath, name);
    EXPECT_FALSE(app::UsesSoundCard(r.Value()));
  }
  EXPECT_NE(app::HelpText().find("--capture-audio FILE"), std::string::npos);
}
