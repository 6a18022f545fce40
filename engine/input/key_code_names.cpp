/*
 * Translates between key codes and their names through one table indexed by the code's number.
 * FromName searches the table, Name indexes it and AllNames joins it into a list once.
 */
#include "engine/input/key_code_names.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Must stay in the order of KeyCode. A name left out would not stop the build; the last entry
// would just be empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> Names = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "Left", "Right",
    "Up",   "Down",   "F1",     "F11",   "A",         "D",   "S",    "W",
    "F3"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters because tolower is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

KeyCode KeyCodeNames::FromName(std::string_view name) {
  for (std::size_t i = 1; i < Names.size(); ++i)
    if (SameIgnoringCase(Names[i], name)) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

std::string_view KeyCodeNames::Name(KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  return index < Names.size() ? Names[index] : std::string_view("None");
}

std::string_view KeyCodeNames::AllNames() {
  // Static, so the returned view stays valid after the call.
  static const std::string all = [] {
    std::string text;
    for (std::size_t i = 1; i < Names.size(); ++i) text += (i > 1 ? ", " : "") + std::string(Names[i]);
    return text;
  }();
  return all;
}

}  // namespace engine
