/*
 * Turns the text of a run script into a list of commands, line by line, and gives up at the first
 * line it cannot accept. Each line is split into words that keep their quotes, the first word
 * selects a row of the grammar table, and a reader made for that one line checks the remaining
 * words and fills in the command. Mistakes that show without the running game, such as a wrong
 * word count, a number out of range or an unknown key, are reported here with the line number.
 * Whether a UI name exists is not checked. Blank and comment lines succeed without giving a
 * command.
 */
#include "app/script_parser.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/input/gamepad.h"
#include "engine/format/decimal_parser.h"
#include "engine/input/key_code_names.h"

namespace app {

using engine::Outcome;
using CommandType = ScriptCommand::CommandType;
using LineOutcome = Outcome<std::optional<ScriptCommand>>;

namespace {

// Upper bound of a `frames` count. It lies well inside the range of int, so a count above it that
// still fits an int is refused by the comparison, and a longer one by from_chars itself.
constexpr int MaxFrames = 100'000'000;

// One row of the command table. The usage text is what an error message shows, so it has to agree
// with what the reader accepts.
struct Grammar {
  std::string_view name;
  CommandType type;
  std::string_view usage;
};

// A new command needs a row here and a case in LineReader::Read. BotMiss has no row: it shares the
// name "bot", and BotSetting switches the type once it has seen the word "miss".
constexpr Grammar Commands[] = {
    {"wait", CommandType::Wait, "wait SECONDS"},
    {"wait-game", CommandType::WaitGame, "wait-game SECONDS"},
    {"frames", CommandType::Frames, "frames N"},
    {"wait-until", CommandType::WaitUntil, "wait-until FIELD OP VALUE [SECONDS]"},
    {"tap", CommandType::Tap, "tap NAME"},
    {"tap-at", CommandType::TapAt, "tap-at X Y"},
    {"drag", CommandType::Drag, "drag X1 Y1 X2 Y2 SECONDS"},
    {"hold", CommandType::Hold, "hold X Y SECONDS"},
    {"key", CommandType::Key, "key NAME"},
    {"back", CommandType::Back, "back"},
    {"app-pause", CommandType::AppPause, "app-pause"},
    {"app-resume", CommandType::AppResume, "app-resume"},
    {"clock", CommandType::Clock, "clock +HOURS"},
    {"screenshot", CommandType::Screenshot, "screenshot FILE"},
    {"dump", CommandType::Dump, "dump"},
    {"expect", CommandType::Expect, "expect FIELD OP VALUE"},
    {"bot", CommandType::Bot, "bot on|off or bot miss P"},
    {"joystick", CommandType::Joystick, "joystick on|off"},
    {"throw", CommandType::Throw, "throw TEXT"},
    {"type", CommandType::Type, "type NAME TEXT"},
    {"choose", CommandType::Choose, "choose NAME INDEX"},
    {"wait-until-tappable", CommandType::WaitUntilTappable, "wait-until-tappable NAME [SECONDS]"},
    {"key-down", CommandType::KeyDown, "key-down NAME"},
    {"key-up", CommandType::KeyUp, "key-up NAME"},
    {"pad", CommandType::Pad, "pad on|off"},
    {"pad-stick", CommandType::PadStick, "pad-stick X Y (each -1 to 1)"},
    {"pad-button", CommandType::PadButton, "pad-button NAME"},
};

bool ParseNumber(std::string_view text, double& out) {
  // Drops a single leading plus, so "+5" reads as 5. The check that follows refuses a second one,
  // as in "++5", and a plus with nothing behind it.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  auto [end, ec] = engine::DecimalParser::FromChars(text.data(), text.data() + text.size(), out);
  // The number must use up the whole word, so "5s" is refused, and it must be finite, so the range
  // checks of the callers never meet a NaN.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Parses the words of one command after its name.
class LineReader {
 public:
  // Rebuilds the line's text from its words, which drops the comment and shrinks each gap to one
  // space: "tap   Play  # start" becomes "tap Play". The loop reads _words because the parameter
  // has already been moved from.
  LineReader(const Grammar& grammar, std::vector<std::string> words, int line)
      : _grammar(grammar), _words(std::move(words)) {
    _command.type = grammar.type;
    _command.line = line;
    for (const std::string& word : _words) _command.text += (_command.text.empty() ? "" : " ") + word;
  }

  // Call this once per reader: the methods below append to the command, and Done moves it out.
  LineOutcome Read() {
    switch (_grammar.type) {
      case CommandType::Wait:
      case CommandType::WaitGame:
        return Numbers(
            1, [](double s) { return s >= 0; }, "a time of 0 seconds or more");
      case CommandType::Frames:
        return FrameCount();
      case CommandType::WaitUntil:
        return Condition(true);
      case CommandType::Expect:
        return Condition(false);
      case CommandType::Tap:
        return TapName();
      case CommandType::TapAt:
        // A null check becomes an empty std::function, which Numbers skips, so any finite
        // coordinates pass.
        return Numbers(2, nullptr, "");
      case CommandType::Drag:
      case CommandType::Hold:
        // A drag has four coordinates and a time, a hold two coordinates and a time.
        return Numbers(_grammar.type == CommandType::Drag ? 5 : 3, nullptr, "");
      case CommandType::Key:
      case CommandType::KeyDown:
      case CommandType::KeyUp:
        return KeyName();
      case CommandType::Pad:
        return OnOff();
      case CommandType::PadStick:
        return StickPosition();
      case CommandType::PadButton:
        return PadButtonName();
      case CommandType::Clock:
        return Numbers(1, nullptr, "");
      case CommandType::Screenshot:
        return ScreenshotFile();
      case CommandType::Bot:
      case CommandType::BotMiss:
        // The table yields only Bot here; BotSetting tells the two forms apart by their words.
        return BotSetting();
      case CommandType::Joystick:
        return OnOff();
      case CommandType::Throw:
        return ThrownText();
      case CommandType::Type:
        return TypedText();
      case CommandType::Choose:
        return ChosenOption();
      case CommandType::WaitUntilTappable:
        return NameAndTime();
      case CommandType::Back:
      case CommandType::AppPause:
      case CommandType::AppResume:
      case CommandType::Dump:
        return _words.size() == 1 ? Done() : Usage();
    }
    return Usage();
  }

 private:
  LineOutcome Done() { return LineOutcome::Success(std::move(_command)); }
  LineOutcome Usage() {
    return LineOutcome::Failure(fmt::format("line {}: {} takes: {}", _command.line, _grammar.name, _grammar.usage));
  }
  LineOutcome Fail(std::string why) { return LineOutcome::Failure(fmt::format("line {}: {}", _command.line, why)); }

  // A word as the text it stands for: a quoted one without its quotes and escapes, a bare one as it is.
  static engine::Outcome<std::string> WordText(const std::string& word) {
    // front() needs a non-empty word. Words keeps to that: a bare word has at least one character
    // and a quoted one at least its two quotes.
    if (word.front() != '"') return engine::Outcome<std::string>::Success(word);
    auto text = FieldCondition::ParseValue(word);
    if (!text.Ok()) return engine::Outcome<std::string>::Failure(text.Error());
    return engine::Outcome<std::string>::Success(text.Value().AsString());
  }

  // `count` numbers; the last one must pass `lastOk` (a time) when given.
  LineOutcome Numbers(std::size_t count, std::function<bool(double)> lastOk, std::string_view lastNeeds) {
    // Word 0 is the command's name, so a drag with its 5 numbers needs 6 words.
    if (_words.size() != count + 1) return Usage();
    for (std::size_t i = 1; i <= count; ++i) {
      double value = 0;
      if (!ParseNumber(_words[i], value))
        return Fail(fmt::format("'{}' is not a number ({})", _words[i], _grammar.usage));
      _command.numbers.push_back(value);
    }
    bool timed = _grammar.type == CommandType::Drag || _grammar.type == CommandType::Hold;
    // For these two commands the last number is a time, and 0 is refused as well as negative
    // values, whereas `wait` accepts 0 through its own check.
    if (timed && !(_command.numbers.back() > 0))
      return Fail(fmt::format("{} needs a time above 0 seconds", _grammar.name));
    if (lastOk && !lastOk(_command.numbers.back())) return Fail(fmt::format("{} needs {}", _grammar.name, lastNeeds));
    return Done();
  }

  LineOutcome FrameCount() {
    if (_words.size() != 2) return Usage();
    int frames = 0;
    const std::string& w = _words[1];
    // Reads straight into an int, not through ParseNumber, so "2.5", "1e3" and "+10" are all
    // refused: from_chars stops early or fails on them.
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), frames);
    if (ec != std::errc() || end != w.data() + w.size() || frames < 0 || frames > MaxFrames)
      return Fail(fmt::format("frames needs a whole number from 0, not '{}'", w));
    _command.numbers.push_back(frames);
    return Done();
  }

