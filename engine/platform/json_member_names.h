// The member names of a JSON object as its text spells them: in order, and a
// name given twice listed twice. Parsing into a JSON value cannot show either,
// since a repeated name silently overrides the first; a file guarded by a digest
// needs both to tell an appended or doubled member from the digested ones.
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class JsonMemberNames {
 public:
  // The names of the outermost object's own members (not those of objects
  // inside it). Fails with "not JSON: ..." for a text that does not parse and
  // with "expected an object" when the text is another kind of value.
  static Outcome<std::vector<std::string>> TopLevel(std::string_view text);
};

}  // namespace engine
