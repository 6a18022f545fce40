#include "engine/platform/json_depth.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Calls step(depth, at) after every opening bracket outside a string; step
// returns false to stop the walk.
template <class Step>
void Walk(std::string_view text, Step step) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (!step(++depth, at)) return;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
}

}  // namespace

std::size_t JsonDepth::Of(std::string_view text) {
  std::size_t deepest = 0;
  Walk(text, [&deepest](std::size_t depth, std::size_t) {
    if (depth > deepest) deepest = depth;
    return true;
  });
  return deepest;
}

Outcome<void> JsonDepth::Check(std::string_view text, std::size_t maxDepth) {
  std::size_t tooDeepAt = std::string_view::npos;
  Walk(text, [&](std::size_t depth, std::size_t at) {
    if (depth <= maxDepth) return true;
    tooDeepAt = at;
    return false;
  });
  if (tooDeepAt == std::string_view::npos) return Outcome<void>::Success();
  return Outcome<void>::Failure(fmt::format("nested deeper than {} levels (at byte {})", maxDepth, tooDeepAt));
}

}  // namespace engine