  LineOutcome Condition(bool timed) {
    // FIELD, OP and VALUE make 4 words with the name; only the timed form may have a fifth.
    if (_words.size() != 4 && !(timed && _words.size() == 5)) return Usage();
    auto condition = FieldCondition::Parse(_words[1], _words[2], _words[3]);
    if (!condition.Ok()) return Fail(condition.Error());
    _command.condition = std::move(condition).Value();
    if (timed) {
      double seconds = ScriptParser::DefaultWaitUntilSeconds;
      // With 4 words the first test is false, _words[4] is never touched and the default time
      // stands.
      if (_words.size() == 5 && (!ParseNumber(_words[4], seconds) || !(seconds > 0)))
        return Fail(fmt::format("wait-until needs a time above 0 seconds, not '{}'", _words[4]));
      // Added even when the line gives no time, so a wait-until has exactly one number and an
      // expect has none.
      _command.numbers.push_back(seconds);
    }
    return Done();
  }

  LineOutcome TapName() {
    if (_words.size() < 2) return Usage();
    // The name takes all remaining words, so `tap Mission Row 1` needs no quotes: no time can
    // follow it.
    if (auto named = NameOf(_words.size()); !named.Ok()) return Fail(named.Error());
    return Done();
  }

  // The UI name in the words from 1 up to (not including) `end`: one quoted
  // word, or bare words joined by spaces. Sets the command's argument.
  engine::Outcome<void> NameOf(std::size_t end) {
    // Callers pass an `end` of at least 2, so word 1 exists. When it is the only word it may be
    // quoted; the loop below refuses a quoted word among several.
    if (end == 2 && _words[1].front() == '"') {
      auto text = WordText(_words[1]);
      if (!text.Ok()) return engine::Outcome<void>::Failure(text.Error());
      _command.argument = std::move(text.Value());
    } else {
      for (std::size_t i = 1; i < end; ++i) {
        if (_words[i].front() == '"') return engine::Outcome<void>::Failure("quote the whole name, or none of it");
        if (i > 1) _command.argument += ' ';
        _command.argument += _words[i];
      }
    }
    // Reached by a quoted empty name, since bare words always have characters.
    if (_command.argument.empty()) return engine::Outcome<void>::Failure(fmt::format("{} needs a name", _grammar.name));
    return engine::Outcome<void>::Success();
  }

