// The names of the keys, as scripts and tools write them ("Escape", "F11", "A").
#pragma once

#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

class KeyCodeNames {
 public:
  // The key of a name, ignoring case; KeyCode::None for an unknown name.
  static KeyCode FromName(std::string_view name);
  static std::string_view Name(KeyCode key);
  // "Escape, Return, ..." for messages.
  static std::string_view AllNames();
};

}  // namespace engine
