// A check on a dump field, as `expect` and `wait-until` write it:
// FIELD OP VALUE, for example `coins == 12`, `gameState != GameOver`,
// `mission.counter >= 3`, `ui contains "Play Button"`.
// Numbers compare as numbers; texts and enumeration names (a bare word or a
// "quoted text") with == and !=, or in order; true, false and null as such.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/dump_value.h"
#include "engine/core/outcome.h"

namespace app {

class FieldCondition {
 public:
  enum class OperatorType { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains };

  // From the words of a script line: the field's path, the operator and the
  // value's text. An unknown operator or an empty path is an error.
  static engine::Outcome<FieldCondition> Parse(std::string_view path, std::string_view op, std::string_view value);
  // The value a word stands for: a number, true, false, null, a "quoted text"
  // (\" and \\ inside), or else the word itself as a text.
  static engine::Outcome<engine::DumpValue> ParseValue(std::string_view text);
  static std::string_view OperatorText(OperatorType op);

  // Does the field's current value (nullptr: no such field) satisfy the
  // condition? When it does not, `why` says what the field holds instead.
  bool Holds(const engine::DumpValue* actual, std::string& why) const;

  const std::string& Path() const { return _path; }
  OperatorType Operator() const { return _op; }
  const engine::DumpValue& Value() const { return _value; }
  // "coins == 12"
  std::string Text() const;

 private:
  bool Compare(const engine::DumpValue& actual) const;

  std::string _path;
  OperatorType _op = OperatorType::Equal;
  engine::DumpValue _value;
};

}  // namespace app