  // The name, then a time when the last word is a number (a name that ends in
  // a number is quoted: "Mission Row 1").
  LineOutcome NameAndTime() {
    if (_words.size() < 2) return Usage();
    double seconds = ScriptParser::DefaultWaitUntilSeconds;
    std::size_t end = _words.size();
    // Tried only when a word is left over for the name. `wait-until-tappable Play 3` waits 3
    // seconds for "Play", while `wait-until-tappable 3` looks for something named "3". A quoted
    // last word starts with a quote and so is never taken for a number. The separate `given` keeps
    // a failed attempt from touching the default.
    if (double given = 0; end > 2 && ParseNumber(_words.back(), given)) {
      if (!(given > 0)) return Fail(fmt::format("{} needs a time above 0 seconds", _grammar.name));
      seconds = given;
      --end;
    }
    if (auto named = NameOf(end); !named.Ok()) return Fail(named.Error());
    _command.numbers.push_back(seconds);
    return Done();
  }

  // The name, then the text as its last word (quoted when it holds spaces or is empty).
  LineOutcome TypedText() {
    if (_words.size() < 3) return Usage();
    // Everything between the command and the last word is the name: `type Name Box hello` puts
    // "hello" into "Name Box".
    if (auto named = NameOf(_words.size() - 1); !named.Ok()) return Fail(named.Error());
    auto text = WordText(_words.back());
    if (!text.Ok()) return Fail(text.Error());
    // Unlike the name, the text may be empty.
    _command.typed = std::move(text.Value());
    return Done();
  }

