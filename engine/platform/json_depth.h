// How deeply a JSON text nests its arrays and objects, found by one linear walk
// over the bytes before any parser sees them. Every JSON text the game reads
// (the save file, the settings, the data assets, the servers' answers) goes
// through Check first: a value nested tens of thousands of levels deep costs a
// few bytes to send but makes a recursive parse, copy or destruction overflow
// the stack. Only brackets outside strings count; the walk does not judge
// whether the text is otherwise JSON (the parser does that next).
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class JsonDepth {
 public:
  // Far deeper than any record of ours (the save file nests two levels).
  static constexpr std::size_t kMaxDepth = 128;

  // The deepest nesting of the text: 0 for a bare value, 1 for "[1]".
  static std::size_t Of(std::string_view text);
  // Fails with "nested deeper than N levels (at byte B)" for a text that goes past maxDepth.
  static Outcome<void> Check(std::string_view text, std::size_t maxDepth = kMaxDepth);
};

}  // namespace engine
