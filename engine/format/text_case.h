// Title case for names shown to the player (the game's name from its project
// folder, "chroma catch" -> "Chroma Catch"): every word starts upper case and
// goes on lower case, except words written all in capitals, which are kept as
// acronyms ("DJ mix" -> "DJ Mix").
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TextCase {
 public:
  // A word is a run of letters, digits, apostrophes and non-ASCII bytes; any
  // other character separates words and is kept. Only ASCII letters change
  // case; other UTF-8 text passes through untouched.
  static std::string ToTitleCase(std::string_view text);
};

}  // namespace engine