  // The name, then the option's index from 0 as its last word.
  LineOutcome ChosenOption() {
    if (_words.size() < 3) return Usage();
    // As in TypedText, the last word is left out of the name: `choose Level Size 2` gives the name
    // "Level Size" and the index 2.
    if (auto named = NameOf(_words.size() - 1); !named.Ok()) return Fail(named.Error());
    int index = 0;
    const std::string& w = _words.back();
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), index);
    // Only the lower bound can be checked here, as the number of options is not known while
    // parsing.
    if (ec != std::errc() || end != w.data() + w.size() || index < 0)
      return Fail(fmt::format("choose needs an option index from 0, not '{}'", w));
    _command.numbers.push_back(index);
    return Done();
  }

  LineOutcome KeyName() {
    if (_words.size() != 2) return Usage();
    _command.key = engine::KeyCodeNames::FromName(_words[1]);
    // None marks a name the table of keys does not have; the message then lists the valid ones.
    if (_command.key == engine::KeyCode::None)
      return Fail(fmt::format("unknown key '{}' (keys: {})", _words[1], engine::KeyCodeNames::AllNames()));
    return Done();
  }

  LineOutcome StickPosition() {
    if (_words.size() != 3) return Usage();
    for (std::size_t i = 1; i <= 2; ++i) {
      double value = 0;
      // Both ends of the range are allowed. X is stored first, then Y.
      if (!ParseNumber(_words[i], value) || value < -1 || value > 1)
        return Fail(fmt::format("pad-stick needs two numbers from -1 to 1, not '{}'", _words[i]));
      _command.numbers.push_back(value);
    }
    return Done();
  }

  LineOutcome PadButtonName() {
    if (_words.size() != 2) return Usage();
    _command.padButton = engine::Gamepad::ButtonFromName(_words[1]);
    // Count, the default of the command's field, here means that no button has this name.
    if (_command.padButton == engine::GamepadButton::Count)
      return Fail(fmt::format("unknown pad button '{}' (buttons: {})", _words[1], engine::Gamepad::AllButtonNames()));
    return Done();
  }

  LineOutcome ScreenshotFile() {
    if (_words.size() != 2) return Usage();
    auto text = WordText(_words[1]);
    if (!text.Ok()) return Fail(text.Error());
    std::string file = std::move(text.Value());
    // At least one character must stand before the ending, so "a.png" passes and ".png" alone does
    // not. The comparison is case-sensitive and refuses "a.PNG".
    if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0)
      return Fail(fmt::format("screenshots are PNG files: '{}' does not end in .png", file));
    _command.argument = std::move(file);
    return Done();
  }

  LineOutcome OnOff() {
    if (_words.size() != 2 || (_words[1] != "on" && _words[1] != "off")) return Usage();
    _command.argument = _words[1];
    return Done();
  }

  // The rest of the line, as written.
  LineOutcome ThrownText() {
    if (_words.size() < 2) return Usage();
    // Does not go through WordText, so quotes and backslashes stay in the thrown text, while each
    // gap between words becomes one space.
    for (std::size_t i = 1; i < _words.size(); ++i) _command.argument += (i > 1 ? " " : "") + _words[i];
    return Done();
  }

  LineOutcome BotSetting() {
    // `bot on` has two words and is read like any other switch. `bot miss 0.25` has three, changes
    // the type to BotMiss and stores 0.25.
    if (_words.size() == 2) return OnOff();
    if (_words.size() != 3 || _words[1] != "miss") return Usage();
    double share = 0;
    if (!ParseNumber(_words[2], share) || share < 0 || share > 1)
      return Fail(fmt::format("bot miss needs a share from 0 to 1, not '{}'", _words[2]));
    _command.type = CommandType::BotMiss;
    _command.numbers.push_back(share);
    return Done();
  }

  // Refers to a row of the constant table above, which outlives every reader.
  const Grammar& _grammar;
  // Word 0 is the command's name, so the arguments start at index 1.
  std::vector<std::string> _words;
  ScriptCommand _command;
};

}  // namespace

