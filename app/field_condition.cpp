/*
 * Builds a condition from three words of text and later tests it against a value from the dump.
 * Parse does the checking that needs no field: the operator must be known, the value readable, and
 * an ordering operator must have a number or a text to its right. Holds is the test itself, which
 * goes through Compare and explains a failure in words. A condition keeps no link to the dump, so
 * it can be tested again and again as the game moves on.
 */
#include "app/field_condition.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/format/decimal_parser.h"

namespace app {

using engine::DumpValue;
using engine::Outcome;
using Kind = DumpValue::KindType;

namespace {

// Read in both directions: Parse goes from text to operator, OperatorText from operator to text.
// Whole words are compared, so "<" cannot be taken for "<=" whatever the order of the rows.
constexpr std::array<std::pair<std::string_view, FieldCondition::OperatorType>, 7> Operators = {{
    {"==", FieldCondition::OperatorType::Equal},
    {"!=", FieldCondition::OperatorType::NotEqual},
    {"<", FieldCondition::OperatorType::Less},
    {"<=", FieldCondition::OperatorType::LessOrEqual},
    {">", FieldCondition::OperatorType::Greater},
    {">=", FieldCondition::OperatorType::GreaterOrEqual},
    {"contains", FieldCondition::OperatorType::Contains},
}};

bool ParseNumber(std::string_view text, double& out) {
  // A leading plus is dropped before parsing, so "+5" reads as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = engine::DecimalParser::FromChars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole text and be finite. What fails is not an error: ParseValue
  // keeps a word such as "12px" or "nan" as a text.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// -1, 0, 1 for two values of the same orderable kind.
int Order(const DumpValue& a, const DumpValue& b) {
  // Anything but a number is read as a text, so callers must pass two numbers or two texts. Texts
  // are ordered character by character: "10" comes before "9", while the number 10 comes after 9.
  if (a.Kind() == Kind::Number) return a.AsNumber() < b.AsNumber() ? -1 : (a.AsNumber() > b.AsNumber() ? 1 : 0);
  int c = a.AsString().compare(b.AsString());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// An array must hold an item equal to the value, an object a member of that name, and a text the
// value as a part of it. So `ui contains Play` does not match an item "Play Button". A bare 1 is a
// number and is not found in a text; "1" in quotes is.
bool Contains(const DumpValue& container, const DumpValue& value) {
  if (container.Kind() == Kind::Array) {
    for (const DumpValue& item : container.Items())
      if (item == value) return true;
    return false;
  }
  if (container.Kind() == Kind::Object && value.Kind() == Kind::String)
    return container.Member(value.AsString()) != nullptr;
  if (container.Kind() == Kind::String && value.Kind() == Kind::String)
    return container.AsString().find(value.AsString()) != std::string::npos;
  return false;
}

}  // namespace

Outcome<FieldCondition> FieldCondition::Parse(std::string_view path, std::string_view op, std::string_view value) {
  if (path.empty()) return Outcome<FieldCondition>::Failure("a field name is missing");
  FieldCondition condition;
  condition._path = std::string(path);
  bool known = false;
  for (auto [text, type] : Operators)
    if (op == text) {
      condition._op = type;
      known = true;
    }
  if (!known)
    return Outcome<FieldCondition>::Failure(
        fmt::format("'{}' is not a comparison (use ==, !=, <, <=, >, >= or contains)", op));
  auto parsed = ParseValue(value);
  if (!parsed.Ok()) return Outcome<FieldCondition>::Failure(parsed.Error());
  condition._value = std::move(parsed).Value();
  // Refuses `coins < true` while the line is parsed. Compare relies on this, as Order can handle
  // only numbers and texts.
  bool ordered = condition._op != OperatorType::Equal && condition._op != OperatorType::NotEqual &&
                 condition._op != OperatorType::Contains;
  Kind kind = condition._value.Kind();
  if (ordered && kind != Kind::Number && kind != Kind::String)
    return Outcome<FieldCondition>::Failure(fmt::format("'{}' cannot be ordered with {}", value, op));
  return Outcome<FieldCondition>::Success(std::move(condition));
}

Outcome<DumpValue> FieldCondition::ParseValue(std::string_view text) {
  if (text.empty()) return Outcome<DumpValue>::Failure("a value is missing");
  // Quotes force a text: "12" in quotes is not the number 12, and "true" in quotes is not the
  // boolean.
  if (text.front() == '"') {
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
      char c = text[i];
      // The character after a backslash is taken as it stands, so an escaped quote does not end
      // the text, and \n gives the letter n, not a line break.
      if (c == '\\' && i + 1 < text.size()) {
        out += text[++i];
      } else if (c == '"') {
        if (i + 1 != text.size())
          return Outcome<DumpValue>::Failure(fmt::format("text after the closing quote in {}", text));
        return Outcome<DumpValue>::Success(DumpValue(std::move(out)));
      } else {
        out += c;
      }
    }
    return Outcome<DumpValue>::Failure(fmt::format("the quote in {} is not closed", text));
  }
  if (text == "true") return Outcome<DumpValue>::Success(DumpValue(true));
  if (text == "false") return Outcome<DumpValue>::Success(DumpValue(false));
  if (text == "null") return Outcome<DumpValue>::Success(DumpValue(nullptr));
  double number = 0;
  if (ParseNumber(text, number)) return Outcome<DumpValue>::Success(DumpValue(number));
  // The last resort, after the fixed words and numbers were tried: GameOver becomes a text without
  // needing quotes.
  return Outcome<DumpValue>::Success(DumpValue(text));
}

std::string_view FieldCondition::OperatorText(OperatorType op) {
  for (auto [text, type] : Operators)
    if (type == op) return text;
  return "?";
}

// A missing field fails the condition whatever the operator, != included. `why` is written only on
// failure: for `coins == 12` with 7 coins it reads "coins is 7".
bool FieldCondition::Holds(const DumpValue* actual, std::string& why) const {
  if (!actual) {
    why = fmt::format("there is no field '{}'", _path);
    return false;
  }
  if (Compare(*actual)) return true;
  why = fmt::format("{} is {}", _path, actual->ToJson());
  return false;
}

bool FieldCondition::Compare(const DumpValue& actual) const {
  switch (_op) {
    case OperatorType::Equal:
      return actual == _value;
    case OperatorType::NotEqual:
      return !(actual == _value);
    case OperatorType::Contains:
      return Contains(actual, _value);
    default:
      break;
  }
  // Values of different kinds have no order, so both `coins < abc` and `coins >= abc` are false
  // when coins is a number. Equality and contains were answered above, before this test.
  if (actual.Kind() != _value.Kind()) return false;
  int order = Order(actual, _value);
  switch (_op) {
    case OperatorType::Less:
      return order < 0;
    case OperatorType::LessOrEqual:
      return order <= 0;
    case OperatorType::Greater:
      return order > 0;
    case OperatorType::GreaterOrEqual:
      return order >= 0;
    default:
      return false;
  }
}

// The value is written as JSON, so a bare word comes back in quotes: gameState == "GameOver".
std::string FieldCondition::Text() const { return fmt::format("{} {} {}", _path, OperatorText(_op), _value.ToJson()); }

}  // namespace app
