// Reading scripts: every command with its arguments, and bad lines that fail
// with their line number and what is wrong, before anything runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/script_parser.h"

namespace {

using app::ScriptCommand;
using app::ScriptParser;
using CommandType = ScriptCommand::CommandType;
using engine::KeyCode;

// Covers the accepted form of the commands through type, numbers and argument. What a command
// stores elsewhere (key, padButton, typed, condition) is left empty in these rows and checked by
// the tests further down.
TEST(ScriptParserTest, ReadsEveryCommand) {
  struct Case {
    const char* line;
    CommandType type;
    // The numeric arguments in the order they are written. They are compared exactly, which works
    // because the values used, such as 0.25 and -1.5, have exact binary forms; a row with 0.1
    // would depend on rounding.
    std::vector<double> numbers;
    const char* argument;
  };
  // Unquoted words are joined with one space, so "throw The  paddle lost" loses its double space,
  // while the quoted "Two  spaces" keeps it. For choose, the last word is the index and the words
  // before it form the name: "choose Month Dropdown 11" gives {11} and "Month Dropdown". A
  // wait-until without a time gets DefaultWaitUntilSeconds in numbers, so a reader of the command
  // finds a limit there either way.
  const Case cases[] = {
      {"wait 1.5", CommandType::Wait, {1.5}, ""},
      {"wait 0", CommandType::Wait, {0}, ""},
      {"wait-game 2", CommandType::WaitGame, {2}, ""},
      {"frames 30", CommandType::Frames, {30}, ""},
      {"wait-until gameState == GameOver 900", CommandType::WaitUntil, {900}, ""},
      {"wait-until coins > 3", CommandType::WaitUntil, {ScriptParser::DefaultWaitUntilSeconds}, ""},
      {"tap Play", CommandType::Tap, {}, "Play"},
      {"tap Play Button", CommandType::Tap, {}, "Play Button"},
      {"tap   Panel/Play Row/Play Button  ", CommandType::Tap, {}, "Panel/Play Row/Play Button"},
      {"tap \"Two  spaces\"", CommandType::Tap, {}, "Two  spaces"},
      {"tap-at 540 -0.5", CommandType::TapAt, {540, -0.5}, ""},
      {"drag 10 20 30 40 0.5", CommandType::Drag, {10, 20, 30, 40, 0.5}, ""},
      {"hold 1 2 3", CommandType::Hold, {1, 2, 3}, ""},
      {"back", CommandType::Back, {}, ""},
      {"app-pause", CommandType::AppPause, {}, ""},
      {"app-resume", CommandType::AppResume, {}, ""},
      {"clock +24", CommandType::Clock, {24}, ""},
      {"clock -1.5", CommandType::Clock, {-1.5}, ""},
      {"screenshot out/shot.png", CommandType::Screenshot, {}, "out/shot.png"},
      {"screenshot \"my shot.png\"", CommandType::Screenshot, {}, "my shot.png"},
      {"dump   # with a comment", CommandType::Dump, {}, ""},
      {"\texpect coins == 12", CommandType::Expect, {}, ""},
      {"bot on", CommandType::Bot, {}, "on"},
      {"bot off", CommandType::Bot, {}, "off"},
      {"bot miss 0.25", CommandType::BotMiss, {0.25}, ""},
      {"bot miss 0", CommandType::BotMiss, {0}, ""},
      {"bot miss 1", CommandType::BotMiss, {1}, ""},
      {"joystick on", CommandType::Joystick, {}, "on"},
      {"joystick off", CommandType::Joystick, {}, "off"},
      {"throw The  paddle lost", CommandType::Throw, {}, "The paddle lost"},
      {"choose Month Dropdown 11", CommandType::Choose, {11}, "Month Dropdown"},
      {"choose \"Month Dropdown\" 0", CommandType::Choose, {0}, "Month Dropdown"},
      {"type Day Field 12", CommandType::Type, {}, "Day Field"},
      {"key-down Left", CommandType::KeyDown, {}, ""},
      {"key-up d", CommandType::KeyUp, {}, ""},
      {"pad on", CommandType::Pad, {}, "on"},
      {"pad off", CommandType::Pad, {}, "off"},
      {"pad-stick -1 0.25", CommandType::PadStick, {-1, 0.25}, ""},
      {"pad-stick 1 -1", CommandType::PadStick, {1, -1}, ""},
      {"pad-button A", CommandType::PadButton, {}, ""},
  };
  for (const Case& c : cases) {
    auto parsed = ScriptParser::ParseLine(c.line, 4);
    ASSERT_TRUE(parsed.Ok()) << c.line << ": " << parsed.Error();
    // A successful parse can still hold no command, as blank lines do, so the optional is checked
    // before it is dereferenced.
    ASSERT_TRUE(parsed.Value().has_value()) << c.line;
    // This reference points into parsed and is valid only within this pass of the loop.
    const ScriptCommand& command = *parsed.Value();
    EXPECT_EQ(command.type, c.type) << c.line;
    EXPECT_EQ(command.line, 4) << c.line;
    EXPECT_EQ(command.numbers, c.numbers) << c.line;
    EXPECT_EQ(command.argument, c.argument) << c.line;
  }
}

TEST(ScriptParserTest, ReadsKeysByNameInAnyCase) {
  struct Case {
    const char* line;
    KeyCode key;
  };
  // Key names ignore letter case ("space", "f3"), unlike the command words themselves: "Wait 1" is
  // rejected further down.
  const Case cases[] = {
      {"key Escape", KeyCode::Escape}, {"key space", KeyCode::Space}, {"key F11", KeyCode::F11}, {"key f3", KeyCode::F3}, {"key a", KeyCode::A}};
  for (const Case& c : cases) {
    auto parsed = ScriptParser::ParseLine(c.line, 1);
    ASSERT_TRUE(parsed.Ok() && parsed.Value()) << c.line << ": " << parsed.Error();
    EXPECT_EQ(parsed.Value()->key, c.key) << c.line;
  }
}

TEST(ScriptParserTest, ReadsKeysAndPadButtonsOfHeldAndPressedInput) {
  struct Case {
    const char* line;
    engine::KeyCode key;
    engine::GamepadButton button;
  };
  // Each row also checks the field its command does not use: key stays None for pad buttons and
  // padButton stays Count for keys. The command word decides which names apply, so "pad-button a"
  // gives GamepadButton::A, whereas "key a" above gives KeyCode::A.
  const Case cases[] = {
      {"key-down Left", engine::KeyCode::Left, engine::GamepadButton::Count},
      {"key-up D", engine::KeyCode::D, engine::GamepadButton::Count},
      {"pad-button a", engine::KeyCode::None, engine::GamepadButton::A},
      {"pad-button Start", engine::KeyCode::None, engine::GamepadButton::Start},
      {"pad-button DpadLeft", engine::KeyCode::None, engine::GamepadButton::DpadLeft},
      {"pad-button dpadright", engine::KeyCode::None, engine::GamepadButton::DpadRight},
      {"pad-button B", engine::KeyCode::None, engine::GamepadButton::B},
  };
  for (const Case& c : cases) {
    auto parsed = ScriptParser::ParseLine(c.line, 1);
    ASSERT_TRUE(parsed.Ok()) << c.line << ": " << parsed.Error();
    EXPECT_EQ(parsed.Value()->key, c.key) << c.line;
    EXPECT_EQ(parsed.Value()->padButton, c.button) << c.line;
  }
}

TEST(ScriptParserTest, ConditionsKeepFieldOperatorAndValue) {
  // The dotted field name stays one path, and the value is read as a number, hence 3 without
  // quotes in its JSON form.
  auto parsed = ScriptParser::ParseLine("expect mission.counter >= 3", 1);
  ASSERT_TRUE(parsed.Ok() && parsed.Value()) << parsed.Error();
  const auto& condition = *parsed.Value()->condition;
  EXPECT_EQ(condition.Path(), "mission.counter");
  EXPECT_EQ(condition.Operator(), app::FieldCondition::OperatorType::GreaterOrEqual);
  EXPECT_EQ(condition.Value().ToJson(), "3");

  // The quoted text is a single word, so the 24 inside it is not taken for the time limit; only
  // the 5 after the closing quote is.
  auto quoted = ScriptParser::ParseLine("wait-until status == \"Burst of 24 done\" 5", 1);
  ASSERT_TRUE(quoted.Ok() && quoted.Value()) << quoted.Error();
  // The quotes in the JSON form show that the value was kept as text.
  EXPECT_EQ(quoted.Value()->condition->Value().ToJson(), "\"Burst of 24 done\"");
  EXPECT_EQ(quoted.Value()->numbers, std::vector<double>{5});
}

TEST(ScriptParserTest, SkipsBlankLinesAndComments) {
  // Skipped lines succeed with an empty optional, which keeps them apart from errors. The lone
  // carriage return is what a blank line of a file with Windows line ends leaves after splitting
  // at line feeds.
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
    auto parsed = ScriptParser::ParseLine(line, 1);
    ASSERT_TRUE(parsed.Ok()) << "'" << line << "': " << parsed.Error();
    EXPECT_FALSE(parsed.Value().has_value()) << "'" << line << "'";
  }
}