Outcome<std::vector<std::string>> ScriptParser::Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // Counting the carriage return as a blank lets scripts with Windows line endings parse the
    // same way.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only between words; a # inside quotes is skipped by the loop below and stays part of
    // the word.
    if (c == '#') break;
    std::size_t start = i;
    if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      // A backslash skips the character after it, so \" does not end the word. One at the very end
      // of the line pushes i past the size, which is why this tests >= and not equality.
      if (i >= text.size()) return Outcome<std::vector<std::string>>::Failure("a quote is not closed");
      ++i;
      // Even a comment needs a blank before it here: "a"# is refused, although a # directly after
      // a bare word simply ends that word.
      if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        return Outcome<std::vector<std::string>>::Failure("a closing quote runs into the next word");
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') ++i;
    }
    // Quotes are kept in the word, so that later steps can tell "3" in quotes from the number 3.
    words.emplace_back(text.substr(start, i - start));
  }
  return Outcome<std::vector<std::string>>::Success(std::move(words));
}

Outcome<std::optional<ScriptCommand>> ScriptParser::ParseLine(std::string_view text, int line) {
  auto words = Words(text);
  if (!words.Ok()) return LineOutcome::Failure(fmt::format("line {}: {}", line, words.Error()));
  if (words.Value().empty()) return LineOutcome::Success(std::nullopt);
  const std::string& name = words.Value().front();
  // `name` refers into `words`, whose content is moved into the reader on a match, so it must not
  // be read after that; returning straight away sees to it.
  for (const Grammar& grammar : Commands)
    if (grammar.name == name) return LineReader(grammar, std::move(words).Value(), line).Read();
  return LineOutcome::Failure(fmt::format("line {}: unknown command '{}'", line, name));
}

Outcome<std::vector<ScriptCommand>> ScriptParser::ParseAll(std::istream& in) {
  std::vector<ScriptCommand> commands;
  std::string text;
  // Counts every line, blank and comment lines too, so that the number in a message matches the
  // script file.
  for (int line = 1; std::getline(in, text); ++line) {
    auto parsed = ParseLine(text, line);
    // One bad line fails the whole script and drops the commands read so far, so no part of a
    // faulty script is handed on.
    if (!parsed.Ok()) return Outcome<std::vector<ScriptCommand>>::Failure(parsed.Error());
    if (parsed.Value()) commands.push_back(std::move(*parsed.Value()));
  }
  return Outcome<std::vector<ScriptCommand>>::Success(std::move(commands));
}

}  // namespace app