TEST(ScriptParserTest, TypeTakesTheLastWordAsTheTextAndTheRestAsTheName) {
  struct Case {
    const char* line;
    const char* name;
    const char* text;
  };
  // In "type Year Field 2015" the last word, 2015, is the text and "Year Field" the name. A text
  // with spaces needs quotes, and a pair of empty quotes still counts as a word, giving an empty
  // text. Case is spelled out in each element because the type of a braced list in a range-for is
  // deduced from its elements.
  for (const Case& c : {Case{"type Year Field 2015", "Year Field", "2015"},
                        Case{"type \"Year Field\" \"\"", "Year Field", ""},
                        Case{"type Canvas/UI Privacy/Day Field \"1 2\"", "Canvas/UI Privacy/Day Field", "1 2"},
                        Case{"type Name -7", "Name", "-7"}}) {
    auto parsed = ScriptParser::ParseLine(c.line, 1);
    ASSERT_TRUE(parsed.Ok()) << c.line << ": " << parsed.Error();
    EXPECT_EQ(parsed.Value()->argument, c.name) << c.line;
    // The text goes to typed as a string even when it looks like a number, so "-7" keeps its exact
    // characters.
    EXPECT_EQ(parsed.Value()->typed, c.text) << c.line;
  }
}

TEST(ScriptParserTest, BadLinesSayTheirLineAndWhatIsWrong) {
  struct Case {
    const char* line;
    const char* mentions;
  };
  // Several rows mark the edge of a form accepted above. "clock +24" is valid but "clock ++1" is
  // not; "wait 0" is valid but a drag needs a time above 0; only wait-until takes a trailing time,
  // so "expect coins == 3 4" has a word too many. "wait nan" needs its own refusal because a NaN
  // compares false with everything and would slip through a plain "less than 0" test. Quoting part
  // of a name is refused, as in "tap Play \"Button\"".
  const Case cases[] = {
      {"tapp Play", "unknown command 'tapp'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "wait SECONDS"},
      {"type Day", "type NAME TEXT"},
      {"type \"Day\" Field 3", "quote the whole name, or none of it"},
      {"choose Month", "choose NAME INDEX"},
      {"choose Month -1", "an option index from 0, not '-1'"},
      {"choose Month first", "an option index from 0, not 'first'"},
      {"wait 1 2", "wait SECONDS"},
      {"wait soon", "'soon' is not a number"},
      {"wait -1", "0 seconds or more"},
      {"wait nan", "'nan' is not a number"},
      {"wait-game", "wait-game SECONDS"},
      {"frames 1.5", "whole number"},
      {"frames -3", "whole number"},
      {"wait-until coins", "wait-until FIELD OP VALUE [SECONDS]"},
      {"wait-until coins = 3", "'=' is not a comparison"},
      {"wait-until coins == 3 0", "above 0 seconds"},
      {"wait-until coins == 3 later", "above 0 seconds"},
      {"expect coins == 3 4", "expect FIELD OP VALUE"},
      {"expect coins < true", "cannot be ordered"},
      {"expect name == \"open", "not closed"},
      {"expect name == \"a\"b", "runs into the next word"},
      {"tap", "tap NAME"},
      {"tap Play \"Button\"", "quote the whole name"},
      {"tap-at 1", "tap-at X Y"},
      {"tap-at x 1", "'x' is not a number"},
      {"drag 1 2 3 4", "drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 0", "above 0 seconds"},
      {"hold 1 2 -1", "above 0 seconds"},
      {"key", "key NAME"},
      {"key Hyper", "unknown key 'Hyper'"},
      {"back now", "back takes: back"},
      {"dump all", "dump takes: dump"},
      {"clock tomorrow", "'tomorrow' is not a number"},
      {"clock ++1", "'++1' is not a number"},
      {"screenshot shot.jpg", "does not end in .png"},
      {"screenshot", "screenshot FILE"},
      {"bot", "bot on|off or bot miss P"},
      {"joystick", "joystick on|off"},
      {"joystick maybe", "joystick on|off"},
      {"throw", "throw TEXT"},
      {"bot maybe", "bot on|off or bot miss P"},
      {"bot on now", "bot on|off or bot miss P"},
      {"bot miss", "bot on|off or bot miss P"},
      {"bot miss 1.5", "a share from 0 to 1"},
      {"bot miss -0.1", "a share from 0 to 1"},
      {"bot miss half", "a share from 0 to 1, not 'half'"},
      {"key-down", "key-down NAME"},
      {"key-up Hyper", "unknown key 'Hyper'"},
      {"pad", "pad on|off"},
      {"pad in", "pad on|off"},
      {"pad-stick 0", "pad-stick X Y"},
      {"pad-stick 1.5 0", "from -1 to 1, not '1.5'"},
      {"pad-stick 0 left", "from -1 to 1, not 'left'"},
      {"pad-button", "pad-button NAME"},
      {"pad-button Turbo", "unknown pad button 'Turbo'"},
  };
  for (const Case& c : cases) {
    auto parsed = ScriptParser::ParseLine(c.line, 17);
    // Stops here if a bad line was accepted, since the checks below are about its error text.
    ASSERT_FALSE(parsed.Ok()) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The expected result is 0, not merely "found".
    EXPECT_EQ(parsed.Error().rfind("line 17: ", 0), 0u) << c.line << " gave '" << parsed.Error() << "'";
    EXPECT_NE(parsed.Error().find(c.mentions), std::string::npos) << c.line << " gave '" << parsed.Error() << "'";
  }
}

TEST(ScriptParserTest, AWholeScriptStopsAtItsFirstBadLine) {
  std::istringstream good("# smoke\nwait 1\n\ntap Play\ndump\n");
  auto commands = ScriptParser::ParseAll(good);
  ASSERT_TRUE(commands.Ok()) << commands.Error();
  ASSERT_EQ(commands.Value().size(), 3u);
  EXPECT_EQ(commands.Value()[1].line, 4) << "lines are counted with blanks and comments";

  std::istringstream bad("wait 1\n# fine\nwiat 2\nbogus\n");
  auto failed = ScriptParser::ParseAll(bad);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), "line 3: unknown command 'wiat'");
}

}  // namespace
